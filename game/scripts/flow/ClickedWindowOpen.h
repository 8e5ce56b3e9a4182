#pragma once
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

class IGameWindow;

// A button that opens a game window on the window stack, or closes it with close set. Without a
// window to act on, close pops whatever window is on top.
class ClickedWindowOpen : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ClickedWindowOpen(OrvelEngine::GameObject* owner);
    ~ClickedWindowOpen() override = default;

    // A copy with close and window, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Finds the window of the object named window; one that names nothing keeps the window it held.
    void Awake() override;
    // Listens to its button.
    void Start() override;
    void OnClick();

    stde::shared_ptr<Listener<void, ClickedWindowOpen>> clickListener; // bound to OnClick
    String window;                     // name of the game object holding the window
    IGameWindow* targetWindow = nullptr; // that object's window; use only while targetLife lives
    stde::observer_ptr<System::Object> targetLife; // the window's component, so a destroyed one is not called
    bool close = false;                // the click closes the window instead of opening it

private:
    // The window while its component lives, else null.
    IGameWindow* LiveTarget() const;
};
