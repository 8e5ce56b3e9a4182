#pragma once
#include <type_traits>

#include "core/Event.h"
#include "core/HashSet.h"
#include "core/List.h"
#include "core/ObjectPool.h"
#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Component.h"
#include "engine/scene/IterationList.h"
#include "engine/scene/Transform.h"

namespace OrvelEngine
{
class Behavior;
class Rigidbody2D;
class Collider2D;
namespace UI
{
class Canvas;
class CanvasScaler;
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
} // namespace UI
namespace AI
{
class NavMeshAgent;
}

// The node of the scene graph: a named, taggable entity owning its components (one of them always its
// Transform) and its child game objects. Scenes own the roots; every other game object is owned by
// its parent.
//
// Every list that the frame walks exists twice. The authoritative list (components, children) changes
// at once when something is attached, removed, parented or destroyed and raises its dirty flag; the
// iteration copy (componentsIteration, childrenIteration) is what the walks read, and only the
// end-of-frame synchronisation (SyncLists) replaces it. So nothing a hook does changes a list under a
// running walk, and what is taken away during a frame stays reachable until that synchronisation.
//
// Activation has three flags: activeSelf (the object's own switch), activeSelfSnapshot (activeSelf as
// of the last synchronisation, which most walks recurse by) and awakened (set once the object was
// activated in an active hierarchy; it decides whether destruction runs pre-destroy work).
//
// Game objects come from their own pool of 12287 and are owned through stde::shared_ptr.
class GameObject : public System::Object, protected stde::enable_shared_from_this<System::Object>
{
public:
    using ComponentList = System::Collections::Generic::List<stde::shared_ptr<Component>>;
    using ChildList = System::Collections::Generic::List<stde::shared_ptr<GameObject>>;

    GameObject(const String& name, const bool& activeSelf);
    ~GameObject();

    // Taken from the game object pool, each slot zero-filled before construction; null (and
    // nothing constructed) when the pool is exhausted.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* slot);

    // The name.
    String ToString() const override;

    String& name();
    void SetName(const String& value);
    // Change it through SetActive.
    bool& activeSelf();
    // activeSelf of this object and of every ancestor up the Transform parents.
    bool activeInHierarchy() const;
    Transform* transform() const;

    System::Collections::Generic::HashSet<String>& tags();
    void AddTag(const String& tag);
    bool HasTag(const String& tag) const;
    void RemoveTag(const String& tag);

    Event<GameObject&>& onColliderEnter();
    Event<GameObject&>& onTriggerEnter();
    Event<GameObject&>& onTriggerStay();
    Event<GameObject&>& onTriggerExit();

    // Stores the value (also when unchanged). For true: marks the object awakened when it is now
    // active in the hierarchy and, while the game runs, awakens and enables the newly active
    // hierarchy, each enabled behaviour receiving OnEnable once. For false while the game runs:
    // OnDisable on the enabled behaviours of the hierarchy. When the game does not run no behaviour is
    // called.
    void SetActive(const bool& value);
    // awakened = true here and down the children whose activeSelf is set.
    void MarkAwake();
    // awakened = value here, and value && activeSelf down the children (the editor's restore).
    void SetAwakenedRecursive(const bool& value);
    // OnEnable (OnDisable) on the enabled behaviours of componentsIteration, then down the children
    // whose activeSelf is set. Neither looks at destroyed, started or awakened.
    void EnableRecursive();
    void DisableRecursive();

    // A deep copy: tags, copies of the components in components and copies of the children in
    // childrenIteration. Not awakened, in no scene, and no hook or required rule runs.
    stde::shared_ptr<GameObject> Clone();
    // Clone, then parented under parent (null: a root of the active scene), which takes ownership.
    // Null when nothing took the copy (no active scene) or the copy could not get a Transform.
    GameObject* CloneUnder(Transform* const& parent);
    // A copy of source under parent (null: a root of the active scene), awakened when it is active in
    // the hierarchy, synchronised, and given its Awake and OnEnable at once. The second form then
    // places it at position, local or world. Null for a null source, or for a null parent while no
    // scene is active. Defined with Prefab, which instantiates through it.
    static GameObject* Instantiate(GameObject* const& source, Transform* const& parent);
    static GameObject* Instantiate(GameObject* const& source, Transform* const& parent, const Vector2& position,
                                   const bool& local);
    // Marks a root persistent: it moves into the next scene while the game runs. A child is refused
    // with a warning. Defined with the scene manager, which carries persistent roots over.
    void DontDestroyOnLoad();

