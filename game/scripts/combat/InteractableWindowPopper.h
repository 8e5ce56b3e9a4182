#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "game/scripts/combat/Interactable.h"

class WindowPopper;

// A sign or a shop: using it opens the window of the object named windowPopper on the window stack.
class InteractableWindowPopper : public Interactable
{
    RTTR_ENABLE(Interactable)

public:
    explicit InteractableWindowPopper(OrvelEngine::GameObject* owner);
    ~InteractableWindowPopper() override = default;

    // A copy with windowPopper, not started; its Awake finds the window again.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Finds the window; when no object has that name the window found before stays.
    void Awake() override;
    // Pushes the window; nothing when there is none.
    void Interact() override;

    String windowPopper;                      // name of the object that holds the window
    stde::observer_ptr<WindowPopper> Popper;  // its WindowPopper, found on awake; empty without one
};
