/*
 * Turns pointer events into a click event and into the visual states of a selectable. Down, up,
 * enter and exit are passed on to the handlers of Selectable, the first three together with the
 * pressed field. The click is dealt with here: the used flag of the pointer event decides whether
 * the listeners of onClick run.
 */
#include "engine/ui/Button.h"

#include <rttr/registration>

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::UI::Button, 128);

namespace OrvelEngine::UI
{
Button::Button(GameObject* owner) : Selectable(owner), onClick(new Event<void>()), pressed(false)
{
}

stde::shared_ptr<Component> Button::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Button> copy = ObjectPool<Button>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    // onClick is left out, so listeners added to this button do not hear the clone; they have to
    // be added to it separately.
    CopySelectableTo(*copy);
    return copy;
}

void Button::Start()
{
    ApplyNormalState();
}

void Button::OnPointerClick(EventSystems::PointerEventData& e)
{
    if (e.used)
        return;
    // Marked before the listeners run, so a handler given the same event in the meantime already
    // finds it used.
    e.used = true;
    // A listener may destroy this button's game object; the event keeps itself alive through the firing.
    const stde::shared_ptr<Event<void>> event = onClick;
    event->Invoke();
}

void Button::OnPointerDown(EventSystems::PointerEventData& e)
{
    HandlePointerDown(e, pressed);
}

void Button::OnPointerUp(EventSystems::PointerEventData& e)
{
    HandlePointerUp(e, pressed);
}

void Button::OnPointerEnter(EventSystems::PointerEventData& e)
{
    HandlePointerEnter(e, pressed);
}

void Button::OnPointerExit(EventSystems::PointerEventData& e)
{
    // pressed is not passed along here, so the field is still there for OnPointerEnter to hand
    // over when the pointer comes back.
    HandlePointerExit(e);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Button", [](GameObject& owner) -> Component* { return owner.AddComponent<Button>(); });
}
} // namespace OrvelEngine::UI

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::UI::Button>("Button");
}
