/*
 * Turns hover and left-button states into one-shot pointer calls by comparing them with the values
 * stored at the previous Process. Hover is read from the event system's chain, so UpdateHover has
 * to run first. The new values are stored last, after the comparisons that need the old ones.
 */
#include "engine/ui/InputModule.h"

#include "engine/runtime/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerHandlerInterfaces.h"

namespace OrvelEngine::EventSystems
{
namespace
{
// The chain holds the hit object's transform and its ancestors, so a parent counts as hovered
// while the pointer is over its child.
bool InHoveredChain(const Transform* t)
{
    if (t == nullptr || EventSystem::instance == nullptr)
        return false;
    for (const stde::observer_ptr<Transform>& entry : EventSystem::instance->hoveredChain)
        if (entry.get() == t)
            return true;
    return false;
}
} // namespace

void InputModule::Process(PointerEventData& e)
{
    if (component.expired())
        return;
    Component* k = component.get();
    const bool hovered = InHoveredChain(k->gameObject != nullptr ? k->gameObject->transform() : nullptr);
    const bool down = Input::instance != nullptr && Input::GetKey(KeyCode::MouseLeft);

    if (auto* enter = dynamic_cast<IPointerEnterHandler*>(k); enter != nullptr && hovered && !this->hovered)
        enter->OnPointerEnter(e);
    if (auto* exit = dynamic_cast<IPointerExitHandler*>(k); exit != nullptr && this->hovered && !hovered)
        exit->OnPointerExit(e);
    // Must precede the up branch, which clears pressed: on a release, wasDown is true and down
    // false, so click fires first, then up.
    if (auto* click = dynamic_cast<IPointerClickHandler*>(k);
        click != nullptr && hovered && wasDown && !down && pressed)
        click->OnPointerClick(e);
    if (auto* press = dynamic_cast<IPointerDownHandler*>(k); press != nullptr && hovered && !wasDown && down)
    {
        pressed = true;
        press->OnPointerDown(e);
    }
    // A release ends the press wherever the pointer is.
    if (auto* up = dynamic_cast<IPointerUpHandler*>(k); up != nullptr && pressed && !down)
    {
        pressed = false;
        up->OnPointerUp(e);
    }
    this->hovered = hovered;
    wasDown = down;
}
} // namespace OrvelEngine::EventSystems
