#pragma once
#include <cstdint>

#include "core/Event.h"
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/ui/PointerHandlerInterfaces.h"
#include "engine/ui/Selectable.h"

namespace OrvelEngine::UI
{
class Graphic;

// A selectable with an on/off flag that a click flips. It shows its states like a Button, may fade a
// check-mark graphic in or out, and raises onValueChanged with a detached copy of itself that carries
// the new flag: what a listener writes into the copy does not reach the toggle. Toggles come from a
// pool of 128.
class Toggle : public Selectable,
               public EventSystems::IPointerClickHandler,
               public EventSystems::IPointerDownHandler,
               public EventSystems::IPointerUpHandler,
               public EventSystems::IPointerEnterHandler,
               public EventSystems::IPointerExitHandler
{
    RTTR_ENABLE(Selectable)

public:
    enum class ToggleTransition : int32_t
    {
        None = 0, // the check mark stays as it is
        Fade = 1, // a click fades the check mark's tint alpha to 1 (on) or 0 (off) in 0.1 s
    };

    explicit Toggle(GameObject* owner);
    // A detached copy for the listeners: every field (the same event, the same resolved graphics),
    // an empty self observer, no pool slot; it lives on the stack of the click.
    Toggle(const Toggle& other);
    ~Toggle() override = default;

    // Copies the selectable part and toggleTransition; the clone is on, with no check-mark name.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // Resolves the target and the check mark; no OnEnable.
    void Awake() override;
    // Shows the normal state (Selectable::ApplyNormalState).
    void Start() override;

    // Ignored when the event is used; else takes it, flips isOn, starts the fade and fires
    // onValueChanged.
    void OnPointerClick(EventSystems::PointerEventData& e) override;
    void OnPointerDown(EventSystems::PointerEventData& e) override;
    void OnPointerUp(EventSystems::PointerEventData& e) override;
    void OnPointerEnter(EventSystems::PointerEventData& e) override;
    void OnPointerExit(EventSystems::PointerEventData& e) override;

    stde::shared_ptr<Event<Toggle&>> onValueChanged; // fired after each flip; empty of listeners at creation
    bool pressed;                                   // a press on this toggle is held
    // Name (or path) of the game object whose graphic is the check mark; empty: the own game object.
    String graphic;
    stde::observer_ptr<Graphic> checkMark; // resolved by Awake from graphic; empty when nothing was found
    bool isOn;                              // true at creation
    ToggleTransition toggleTransition;      // None at creation
};
} // namespace OrvelEngine::UI
