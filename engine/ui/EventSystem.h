#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/PointerEventData.h"

namespace OrvelEngine
{
class Component;
class GameObject;
class Transform;
} // namespace OrvelEngine

namespace OrvelEngine::EventSystems
{
// Turns the mouse into pointer events for components. The game loop opens each frame with NewFrame.
// The update pass then empties the hovered chain and walks the active hierarchy in reverse drawing
// order (the topmost object first, children before their parent): it offers every game object to
// UpdateHover, so the first one under the pointer becomes the hovered one, and hands each of its
// components to ProcessHandler, which runs that component's pointer state.
//
// All calls of a frame share pointerEventData: a widget that takes a press or a click marks it used,
// and the widgets met later in the frame (below it) then leave it alone.
class EventSystem : public Orvel::Singleton<EventSystem>
{
public:
    EventSystem() = default;
    ~EventSystem() override = default;

    // Once per unpaused frame, before a requested scene change is served: clears the used flag and
    // forgets the pointer state of every component that has died, keeping the order of the others.
    static void NewFrame();
    // When the chain is still empty this frame and the pointer is over go, records go's transform and
    // its ancestors up to the root. The first hit of the frame wins.
    static void UpdateHover(GameObject& go);
    // Whether the pointer is over go: its enabled collider's point test, else the rectangle of its
    // rect transform around the matrix stack's current matrix; and only when go has an enabled graphic
    // that is a raycast target. The pointer is the scaled mouse position, from the view centre.
    static bool IsPointerOver(GameObject& go);
    // For a component that implements any pointer handler interface: runs its pointer state, making
    // one the first time the component is met. Others are ignored.
    static void ProcessHandler(Component& component);
    // Whether the component's class implements any pointer handler (what ProcessHandler serves).
    static bool HandlesPointer(Component& component);

    // This frame's hovered game object's transform first, then its parent and so on up to the root;
    // empty when nothing is hovered.
    System::Collections::Generic::List<stde::observer_ptr<Transform>> hoveredChain;
    // The one record passed to every handler call.
    PointerEventData pointerEventData;
    // One pointer state per handler component, in the order the components were first met.
    System::Collections::Generic::List<InputModule> modules;
};
} // namespace OrvelEngine::EventSystems
