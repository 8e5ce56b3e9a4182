#include "engine/ui/EventSystem.h"

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlerInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace OrvelEngine::EventSystems
{
namespace
{
// Every component of every active object is offered each frame, and the answer depends on its
// class alone, so it is kept per class.
bool ImplementsAnyHandler(Component& component)
{
    static std::unordered_map<std::type_index, bool> known;
    const std::type_index type(typeid(component));
    const auto found = known.find(type);
    if (found != known.end())
        return found->second;
    const bool any = dynamic_cast<IPointerClickHandler*>(&component) != nullptr ||
                     dynamic_cast<IPointerDownHandler*>(&component) != nullptr ||
                     dynamic_cast<IPointerUpHandler*>(&component) != nullptr ||
                     dynamic_cast<IPointerEnterHandler*>(&component) != nullptr ||
                     dynamic_cast<IPointerExitHandler*>(&component) != nullptr;
    known.emplace(type, any);
    return any;
}
} // namespace

bool EventSystem::HandlesPointer(Component& component)
{
    return ImplementsAnyHandler(component);
}

void EventSystem::NewFrame()
{
    if (instance == nullptr)
        return;
    instance->pointerEventData.used = false;
    System::Collections::Generic::List<InputModule> living;
    for (const InputModule& module : instance->modules)
        if (!module.component.expired())
            living.Add(module);
    instance->modules = living;
}

void EventSystem::UpdateHover(GameObject& go)
{
    if (instance == nullptr || instance->hoveredChain.Count() != 0 || !IsPointerOver(go))
        return;
    for (Transform* t = go.transform(); t != nullptr; t = t->parent())
        instance->hoveredChain.Add(t->observer_from_this<Transform>());
}

bool EventSystem::IsPointerOver(GameObject& go)
{
    const UI::Graphic* graphic = go.graphic;
    if (graphic == nullptr || !graphic->enabled || !graphic->raycastTarget)
        return false;
    const Vector2 pointer = Input::instance != nullptr ? Input::GetMousePosition(true) : Vector2(0.0f, 0.0f);
    Collider2D* collider = go.collider2D;
    if (collider != nullptr && !collider->destroyed && collider->enabled)
        return collider->OverlapPoint(pointer);
    const auto* rect = dynamic_cast<const UI::RectTransform*>(go.transform());
    if (rect == nullptr || rect->destroyed || MatrixStack::instance == nullptr)
        return false;
    return Physics::PointInRect(pointer, rect->width, rect->height, MatrixStack::GetCurrent());
}

void EventSystem::ProcessHandler(Component& component)
{
    if (instance == nullptr || !ImplementsAnyHandler(component))
        return;
    System::Collections::Generic::List<InputModule>& modules = instance->modules;
    // A record whose component died stays in the list until the next frame opens; a new component
    // that took the dead one's slot must not inherit its state.
    for (InputModule& module : modules)
        if (module.component.get() == &component && !module.component.expired())
        {
            module.Process(instance->pointerEventData);
            return;
        }
    InputModule created;
    created.component = component.observer_from_this<Component>();
    // A press that began in an earlier frame, before this component was met, is no press on it: its
    // release must not click what came under the pointer meanwhile, such as a menu the press loaded.
    created.wasDown = Input::instance != nullptr && Input::GetKey(KeyCode::MouseLeft) &&
                      !Input::GetKeyDown(KeyCode::MouseLeft);
    modules.Add(created);
    modules[modules.Count() - 1].Process(instance->pointerEventData);
}
} // namespace OrvelEngine::EventSystems