    // One part: breadth first over the active scene, the whole path compared with each name. Two or
    // more parts: the first part names a root, the rest is found below it with Transform::Find.
    static GameObject* Find(const String& path);

    // The non-null entries of components, in order.
    System::Collections::Generic::List<Component*> GetComponents() const;

    // Adding. The generic add takes a T from its pool, refuses it when the object already holds a
    // component of its family (warning, null), attaches it and adds its required components.
    template <class T>
    T* AddComponent();
    // Creation by type name: the engine names first, then the game's factory; null when neither knows
    // the name or the add was refused.
    Component* AddComponent(const String& typeName);
    // The engine names only.
    Component* AddEngineComponent(const String& typeName);
    // Appends, fills the first matching typed slot and sets componentsDirty; nothing else.
    void AttachComponent(const stde::shared_ptr<Component>& component);
    // The "Transform" rule: a new Transform when there is none, else the existing one.
    Transform* AddTransform();
    // Replaces the Transform with a RectTransform built from it (or returns the one there is).
    UI::RectTransform* AddRectTransform();

    // Lookup by dynamic type; none looks at enabled or destroyed.
    template <class T>
    T* GetComponent() const;
    template <class T>
    System::Collections::Generic::List<T*> GetComponents() const;
    // Depth first over the childrenIteration lists; this object's own components are not searched.
    template <class T>
    T* GetComponentInChildren() const;
    // This object's matches, then depth first over children, skipping inactive children with their
    // subtrees unless includeInactive.
    template <class T>
    System::Collections::Generic::List<T*> GetComponentsInChildren(const bool& includeInactive) const;

    // The awake walk: fires and empties onAwake, then OnEnable on the enabled behaviours of
    // componentsIteration that Awake did not already enable, then down the children of
    // childrenIteration that are not destroyed and whose snapshot is set.
    void AwakeAndEnable();
    // The end-of-frame refresh: copies the dirty lists over their iteration copies, then refreshes the
    // snapshot of each child and descends into the active ones.
    void SyncLists();

    // The hook walks of the frame, each over componentsIteration and then down childrenIteration,
    // skipping destroyed components and children; a hook that destroys this object ends its walk at
    // once. Start: TryStart on the enabled behaviours, down the children whose snapshot is set.
    void StartRecursive();
    // OnFixedUpdate on every fixed-update handler (a behaviour only when enabled and started), down
    // the children whose activeSelf is set.
    void FixedUpdateRecursive();
    // OnUpdate on every update handler under the same rule, down the children whose snapshot is set.
    void UpdateRecursive();
    // The pointer walk: the children whose snapshot is set from the last to the first, then this
    // object offered for the hover and every component handed to the event system. Destroyed flags
    // are not consulted.
    void RegisterPointerTargets();
    // OnDraw on every draw handler (a behaviour only when enabled; destroyed ones included), then down
    // the children whose activeSelf is set.
    void Render();

    // Deferred destruction of this object and its subtree: marks everything destroyed and unlinks this
    // object from its parent's children (or the scene's roots) at once; the pre-destroy work runs in
    // the frame's destroy pass and the object goes back to its pool once the lists let it go. A
    // second call only logs.
    void Destroy();
    // destroyed on this object, every component of components and every child of children.
    void MarkDestroyed();
    // Deferred removal: the component leaves components at once and is marked destroyed; it gets its
    // pre-destroy work in the next destroy pass (when this object was awakened) and is released once
    // the iteration copy lets it go. A Transform and a component another one requires are refused with
    // a warning.
    void RemoveComponent(Component* const& component);
    // Whether a component of componentsIteration (the given one and destroyed ones included) names the
    // given component's registered type among its required components.
    bool IsRequiredByAnotherComponent(Component* const& component);

