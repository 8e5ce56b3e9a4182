/*
 * Keeps the tree of game objects with their components and carries out what the frame passes ask
 * of it, from awaking to destroying. Changes go at once to the authoritative lists and raise a
 * dirty flag, while the per-frame walks read the iteration copies that SyncLists renews.
 * Destroying has two steps: Destroy and RemoveComponent mark and unlink, and ProcessDestroy later
 * runs the pre-destroy hooks. Two static counters save work: pendingDestroyWork tells whether a
 * destroy pass has anything to look for, and walkGeneration invalidates the cached handler counts.
 */
#include "engine/scene/GameObject.h"

#include <cstring>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasScope.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"

OBJECT_POOL(OrvelEngine::GameObject, 12287);

namespace OrvelEngine
{
using SceneManagement::Scene;
using SceneManagement::SceneManager;
using System::Collections::Generic::HashSet;
using System::Collections::Generic::List;

// Both dirty flags start true, so the first SyncLists fills the iteration copies. The snapshot
// starts true whatever activeSelf says, until a sync sets it. handlerCountsFor is 0 while
// walkGeneration begins at 1, so the first HandlersBelow counts instead of returning the initial
// zeros.
GameObject::GameObject(const String& name, const bool& activeSelf)
    : destroyed(false),
      onColliderEnterEvent(new Event<GameObject&>()),
      onTriggerEnterEvent(new Event<GameObject&>()),
      onTriggerStayEvent(new Event<GameObject&>()),
      onTriggerExitEvent(new Event<GameObject&>()),
      onAwake(new Event<void>()),
      nameValue(name),
      transformPtr(nullptr),
      tagSet(),
      activeSelfValue(activeSelf),
      activeSelfSnapshot(true),
      awakened(false),
      persistent(false),
      componentsIteration(),
      components(),
      removedComponents(),
      componentsDirty(true),
      childrenIteration(),
      children(),
      destroyedChildren(),
      childrenDirty(true),
      preDestroyDone(false),
      handlerCountsFor(0),
      handlerCountsStarts(0),
      handlerCounts{0, 0, 0},
      rigidbody2D(nullptr),
      canvas(nullptr),
      canvasScaler(nullptr),
      navMeshAgent(nullptr),
      canvasGroup(nullptr),
      graphic(nullptr),
      collider2D(nullptr)
{
}

// The entries of the destroyedChildren and removedComponents sets, plus the destroyed objects
// whose pre-destroy has not run. Code that changes one of these has to adjust the number, since
// DestroyPass leaves the tree alone when it is zero.
uint64_t GameObject::pendingDestroyWork = 0;
// One counter for the whole program: a change to an iteration copy or a typed slot anywhere makes
// the cached counts of every object stale.
uint64_t GameObject::walkGeneration = 1;

GameObject::~GameObject()
{
    // Takes back what this object still contributes, so that one freed before its destroy pass
    // does not keep the count above zero. With two destroyed children, one removed component and
    // its own pre-destroy outstanding, 4 is subtracted.
    pendingDestroyWork -= destroyedChildren.Count() + removedComponents.Count() + (destroyed && !preDestroyDone ? 1 : 0);
}

// Being noexcept, it may return null, and the new expression then yields null without running the
// constructor. Clone relies on this when the pool is exhausted.
void* GameObject::operator new(std::size_t) noexcept
{
    return ObjectPool<GameObject>::Allocate();
}

void GameObject::operator delete(void* slot)
{
    ObjectPool<GameObject>::Release(slot);
}

String GameObject::ToString() const
{
    return nameValue;
}

String& GameObject::name()
{
    return nameValue;
}

void GameObject::SetName(const String& value)
{
    nameValue = value;
}

bool& GameObject::activeSelf()
{
    return activeSelfValue;
}

// Follows the parentValue links upward and stops at the first inactive ancestor. An object without
// a transform has no parent to ask and is judged by its own flag. The live flags are read, not the
// snapshots, so a change made in this frame counts at once.
bool GameObject::activeInHierarchy() const
{
    if (!activeSelfValue)
        return false;
    for (Transform* a = transformPtr != nullptr ? transformPtr->parentValue : nullptr; a != nullptr; a = a->parentValue)
        if (!a->gameObject->activeSelfValue)
            return false;
    return true;
}

Transform* GameObject::transform() const
{
    return transformPtr;
}

HashSet<String>& GameObject::tags()
{
    return tagSet;
}

void GameObject::AddTag(const String& tag)
{
    tagSet.Add(tag);
}

bool GameObject::HasTag(const String& tag) const
{
    return tagSet.Contains(tag);
}

void GameObject::RemoveTag(const String& tag)
{
    tagSet.Remove(tag);
}

Event<GameObject&>& GameObject::onColliderEnter()
{
    return *onColliderEnterEvent;
}

Event<GameObject&>& GameObject::onTriggerEnter()
{
    return *onTriggerEnterEvent;
}

Event<GameObject&>& GameObject::onTriggerStay()
{
    return *onTriggerStayEvent;
}

Event<GameObject&>& GameObject::onTriggerExit()
{
    return *onTriggerExitEvent;
}

stde::shared_ptr<GameObject> GameObject::SharedFromThis()
{
    return stde::static_pointer_cast<GameObject>(shared_from_this());
}

// ---- activation ----

void GameObject::SetActive(const bool& value)
{
    // Stored before the walks, because activeInHierarchy and hooks that ask for the flag must see
    // the new value.
    activeSelfValue = value;
    if (value)
    {
        if (activeInHierarchy())
            MarkAwake();
        // One walk awakens and enables: OnEnable reaches each enabled behaviour once per activation.
        if (FrameUpdater::GameRuns())
            ActivateRecursive();
    }
    else if (FrameUpdater::GameRuns())
    {
        // awakened stays set, so an object that was switched off still gets its pre-destroy hooks
        // when it is destroyed.
        DisableRecursive();
    }
}

// Descends only through children whose activeSelf is set, so a branch under an inactive child
// keeps its flags. The flag later decides whether removed components and destroyed objects are
// queued for their pre-destroy hooks.
void GameObject::MarkAwake()
{
    awakened = true;
    for (const stde::shared_ptr<GameObject>& child : children)
        if (child->activeSelfValue)
            child->MarkAwake();
}

// Unlike MarkAwake it visits every child and writes false as well. With value true, an active
// child gets true and an inactive one false, and everything below that inactive child gets false
// too, whatever its own flag says.
void GameObject::SetAwakenedRecursive(const bool& value)
{
    awakened = value;
    for (const stde::shared_ptr<GameObject>& child : children)
        child->SetAwakenedRecursive(value && child->activeSelfValue);
}

// The walk of EnableRecursive and DisableRecursive, with the hook each delivers.
static void DeliverToEnabledBehaviours(GameObject& g, void (Behavior::*hook)())
{
    // Copies: the hooks may attach, parent or destroy.
    const auto walked = g.componentsIteration;
    // enabled is read just before the call, so a behaviour that an earlier hook disabled is passed
    // over. A call through a pointer to a virtual member still dispatches virtually, so the
    // override of the derived class runs.
    for (const stde::shared_ptr<Component>& c : walked)
        if (Behavior* b = dynamic_cast<Behavior*>(c.get()); b != nullptr && b->enabled)
            (b->*hook)();
    // Copied after the component hooks have run, so a child that one of them attached is visited
    // too.
    const GameObject::ChildList kids = g.children;
    for (const stde::shared_ptr<GameObject>& child : kids)
        if (child->activeSelfValue)
            DeliverToEnabledBehaviours(*child, hook);
}

void GameObject::EnableRecursive()
{
    DeliverToEnabledBehaviours(*this, &Behavior::OnEnable);
}

void GameObject::DisableRecursive()
{
    DeliverToEnabledBehaviours(*this, &Behavior::OnDisable);
}

// Gives an enabled behaviour its OnEnable unless its Awake has already done so;
// enableDeliveredByAwake tells the two apart and is cleared as it is read. A mark left standing
// would make a later activation leave out OnEnable for that behaviour.
void GameObject::EnableAfterAwake()
{
    const auto walked = componentsIteration;
    for (const stde::shared_ptr<Component>& c : walked)
    {
        Behavior* b = dynamic_cast<Behavior*>(c.get());
        if (b == nullptr)
            continue;
        if (b->enableDeliveredByAwake)
            b->enableDeliveredByAwake = false;
        else if (b->enabled)
            b->OnEnable();
    }
    // A behaviour awoken but not yet in the iteration copy keeps no mark for a later walk.
    for (const stde::shared_ptr<Component>& c : components)
        if (Behavior* b = dynamic_cast<Behavior*>(c.get()))
            b->enableDeliveredByAwake = false;
}

// The walk for a scene that became active, working from childrenIteration and the snapshots. An
// object's Awake listeners run first, then the OnEnable of its components, then its children in
// order, so a parent is ready before anything below it awakens.
void GameObject::AwakeAndEnable()
{
    // A local owner keeps the event alive while its listeners run, whatever they do to this
    // object.
    const stde::shared_ptr<Event<void>> awake = onAwake;
    awake->Invoke();
    // Emptied so that the next walk does not awaken the same behaviours again. AwaitsAwake depends
    // on this as well: a listener still in the list means that Awake has not been delivered.
    awake->listeners.Clear();
    EnableAfterAwake();
    if (destroyed)
        return;
    const auto kids = childrenIteration;
    for (const stde::shared_ptr<GameObject>& child : kids)
    {
        if (!child->destroyed && child->activeSelfSnapshot)
            child->AwakeAndEnable();
        // Asked again after each child, because a child's hook can destroy this object, and the
        // remaining children must then stay unawoken.
        if (destroyed)
            return;
    }
}

// The counterpart of AwakeAndEnable for SetActive. It goes by the live children and their live
// flags, so a child attached or switched on earlier in the same frame is awoken together with its
// parent, without waiting for a sync.
void GameObject::ActivateRecursive()
{
    const stde::shared_ptr<Event<void>> awake = onAwake;
    awake->Invoke();
    awake->listeners.Clear();
    EnableAfterAwake();
    if (destroyed)
        return;
    // The children as they now stand, the same ones MarkAwake reached.
    const ChildList kids = children;
    for (const stde::shared_ptr<GameObject>& child : kids)
    {
        if (!child->destroyed && child->activeSelfValue)
            child->ActivateRecursive();
        if (destroyed)
            return;
    }
}

// Copies a list only when its flag says that it changed, and raises walkGeneration with it,
// because HandlersBelow counts from the copies. A change of an active flag alone does not raise
// it, as the counts take in inactive children too.
void GameObject::SyncLists()
{
    if (componentsDirty)
    {
        componentsIteration = components;
        componentsDirty = false;
        ++walkGeneration;
    }
    if (childrenDirty)
    {
        childrenIteration = children;
        childrenDirty = false;
        ++walkGeneration;
    }
    // An inactive child gets its snapshot but is not entered: its copies and dirty flags stay as
    // they are until a sync finds it active.
    for (const stde::shared_ptr<GameObject>& child : children)
    {
        child->activeSelfSnapshot = child->activeSelfValue;
        if (child->activeSelfValue)
            child->SyncLists();
    }
}

// ---- cloning and search ----

stde::shared_ptr<GameObject> GameObject::Clone()
{
    GameObject* made = new GameObject(nameValue, activeSelfValue);
    if (made == nullptr)
        return stde::shared_ptr<GameObject>(); // the pool reported its exhaustion
    stde::shared_ptr<GameObject> copy(made);
    copy->tagSet = tagSet;
    // The parts are added directly and not through AddCreated. Adding required components here
    // could create a type whose own copy comes later in this list.
    for (const stde::shared_ptr<Component>& c : components)
    {
        if (!c)
            continue;
        stde::shared_ptr<Component> part = c->Clone(*copy);
        if (!part)
        {
            Debug::LogError("Cannot clone " + c->ToString() + " of " + nameValue + ": its pool is exhausted.");
            continue;
        }
        Transform* t = dynamic_cast<Transform*>(part.get());
        // The first Transform among the parts becomes the copy's transform. It has to be in place
        // before the children are cloned, since they are parented to it.
        if (t != nullptr && copy->transformPtr == nullptr)
        {
            copy->transformPtr = t;
            if (transformPtr != nullptr)
                transformPtr->CopyValuesTo(*t);
            t->dirty = true;
        }
        // Put into both lists, so the copy can be walked and cloned before its first sync.
        copy->components.Add(part);
        copy->componentsIteration.Add(part);
        ++walkGeneration;
        copy->FillTypedSlot(part.get());
        copy->componentsDirty = true;
    }
    if (copy->transformPtr == nullptr)
    {
        // Children need a Transform to hang on, so without one the copy is returned childless; the
        // error is logged only when there were children to leave out.
        if (childrenIteration.Count() != 0)
            Debug::LogError("Cannot clone the children of " + nameValue + ": the copy has no Transform.");
        return copy;
    }
    // The iteration copy is read here, so children linked in since the last sync are not part of
    // the clone.
    const auto kids = childrenIteration;
    for (const stde::shared_ptr<GameObject>& child : kids)
        child->CloneUnder(copy->transformPtr);
    return copy;
}

// SetParent is what gives the clone a lasting owner; the shared pointer here is only temporary.
// The caller therefore gets a raw pointer to an object held by the tree, or null when the clone
// could not be made or placed.
GameObject* GameObject::CloneUnder(Transform* const& parent)
{
    stde::shared_ptr<GameObject> copy = Clone();
    if (!copy)
        return nullptr;
    if (copy->transformPtr == nullptr)
    {
        Debug::LogError("Cannot place the copy of " + nameValue + ": it has no Transform.");
        return nullptr;
    }
    copy->transformPtr->SetParent(parent, false);
    // Only this local owner left: no scene took the copy, and it goes with the owner.
    if (copy.use_count() == 1)
        return nullptr;
    return copy.get();
}

// A path without a slash is a name looked for in the whole active scene, at any depth. A path with
// slashes starts at a root that carries its first part, and the rest is left to Transform::Find.
GameObject* GameObject::Find(const String& path)
{
    Scene* scene = SceneManager::GetActiveScene();
    if (scene == nullptr)
        return nullptr;
    const List<String> parts = path.Split("/");
    if (parts.Count() < 2)
    {
        // level holds one depth of the tree at a time, so the match nearest to the roots wins, and
        // at equal depth the first one met. If root A has a grandchild X and root B a child X, the
        // result is the one under B.
        List<GameObject*> level = scene->GetRootGameObjects();
        while (level.Count() != 0)
        {
            List<GameObject*> next;
            for (GameObject* g : level)
            {
                if (g->nameValue == path)
                    return g;
                for (const stde::shared_ptr<GameObject>& child : g->childrenIteration)
                    next.Add(child.get());
            }
            level = next;
        }
        return nullptr;
    }
    String rest;
    // Joins the parts below the root again: "A/B/C" gives A, B and C, and rest becomes "B/C". The
    // slash goes before each part except the first one joined.
    for (uint64_t i = 1; i < parts.Count(); ++i)
    {
        if (i > 1)
            rest += "/";
        rest += parts[i];
    }
    // Roots may share a name, so a failed search below one goes on with the next.
    for (GameObject* root : scene->GetRootGameObjects())
    {
        if (root->nameValue != parts[0] || root->transformPtr == nullptr)
            continue;
        if (Transform* found = root->transformPtr->Find(rest))
            return found->gameObject;
    }
    return nullptr;
}

// Reads the live list and returns a separate one, so the caller may add or remove components while
// going through the result.
List<Component*> GameObject::GetComponents() const
{
    List<Component*> result;
    for (const stde::shared_ptr<Component>& c : components)
        if (c)
            result.Add(c.get());
    return result;
}

template <>
UI::Image* GameObject::GetComponent<UI::Image>() const
{
    // The slot spares a walk over the components; a graphic of another kind in it gives null.
    return dynamic_cast<UI::Image*>(graphic);
}

// A transform goes through its own function, because transformPtr has to be set with it and an
// existing one is returned in place of a second.
template <>
Transform* GameObject::AddComponent<Transform>()
{
    return AddTransform();
}

// Needs its own path too, since a plain Transform has to be replaced and not merely joined by
// another component.
template <>
UI::RectTransform* GameObject::AddComponent<UI::RectTransform>()
{
    return AddRectTransform();
}

// ---- adding ----

void GameObject::FillTypedSlot(Component* c)
{
    // The casts go by dynamic type, so a derived class lands in the slot of its base, and the
    // chain ends at the first match. A second component of the same kind takes the slot over. The
    // generation rises because HandlersBelow reads canvasScaler and graphic straight from the
    // slots, before any sync.
    ++walkGeneration;
    if (auto* body = dynamic_cast<Rigidbody2D*>(c))
        rigidbody2D = body;
    else if (auto* cv = dynamic_cast<UI::Canvas*>(c))
        canvas = cv;
    else if (auto* scaler = dynamic_cast<UI::CanvasScaler*>(c))
        canvasScaler = scaler;
    else if (auto* agent = dynamic_cast<AI::NavMeshAgent*>(c))
        navMeshAgent = agent;
    else if (auto* group = dynamic_cast<UI::CanvasGroup*>(c))
        canvasGroup = group;
    else if (auto* g = dynamic_cast<UI::Graphic*>(c))
        graphic = g;
    else if (auto* collider = dynamic_cast<Collider2D*>(c))
        collider2D = collider;
}

// Live list, typed slot and dirty flag change together here. The slot is usable at once, while the
// walks meet the component after the next SyncLists.
void GameObject::AttachComponent(const stde::shared_ptr<Component>& component)
{
    components.Add(component);
    FillTypedSlot(component.get());
    componentsDirty = true;
}

// Checks come first, so a refused component leaves the object unchanged and is freed with its last
// owner.
Component* GameObject::AddCreated(const stde::shared_ptr<Component>& created)
{
    if (!created)
        return nullptr; // the pool reported its exhaustion
    if (const char* family = created->GetUniqueTypeName())
    {
        for (const stde::shared_ptr<Component>& c : components)
        {
            const char* other = c ? c->GetUniqueTypeName() : nullptr;
            // Compared by text, because equal literals in different units need not share an
            // address.
            if (other != nullptr && std::strcmp(other, family) == 0)
            {
                Debug::LogWarning(String("Can't add multiple ") + family + " components to same GameObject.");
                return nullptr;
            }
        }
    }
    AttachComponent(created);
    // Runs after the attaching, so the new component is already in the list that is searched. This
    // call may come back here for a required type; names that are present are not added again, so
    // two types that require each other do not add each other without end.
    created->AddRequiredComponents();
    return created.get();
}

// Engine names take precedence; the script factory is asked only when no engine component came
// back.
Component* GameObject::AddComponent(const String& typeName)
{
    if (Component* c = AddEngineComponent(typeName))
        return c;
    if (ComponentFactory::ScriptFactory factory = ComponentFactory::GetScriptFactory())
        return factory(typeName, *this);
    return nullptr;
}

Component* GameObject::AddEngineComponent(const String& typeName)
{
    return ComponentFactory::CreateEngineComponent(typeName, *this);
}

Transform* GameObject::AddTransform()
{
    // A RectTransform counts as well, so asking for a plain Transform never downgrades one.
    if (transformPtr != nullptr)
        return transformPtr;
    stde::shared_ptr<Transform> created = ObjectPool<Transform>::Create(this);
    if (!created)
        return nullptr; // the pool reported its exhaustion
    AttachComponent(created);
    transformPtr = created.get();
    return transformPtr;
}

// Replaces a plain Transform by a RectTransform built from its values, and moves the children's
// parent pointers over. The new object is created before anything is changed, so a failure leaves
// the lists and pointers as they were.
UI::RectTransform* GameObject::AddRectTransform()
{
    if (auto* rect = dynamic_cast<UI::RectTransform*>(transformPtr))
        return rect;
    // A plain local, not a pool slot: the Transform pool is small.
    const Transform temporary = transformPtr != nullptr ? Transform(*transformPtr) : Transform(this);
    stde::shared_ptr<UI::RectTransform> rect = UI::RectTransform::CreateFrom(temporary);
    if (!rect)
        return nullptr; // the pool reported its exhaustion; the old Transform stays
    if (transformPtr != nullptr)
    {
        Transform* old = transformPtr;
        // Erase returns the position after the removed entry, so the iterator advances only when
        // nothing was erased; otherwise an entry would be skipped.
        for (auto it = components.begin(); it != components.end();)
        {
            if (it->get() == old)
                it = components.Erase(it);
            else
                ++it;
        }
        componentsDirty = true;
    }
    AttachComponent(rect);
    transformPtr = rect.get();
    // The children still point at the old Transform, which goes back to its pool at the next sync.
    for (const stde::shared_ptr<GameObject>& child : children)
        if (child->transformPtr != nullptr)
            child->transformPtr->parentValue = rect.get();
    for (const stde::shared_ptr<GameObject>& child : childrenIteration)
        if (child->transformPtr != nullptr)
            child->transformPtr->parentValue = rect.get();
    return rect.get();
}
// ---- the frame walks ----

namespace
{
// The update and fixed-update rule: a plain handler is always called, a behaviour only once it is
// enabled and started.
bool CallsHandlerOf(Component* c)
{
    Behavior* b = c->GetHandlers().behavior;
    return b == nullptr || (b->enabled && b->started);
}

bool Holds(const GameObject::ComponentList& list, const Component* c)
{
    for (const stde::shared_ptr<Component>& entry : list)
        if (entry.get() == c)
            return true;
    return false;
}

// Accepts null, so an empty slot can be passed without a test beforehand.
bool Pushable(Behavior* b)
{
    return b != nullptr && !b->destroyed && b->enabled;
}

// The canvas state a walk pushes on entering g: what is there, not destroyed and enabled.
UI::CanvasScope CanvasState(GameObject& g)
{
    return UI::CanvasScope(g.transform(), Pushable(g.canvas) ? g.canvas : nullptr,
                           Pushable(g.canvasScaler) ? g.canvasScaler : nullptr,
                           Pushable(g.canvasGroup) ? g.canvasGroup : nullptr);
}
} // namespace

// The shape shared by the start, fixed-update and update walks: the component rule on each component
// that is not destroyed, then the children that pass the child test, stopping as soon as a hook has
// destroyed g.
template <class ComponentRule, class ChildTest>
static void WalkHooks(GameObject& g, const ComponentRule& rule, const ChildTest& enters, void (GameObject::*walk)())
{
    // The local copy shares ownership, so a component that a hook removes stays alive until the
    // loop has ended.
    const auto walked = g.componentsIteration;
    for (const stde::shared_ptr<Component>& c : walked)
    {
        if (!c || c->destroyed)
            continue;
        rule(c.get());
        // With components A, B and C, where the hook of B destroys g, C is not called and no child
        // is entered.
        if (g.destroyed)
            return;
    }
    if (g.destroyed)
        return;
    const auto kids = g.childrenIteration;
    for (const stde::shared_ptr<GameObject>& child : kids)
    {
        // walk is the very method that called this template, so each level applies the same rule
        // and the same child test.
        if (!child->destroyed && enters(*child))
            (child.get()->*walk)();
        if (g.destroyed)
            return;
    }
}

// TryStart raises startsSoFar, which makes the cached counts stale, so the child test sees starts
// made earlier in this same walk. A subtree whose behaviours have all started is not entered.
void GameObject::StartRecursive()
{
    WalkHooks(
        *this,
        [](Component* c) {
            if (Behavior* b = c->GetHandlers().behavior; b != nullptr && b->enabled)
                b->TryStart();
        },
        [](GameObject& child) { return child.activeSelfSnapshot && child.HandlersBelow().unstarted != 0; },
        &GameObject::StartRecursive);
}

// Children are tested by the live flag, as the roots are in FixedUpdatePass, so a child switched
// off in an earlier fixed step gets no further one.
void GameObject::FixedUpdateRecursive()
{
    WalkHooks(
        *this,
        [](Component* c) {
            if (IFixedUpdateHandler* h = c->GetHandlers().fixedUpdate; h != nullptr && CallsHandlerOf(c))
                h->OnFixedUpdate();
        },
        [](const GameObject& child) { return child.activeSelfValue; }, &GameObject::FixedUpdateRecursive);
}

// Children are tested by the snapshot: one switched off during this frame is still updated until
// the next sync, and one switched on has to wait for it.
void GameObject::UpdateRecursive()
{
    WalkHooks(
        *this,
        [](Component* c) {
            if (IUpdateHandler* h = c->GetHandlers().update; h != nullptr && CallsHandlerOf(c))
                h->OnUpdate();
        },
        [](const GameObject& child) { return child.activeSelfSnapshot; }, &GameObject::UpdateRecursive);
}

void GameObject::RegisterPointerTargets()
{
    // Held in a named local, so the canvas state entered here lasts through the calls on the
    // children; an unnamed temporary would end with its own statement.
    const UI::CanvasScope pushed = CanvasState(*this);
    // Later siblings first and children before their parent: the topmost drawn object is offered first.
    const auto kids = childrenIteration;
    for (auto it = kids.end(); it != kids.begin();)
    {
        --it;
        if ((*it)->activeSelfSnapshot && (*it)->HandlersBelow().pointer != 0)
            (*it)->RegisterPointerTargets();
    }
    EventSystems::EventSystem::UpdateHover(*this);
    const auto walked = componentsIteration;
    for (const stde::shared_ptr<Component>& c : walked)
        if (c)
            EventSystems::EventSystem::ProcessHandler(*c);
}

// Draws the object's own components before its children, the reverse of the order in
// RegisterPointerTargets. A drawing behaviour only has to be enabled: started is not asked, unlike
// in CallsHandlerOf, so it is drawn in the editor before its Start has run.
void GameObject::Render()
{
    const UI::CanvasScope pushed = CanvasState(*this);
    const auto walked = componentsIteration;
    for (const stde::shared_ptr<Component>& c : walked)
    {
        const Component::Handlers& handlers = c->GetHandlers();
        IDrawHandler* d = handlers.draw;
        if (d == nullptr)
            continue;
        Behavior* b = handlers.behavior;
        if (b == nullptr || b->enabled)
            d->OnDraw();
    }
    const auto kids = childrenIteration;
    for (const stde::shared_ptr<GameObject>& child : kids)
        if (child->activeSelfValue && child->HandlersBelow().draw != 0)
            child->Render();
}

// Sums what the start, draw and pointer walks could find in this object and below it. Disabled
// behaviours and inactive children count too, so a number above zero only means that a walk may
// find something, while zero lets it leave out the whole subtree. An object with one draw handler
// and two children whose sums are 2 and 0 gets 3.
const GameObject::HandlerCounts& GameObject::HandlersBelow()
{
    // The cached sums hold while neither a list or slot has changed nor a behaviour has started
    // anywhere since they were made.
    if (handlerCountsFor == walkGeneration && handlerCountsStarts == Behavior::startsSoFar)
        return handlerCounts;
    HandlerCounts counts{0, 0, 0};
    // Counted for both walks, so each enters an object with a canvas scaler and builds its
    // CanvasScope even when nothing else there counts.
    if (canvasScaler != nullptr)
    {
        ++counts.draw;
        ++counts.pointer;
    }
    // The pointer walk offers each object it visits to UpdateHover, so one with a graphic has to
    // be reached even without a pointer handler.
    if (graphic != nullptr)
        ++counts.pointer;
    for (const stde::shared_ptr<Component>& c : componentsIteration)
    {
        if (!c)
            continue;
        const Component::Handlers& handlers = c->GetHandlers();
        if (handlers.behavior != nullptr && !handlers.behavior->started)
            ++counts.unstarted;
        if (handlers.draw != nullptr)
            ++counts.draw;
        if (EventSystems::EventSystem::HandlesPointer(*c))
            ++counts.pointer;
    }
    for (const stde::shared_ptr<GameObject>& child : childrenIteration)
    {
        // The child stores its own sum during this call, so a walk that asks it next only compares
        // two numbers.
        const HandlerCounts& below = child->HandlersBelow();
        counts.unstarted += below.unstarted;
        counts.draw += below.draw;
        counts.pointer += below.pointer;
    }
    handlerCounts = counts;
    handlerCountsFor = walkGeneration;
    handlerCountsStarts = Behavior::startsSoFar;
    return handlerCounts;
}

// ---- removing and destroying ----

void GameObject::Destroy()
{
    if (destroyed)
    {
        Debug::LogSystem("Trying to destroy already-destroyed gameobject: " + nameValue);
        return;
    }
    // Marked before it is unlinked, because a walk in progress may still meet the subtree in its
    // copy and goes by the flag.
    MarkDestroyed();
    // Keeps the object alive to the end of the method, even if unlinking drops its last other
    // owner.
    const stde::shared_ptr<GameObject> self = SharedFromThis();
    // An awakened object linked in during this frame is not in the iteration copy the destroy pass
    // reads, so it waits in the pending set instead.
    auto inCopy = [this](const ChildList& copy) {
        for (const stde::shared_ptr<GameObject>& g : copy)
            if (g.get() == this)
                return true;
        return false;
    };
    Transform* const parent = transformPtr != nullptr ? transformPtr->parentValue : nullptr;
    if (parent != nullptr)
    {
        GameObject* p = parent->gameObject;
        if (awakened && !inCopy(p->childrenIteration))
        {
            // The set refuses duplicates, so the counter rises by the actual growth, 0 or 1.
            const uint64_t before = p->destroyedChildren.Count();
            p->destroyedChildren.Add(self);
            pendingDestroyWork += p->destroyedChildren.Count() - before;
        }
        p->children.Remove(self);
        p->childrenDirty = true;
    }
    else if (Scene* scene = SceneManager::GetActiveScene())
    {
        // This set needs no count of its own, because DestroyPass empties it before it asks
        // pendingDestroyWork.
        if (awakened && !inCopy(scene->rootsIteration))
            scene->destroyedRoots.Add(self);
        scene->roots.Remove(self);
        scene->rootsDirty = true;
    }
}

// Marks the whole live subtree with its components. An object is counted once: the test leaves out
// one that is already marked or whose hooks have run, and RunPreDestroy takes the count back. A
// parent with two children, none of them marked, adds 3.
void GameObject::MarkDestroyed()
{
    if (!destroyed && !preDestroyDone)
        ++pendingDestroyWork;
    destroyed = true;
    for (const stde::shared_ptr<Component>& c : components)
        if (c)
            c->destroyed = true;
    for (const stde::shared_ptr<GameObject>& child : children)
        child->MarkDestroyed();
}

void GameObject::RemoveComponent(Component* const& component)
{
    // Refused because transformPtr and the parent pointers of the children refer to it.
    if (dynamic_cast<Transform*>(component) != nullptr)
    {
        Debug::LogWarning("Removing Transform component is not allowed.");
        return;
    }
    if (IsRequiredByAnotherComponent(component))
    {
        Debug::LogWarning("Cannot remove " + component->ToString() + " because another component depends on it.");
        return;
    }
    // Held to the end, because removing the list's entry may drop the last other owner while
    // component is still used below.
    const stde::shared_ptr<Component> owner = component->SharedFromThis();
    // Without an awakened owner the component is not queued, and its removal brings no
    // OnPreDestroy.
    if (awakened)
    {
        const uint64_t before = removedComponents.Count();
        removedComponents.Add(owner);
        pendingDestroyWork += removedComponents.Count() - before;
    }
    components.Remove(owner);
    ClearTypedSlots(component);
    componentsDirty = true;
    component->destroyed = true;
}

bool GameObject::IsRequiredByAnotherComponent(Component* const& component)
{
    // ToString gives the registered name, so a requirement is matched by the exact class; a base
    // class or a derived one does not count.
    const String name = component->ToString();
    for (const stde::shared_ptr<Component>& c : componentsIteration)
        if (c && c->requiredComponents.Contains(name))
            return true;
    return false;
}

void GameObject::ClearTypedSlots(Component* c)
{
    // The slots feed HandlersBelow directly, so the counts have to become stale now and not only
    // at the next sync.
    ++walkGeneration;
    // Each slot on its own, and only when it names c: with two canvases the slot may hold the other.
    if (rigidbody2D != nullptr && rigidbody2D == dynamic_cast<Rigidbody2D*>(c))
        rigidbody2D = nullptr;
    if (canvas != nullptr && canvas == dynamic_cast<UI::Canvas*>(c))
        canvas = nullptr;
    if (canvasScaler != nullptr && canvasScaler == dynamic_cast<UI::CanvasScaler*>(c))
        canvasScaler = nullptr;
    if (navMeshAgent != nullptr && navMeshAgent == dynamic_cast<AI::NavMeshAgent*>(c))
        navMeshAgent = nullptr;
    if (canvasGroup != nullptr && canvasGroup == dynamic_cast<UI::CanvasGroup*>(c))
        canvasGroup = nullptr;
    if (graphic != nullptr && graphic == dynamic_cast<UI::Graphic*>(c))
        graphic = nullptr;
    if (collider2D != nullptr && collider2D == dynamic_cast<Collider2D*>(c))
        collider2D = nullptr;
}

// The copy still holds children unlinked since the last sync, and the live list holds those added
// since. With A and B in the copy and B and C in the live list, the set is A, B, C. It owns them,
// so hooks may change either list.
HashSet<stde::shared_ptr<GameObject>> GameObject::CollectChildren() const
{
    HashSet<stde::shared_ptr<GameObject>> set;
    for (const stde::shared_ptr<GameObject>& child : childrenIteration)
        set.Add(child);
    for (const stde::shared_ptr<GameObject>& child : children)
        set.Add(child);
    return set;
}

// The same union for components. A component removed this frame is in it through the copy, which
// is why RunPreDestroy has to sort it out.
HashSet<stde::shared_ptr<Component>> GameObject::CollectComponents() const
{
    HashSet<stde::shared_ptr<Component>> set;
    for (const stde::shared_ptr<Component>& c : componentsIteration)
        if (c)
            set.Add(c);
    for (const stde::shared_ptr<Component>& c : components)
        if (c)
            set.Add(c);
    return set;
}

// The awake walks clear the listeners after invoking them, so a listener still found here has not
// delivered its Awake. An expired observer locks to null and cannot match, since mine is not null.
bool GameObject::AwaitsAwake(const Behavior& behavior) const
{
    const ListenerBase<void>* mine = behavior.awakeListener.get();
    if (mine == nullptr)
        return false;
    for (const stde::observer_ptr<ListenerBase<void>>& entry : onAwake->listeners)
        if (entry.lock().get() == mine)
            return true;
    return false;
}

void GameObject::RunPreDestroy(const bool& skipUnawoken)
{
    // Takes back what MarkDestroyed added, under the same condition; an object whose hooks run
    // without being marked was never counted. The flag is then set before any hook runs, so that a
    // hook that destroys this object adds no new count.
    if (destroyed && !preDestroyDone)
        --pendingDestroyWork;
    preDestroyDone = true;
    const HashSet<stde::shared_ptr<Component>> all = CollectComponents();
    for (const stde::shared_ptr<Component>& c : all)
    {
        // A removed component is destroyed and out of components; it has its own turn.
        if (c->destroyed && !Holds(components, c.get()))
            continue;
        IPreDestroyHandler* h = dynamic_cast<IPreDestroyHandler*>(c.get());
        if (h == nullptr)
            continue;
        // With skipUnawoken a behaviour that never received Awake gets no OnPreDestroy either.
        if (Behavior* b = dynamic_cast<Behavior*>(c.get()); skipUnawoken && b != nullptr && AwaitsAwake(*b))
            continue;
        h->OnPreDestroy();
    }
}

void GameObject::RunRemovedPreDestroy()
{
    if (removedComponents.Count() == 0)
        return;
    // Taken out first: a hook may remove further components, which wait for the next pass.
    const HashSet<stde::shared_ptr<Component>> removed = std::move(removedComponents);
    removedComponents.Clear();
    // Taken off before the hooks run, since these may queue further components and raise the
    // number themselves.
    pendingDestroyWork -= removed.Count();
    const bool skipUnawoken = EditorState::IsEditing();
    for (const stde::shared_ptr<Component>& c : removed)
    {
        IPreDestroyHandler* h = dynamic_cast<IPreDestroyHandler*>(c.get());
        if (h == nullptr)
            continue;
        if (Behavior* b = dynamic_cast<Behavior*>(c.get()); skipUnawoken && b != nullptr && AwaitsAwake(*b))
            continue;
        h->OnPreDestroy();
    }
}

bool GameObject::DestroyWorkPending() const
{
    if (destroyedChildren.Count() != 0 || removedComponents.Count() != 0 || (destroyed && !preDestroyDone))
        return true;
    // Each child once: childrenIteration, then the entries of children it does not hold. Most
    // frames the two lists hold the same entries, and the second walk is skipped.
    for (const stde::shared_ptr<GameObject>& child : childrenIteration)
        if (child->DestroyWorkPending())
            return true;
    // Equal means the same entries in the same order. A, B against B, A counts as different and
    // costs the second walk, which then finds both already visited.
    bool same = children.Count() == childrenIteration.Count();
    for (uint64_t i = 0; same && i < children.Count(); i++)
        same = children[i] == childrenIteration[i];
    if (same)
        return false;
    HashSet<stde::shared_ptr<GameObject>> visited;
    for (const stde::shared_ptr<GameObject>& child : childrenIteration)
        visited.Add(child);
    for (const stde::shared_ptr<GameObject>& child : children)
        if (!visited.Contains(child) && child->DestroyWorkPending())
            return true;
    return false;
}

// force says that the object is going for certain: the search for work is skipped, and its hooks
// run even without the destroyed mark. Without force, a subtree with nothing pending is left at
// once.
void GameObject::ProcessDestroy(const bool& force)
{
    if (!force && !DestroyWorkPending())
        return;
    const HashSet<stde::shared_ptr<GameObject>> pending = std::move(destroyedChildren);
    destroyedChildren.Clear();
    pendingDestroyWork -= pending.Count();
    // These children were unlinked before they reached the iteration copy, so this set is the way
    // to find them. They go first, and forced.
    for (const stde::shared_ptr<GameObject>& g : pending)
        g->ProcessDestroy(true);
    // Gathered before the hooks below run, so a child that one of them links or unlinks does not
    // change whom this call visits.
    const HashSet<stde::shared_ptr<GameObject>> kids = CollectChildren();
    RunRemovedPreDestroy();
    // An object that was not awakened runs no pre-destroy hooks of its own, but its children may
    // still have work, so the visit goes on without force.
    if (!awakened)
    {
        for (const stde::shared_ptr<GameObject>& child : kids)
            child->ProcessDestroy(false);
        return;
    }
    // Passed on as the children's force, so a whole subtree goes with its top. If P is destroyed
    // and has a child C, the hooks of P run first, then C is processed with force true.
    // preDestroyDone keeps an object reached twice from running its hooks again.
    const bool run = force || destroyed;
    if (run && !preDestroyDone)
        RunPreDestroy(false);
    for (const stde::shared_ptr<GameObject>& child : kids)
        child->ProcessDestroy(run);
}

// Runs the pre-destroy hooks of the whole subtree at once, whether or not anything is marked
// destroyed, and unlinks nothing. An object that has run them is passed over, but its children are
// still visited.
void GameObject::DestroyNow()
{
    // Copied and not emptied, so the entries stay counted in pendingDestroyWork until
    // ProcessDestroy or the destructor takes them off.
    const HashSet<stde::shared_ptr<GameObject>> pending = destroyedChildren;
    for (const stde::shared_ptr<GameObject>& g : pending)
        g->DestroyNow();
    const HashSet<stde::shared_ptr<GameObject>> kids = CollectChildren();
    RunRemovedPreDestroy();
    // While editing, behaviours still waiting for their Awake are left out; otherwise they get the
    // hook as well.
    if (awakened && !preDestroyDone)
        RunPreDestroy(EditorState::IsEditing());
    for (const stde::shared_ptr<GameObject>& child : kids)
        child->DestroyNow();
}
} // namespace OrvelEngine
