#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"

namespace OrvelEngine
{
class Component;
class GameObject;
class Transform;
} // namespace OrvelEngine

namespace OrvelEngine::EventSystems
{
// Delivers pointer events to the components under the mouse. The game loop opens each frame's
// pointer state with NewFrame, before a requested scene change is served. The update pass then
// empties the hovered chain and offers the event system every game object in reverse drawing order
// (UpdateHover), handing over each of its components (ProcessHandler).
class EventSystem : public Orvel::Singleton<EventSystem>
{
public:
    EventSystem() = default;
    ~EventSystem() override = default;

    // Once per unpaused frame, before a requested scene change is served. No pointer targets are
    // tracked yet, so there is nothing to refresh.
    static void NewFrame();
    // Records the chain of go's transform and its ancestors when the chain is still empty this frame
    // and the pointer is over go. No hit test yet: nothing is ever hovered.
    static void UpdateHover(GameObject& go);
    // Runs the pointer state of a component that handles pointer events; others are ignored. No
    // pointer handlers yet: nothing is called.
    static void ProcessHandler(Component& component);

    // This frame's hovered game object's transform first, then its ancestors up to the root; empty
    // when nothing is hovered.
    System::Collections::Generic::List<stde::observer_ptr<Transform>> hoveredChain;
};
} // namespace OrvelEngine::EventSystems
