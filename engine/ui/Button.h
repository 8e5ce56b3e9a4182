#pragma once
#include "core/Event.h"
#include "core/ObjectPool.h"
#include "core/SharedPtr.h"
#include "engine/ui/PointerHandlerInterfaces.h"
#include "engine/ui/Selectable.h"

namespace OrvelEngine::UI
{
// A selectable that raises onClick when a press that began over it is released over it and no widget
// above it took the click. It shows highlighted on entering, pressed on a press, and normal on the
// release and on leaving. Buttons come from a pool of 128.
class Button : public Selectable,
               public EventSystems::IPointerClickHandler,
               public EventSystems::IPointerDownHandler,
               public EventSystems::IPointerUpHandler,
               public EventSystems::IPointerEnterHandler,
               public EventSystems::IPointerExitHandler
{
    RTTR_ENABLE(Selectable)

public:
    explicit Button(GameObject* owner);
    ~Button() override = default;

    // A clone has its own, empty click event.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // Shows the normal state (Selectable::ApplyNormalState).
    void Start() override;

    // Ignored when the event is used; else takes it and fires onClick.
    void OnPointerClick(EventSystems::PointerEventData& e) override;
    void OnPointerDown(EventSystems::PointerEventData& e) override;
    void OnPointerUp(EventSystems::PointerEventData& e) override;
    void OnPointerEnter(EventSystems::PointerEventData& e) override;
    void OnPointerExit(EventSystems::PointerEventData& e) override;

    stde::shared_ptr<Event<void>> onClick; // the click event; empty of listeners at creation
    bool pressed;                          // a press on this button is held
};
} // namespace OrvelEngine::UI
