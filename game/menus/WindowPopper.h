#pragma once
#include "core/Vector2.h"
#include "engine/scene/Script.h"
#include "game/menus/IGameWindow.h"

// A window that slides between its closed position (where it stands on awake) and its open position
// (its child "WindowPopper.OpenPos", removed on awake) in 0.2 s of real time, fast at first and slow
// at the end, and that can hold one pause of the game while it is open. It keeps sliding while the
// game is paused. At the end of a close it hides its game object.
class WindowPopper : public OrvelEngine::Script, public IGameWindow
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // Length of a slide, seconds of real time.
    static constexpr float SlideDuration = 0.2f;
    // Name of the child that marks the open position.
    static constexpr const char* OpenPositionChild = "WindowPopper.OpenPos";

    explicit WindowPopper(OrvelEngine::GameObject* owner);
    ~WindowPopper() override = default;

    // A clone copies pausesGameplay; positions and slide start afresh.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    void Update() override;

    // Starts opening unless the window is open or opening; always from the closed position.
    void Open() override;
    // Starts closing unless the window is closed or closing; from wherever it stands.
    void Close() override;

    // The game's pause count, installed by the game manager; null (no pause taken) without one.
    static void (*addPause)();
    static void (*removePause)();

    OrvelEngine::Vector2 openPosition;   // world position when open; from the marker child on awake
    OrvelEngine::Vector2 closedPosition; // world position when closed: its own on awake
    OrvelEngine::Vector2 fromPosition;   // start of the running slide; (-inf, -inf) before the first
    OrvelEngine::Vector2 toPosition;     // end of the running or last slide; (-inf, -inf) before the first
    bool animating;                      // a slide is running
    float elapsed;                       // real seconds since the slide started; 100000 before the first
    bool pausesGameplay;                 // while open the window holds one pause of the game (registered)
};
