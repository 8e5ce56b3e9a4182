/*
 * Flips an on/off flag on a click and leaves press and hover to the base class handlers, passing
 * them its own pressed flag. Awake has to run before Start, since Start puts the normal look on
 * the target that Awake resolved. A click takes the event, flips the flag, writes the fade's
 * start, end and duration into the check mark, and then invokes the listeners.
 */
#include "engine/ui/Toggle.h"

#include <rttr/registration>

#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

OBJECT_POOL(OrvelEngine::UI::Toggle, 128);

namespace OrvelEngine::UI
{
Toggle::Toggle(GameObject* owner)
    : Selectable(owner),
      onValueChanged(new Event<Toggle&>()),
      pressed(false),
      isOn(true),
      toggleTransition(ToggleTransition::None)
{
}

// The base copies leave the copy's self observer empty (System::Object), so the copy is never taken
// for the pooled toggle and its destruction gives back no slot.
Toggle::Toggle(const Toggle& other)
    : Selectable(other),
      IPointerClickHandler(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      onValueChanged(other.onValueChanged),
      pressed(other.pressed),
      graphic(other.graphic),
      checkMark(other.checkMark),
      isOn(other.isOn),
      toggleTransition(other.toggleTransition)
{
}

stde::shared_ptr<Component> Toggle::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Toggle> copy = ObjectPool<Toggle>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    // The clone keeps the event its constructor made, so the source's listeners do not hear it.
    CopySelectableTo(*copy);
    copy->toggleTransition = toggleTransition;
    return copy;
}

void Toggle::Awake()
{
    Selectable::Awake();
    // If both names are empty, the check mark and the target are the same graphic.
    checkMark = FindGraphic(graphic);
}

void Toggle::Start()
{
    ApplyNormalState();
}

void Toggle::OnPointerClick(EventSystems::PointerEventData& e)
{
    if (e.used)
        return;
    e.used = true;
    isOn = !isOn;
    if (toggleTransition == ToggleTransition::Fade && !checkMark.expired())
    {
        Graphic& mark = *checkMark.get();
        // The fade starts from the tint as it stands and changes alpha only: switching off at
        // alpha 1 runs from 1 to 0 with the same red, green and blue.
        mark.fadeFrom = mark.tint;
        mark.fadeTo = Color(mark.tint.r, mark.tint.g, mark.tint.b, isOn ? 1.0f : 0.0f);
        mark.fadeElapsed = 0.0f;
        mark.fadeDuration = 0.1f;
    }
    // Copied after the flip, so listeners read the new isOn.
    Toggle copy(*this);
    // The local pointer keeps the event alive through Invoke, even if a listener destroys this
    // toggle or replaces its event.
    const stde::shared_ptr<Event<Toggle&>> event = onValueChanged;
    event->Invoke(copy);
}

void Toggle::OnPointerDown(EventSystems::PointerEventData& e)
{
    HandlePointerDown(e, pressed);
}

void Toggle::OnPointerUp(EventSystems::PointerEventData& e)
{
    HandlePointerUp(e, pressed);
}

void Toggle::OnPointerEnter(EventSystems::PointerEventData& e)
{
    HandlePointerEnter(e, pressed);
}

void Toggle::OnPointerExit(EventSystems::PointerEventData& e)
{
    HandlePointerExit(e);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Toggle", [](GameObject& owner) -> Component* { return owner.AddComponent<Toggle>(); });
}
} // namespace OrvelEngine::UI

// isOn is bound to the field itself, so setting it through reflection starts no fade and raises no
// event.
RTTR_REGISTRATION
{
    using OrvelEngine::UI::Toggle;
    rttr::registration::class_<Toggle>("Toggle")
        .property("toggleTransition", &Toggle::toggleTransition)
        .property("graphic", &Toggle::graphic)
        .property("isOn", &Toggle::isOn);
    rttr::registration::enumeration<Toggle::ToggleTransition>("Toggle.ToggleTransition")(
        rttr::value("Fade", Toggle::ToggleTransition::Fade), rttr::value("None", Toggle::ToggleTransition::None));
}