    // The destroy pass on this subtree: the pending destroyed children first (forced), then the
    // components removed since the last pass, then, when force is set or this object is destroyed, the
    // pre-destroy work of its components, then the children with the same decision. Nothing runs for
    // an object that was never awakened, and nothing runs twice for one object.
    void ProcessDestroy(const bool& force);
    // Whether an unforced ProcessDestroy of this subtree would do anything: a destroyed child or a
    // removed component waiting, or a destroyed object whose pre-destroy work has not run. The
    // destroy pass walks every object each frame; without pending work it need not build its sets.
    bool DestroyWorkPending() const;
    // Over every live game object: the destroyed children and removed components waiting for a
    // destroy pass, and the destroyed objects whose pre-destroy work has not run. While it is 0 no
    // DestroyWorkPending can be true, and the destroy pass walks nothing.
    static uint64_t pendingDestroyWork;
    // Scene teardown: the pre-destroy work of this awakened subtree whatever the destroyed flags say,
    // except what already had it. In editor edit mode behaviours that never had Awake are skipped.
    void DestroyNow();
    // childrenIteration, then the entries of children not yet in the set: what the destroy walks visit.
    System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> CollectChildren() const;
    // componentsIteration, then the entries of components not yet in the set.
    System::Collections::Generic::HashSet<stde::shared_ptr<Component>> CollectComponents() const;

    // An owner of this object; throws "bad_weak_ptr" when no owner holds it.
    stde::shared_ptr<GameObject> SharedFromThis();

    // What the start, draw and pointer walks could do in this subtree, over the iteration copies
    // whatever the objects' activation and the behaviours' enabled flags: the behaviours not yet
    // started, the draw handlers, and the pointer handlers and graphics (the hover test), the draw
    // and pointer walks also counting canvas scalers, whose pushes keep their scale factors. A walk
    // skips a child whose count is 0: nothing below it would be called, and what it skips of the
    // matrix and canvas stacks is pushed and popped in pairs.
    struct HandlerCounts
    {
        uint32_t unstarted;
        uint32_t draw;
        uint32_t pointer;
    };
    const HandlerCounts& HandlersBelow();
    // Moves on whenever an iteration copy or a typed slot changes; with Behavior::startsSoFar it
    // makes every object count its subtree again when next asked.
    static uint64_t walkGeneration;

