#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
class GameObject;

// The pause state of the game. When the window loses the focus and the game is not set to run in the
// background, every component that handles the application-pause notice is told (true) and the game
// loop stops updating, drawing and swapping; when the focus returns they are told again (false) and
// the loop goes on.
class Application : public Orvel::Singleton<Application>
{
public:
    Application();
    ~Application() override = default;

    // Start-up: stores the flag and subscribes to the interrupt manager's focus events (before the
    // screen does, so the scene hears of a focus change first).
    static void SetRunInBackground(const bool& value);
    // At run time (the editor's "Run In Background"): stores the flag and, when paused, resumes.
    static void ChangeRunInBackground(const bool& value);
    static bool GetRunInBackground();
    static bool IsPaused();
    // The game's own quit: ends the game loop, but never the editor's session.
    static void Quit();

    // The pause notice over one game object and its descendants, components before children. Active
    // and enabled flags are not consulted; destroyed components and children are skipped; when a
    // handler destroys the game object, nothing more of it (components or children) is told.
    static void BroadcastApplicationPause(GameObject& gameObject, const bool& paused);

    void OnFocusLost();
    void OnFocusGained();

    bool runInBackground; // focus changes are ignored
    bool paused;          // the focus went while not running in background, and has not come back
    stde::shared_ptr<Listener<void, Application>> focusLostListener;   // calls OnFocusLost
    stde::shared_ptr<Listener<void, Application>> focusGainedListener; // calls OnFocusGained

private:
    // The notice over every live root of the active scene, in order; without an active scene nobody
    // is told. Then paused = value.
    void SetPaused(const bool& value);
};
} // namespace OrvelEngine