    bool destroyed; // set by MarkDestroyed; the walks skip destroyed objects
    // Fired by physics with the other game object; every script subscribes at construction.
    stde::shared_ptr<Event<GameObject&>> onColliderEnterEvent;
    stde::shared_ptr<Event<GameObject&>> onTriggerEnterEvent;
    stde::shared_ptr<Event<GameObject&>> onTriggerStayEvent;
    stde::shared_ptr<Event<GameObject&>> onTriggerExitEvent;
    // Every behaviour subscribes its Awake here; the awake walk fires it and empties it.
    stde::shared_ptr<Event<void>> onAwake;
    String nameValue;
    Transform* transformPtr; // not owning (components owns it); null until a Transform is attached
    System::Collections::Generic::HashSet<String> tagSet; // no order, no duplicates
    bool activeSelfValue;
    bool activeSelfSnapshot; // activeSelf at the last synchronisation that reached this object
    bool awakened;
    bool persistent; // a root carried into the next scene
    IterationList<stde::shared_ptr<Component>> componentsIteration; // what the walks read
    ComponentList components;          // authoritative, attach order
    // Removed while awakened, kept for the destroy pass.
    System::Collections::Generic::HashSet<stde::shared_ptr<Component>> removedComponents;
    bool componentsDirty;
    IterationList<stde::shared_ptr<GameObject>> childrenIteration; // what the walks read
    ChildList children;          // authoritative, sibling order
    // Destroyed after awakening but before reaching childrenIteration; the destroy pass visits them.
    System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> destroyedChildren;
    bool childrenDirty;
    // The pre-destroy work of this object's components has run. A destroyed object can stay in the
    // iteration copy of an inactive parent for many frames, and a scene teardown reaches it again.
    bool preDestroyDone;
    uint64_t handlerCountsFor; // the walkGeneration handlerCounts were counted in; 0: never
    uint64_t handlerCountsStarts; // Behavior::startsSoFar when they were counted
    HandlerCounts handlerCounts;
    // The typed slots: the most recently attached component of each kind, not owning.
    Rigidbody2D* rigidbody2D;
    UI::Canvas* canvas;
    UI::CanvasScaler* canvasScaler;
    AI::NavMeshAgent* navMeshAgent;
    UI::CanvasGroup* canvasGroup;
    UI::Graphic* graphic;
    Collider2D* collider2D;

private:
    // The activation walk of SetActive: fires onAwake, one OnEnable per enabled behaviour, then down
    // the children that are active and not destroyed.
    void ActivateRecursive();
    // OnEnable on the enabled behaviours of componentsIteration, except those whose Awake just
    // delivered it; clears that mark on every behaviour of both lists.
    void EnableAfterAwake();
    // The family check and attach of the generic add; null when refused.
    Component* AddCreated(const stde::shared_ptr<Component>& created);
    // Stores c in the first typed slot whose kind it is.
    void FillTypedSlot(Component* c);
    // Empties each typed slot that holds c.
    void ClearTypedSlots(Component* c);
    // OnPreDestroy on every component of CollectComponents that implements it, except removed ones
    // (they have their own turn) and, when skipUnawoken, behaviours whose Awake never ran. Marks the
    // work done.
    void RunPreDestroy(const bool& skipUnawoken);
    // OnPreDestroy on each component of removedComponents, which is emptied first.
    void RunRemovedPreDestroy();
    // Whether the behaviour still waits for its Awake: its listener is still subscribed to onAwake.
    bool AwaitsAwake(const Behavior& behavior) const;
};

// ---- template members ----

template <class T>
T* GameObject::AddComponent()
{
    static_assert(std::is_base_of<Component, T>::value, "AddComponent takes component types");
    return static_cast<T*>(AddCreated(stde::shared_ptr<Component>(ObjectPool<T>::Create(this))));
}

// A Transform never goes through the generic add: the "Transform" rule and the replacement.
template <>
Transform* GameObject::AddComponent<Transform>();
template <>
UI::RectTransform* GameObject::AddComponent<UI::RectTransform>();

template <class T>
T* GameObject::GetComponent() const
{
    for (const stde::shared_ptr<Component>& c : components)
        if (T* match = dynamic_cast<T*>(c.get()))
            return match;
    return nullptr;
}

// The graphic slot; the same answer as the walk, since a game object holds at most one graphic.
template <>
UI::Image* GameObject::GetComponent<UI::Image>() const;

template <class T>
System::Collections::Generic::List<T*> GameObject::GetComponents() const
{
    System::Collections::Generic::List<T*> result;
    for (const stde::shared_ptr<Component>& c : components)
        if (T* match = dynamic_cast<T*>(c.get()))
            result.Add(match);
    return result;
}

template <class T>
T* GameObject::GetComponentInChildren() const
{
    for (const stde::shared_ptr<GameObject>& child : childrenIteration)
    {
        if (T* match = child->GetComponent<T>())
            return match;
        if (T* match = child->GetComponentInChildren<T>())
            return match;
    }
    return nullptr;
}

template <class T>
System::Collections::Generic::List<T*> GameObject::GetComponentsInChildren(const bool& includeInactive) const
{
    System::Collections::Generic::List<T*> result = GetComponents<T>();
    for (const stde::shared_ptr<GameObject>& child : children)
    {
        if (!child->activeSelfValue && !includeInactive)
            continue;
        for (T* match : child->GetComponentsInChildren<T>(includeInactive))
            result.Add(match);
    }
    return result;
}

template <class T>
T* Component::GetComponent() const
{
    return gameObject->GetComponent<T>();
}

template <class T>
System::Collections::Generic::List<T*> Component::GetComponents() const
{
    return gameObject->GetComponents<T>();
}

template <class T>
T* Component::GetComponentInParent() const
{
    Transform* own = gameObject->transform();
    for (Transform* t = own != nullptr ? own->parent() : nullptr; t != nullptr; t = t->parent())
        if (T* match = t->gameObject->GetComponent<T>())
            return match;
    return nullptr;
}
} // namespace OrvelEngine
