#pragma once
#include <rapidjson/document.h>

#include "core/HashSet.h"
#include "core/List.h"
#include "core/Object.h"
#include "core/SharedPtr.h"
#include "core/String.h"

namespace OrvelEngine
{
class Behavior;
class GameObject;
class IDrawHandler;
class IFixedUpdateHandler;
class IUpdateHandler;
class Transform;

// The abstract base of everything that can be attached to a game object. A component is made by the
// pooled creation of its class and owned by its game object's component lists; everyone else holds
// a raw pointer or an observer. Components are deleted through their ISerializable part, since
// System::Object has no virtual destructor.
class Component : public System::Object,
                  public System::ISerializable,
                  protected stde::enable_shared_from_this<System::Object>
{
    RTTR_ENABLE(System::Object)

public:
    // The owner: set by the constructor and never changed.
    explicit Component(GameObject* owner);
    // Copies the owner, the required names and the destroyed flag (the rect transform replacement).
    Component(const Component& other);
    ~Component() override = default;

    // Sets field defaults; runs right after a creation by type name, before stored fields apply.
    virtual void Reset();
    // Custom read after the reflected fields, custom write before "fields" is stored.
    virtual void OnDeserialize(const rapidjson::Value& fields);
    virtual void OnSerialize(rapidjson::Value& fields);
    // The family of which a game object holds at most one component, or null for no limit. Families
    // are compared by text.
    virtual const char* GetUniqueTypeName() const;
    // A copy from the class's pool owned by newOwner, not attached; null when the pool is exhausted.
    virtual stde::shared_ptr<Component> Clone(GameObject& newOwner) = 0;

    // The owner's transform.
    Transform* transform() const;
    // GameObject::RemoveComponent of this component on its owner: a deferred removal.
    void RemoveFromGameObject();

    // For each required type name that no component of the owner carries (by registered name), adds
    // one by that name. Names are checked against the list as it stands at each step, so components
    // added for an earlier name count.
    void AddRequiredComponents();

    // The owner's first component of dynamic type T (this one included), or null. Defined in
    // GameObject.h.
    template <class T>
    T* GetComponent() const;
    // Every component of the owner of dynamic type T, in attach order. Defined in GameObject.h.
    template <class T>
    System::Collections::Generic::List<T*> GetComponents() const;
    // The first component of type T on the ancestors of the owner, nearest first; the owner itself is
    // not searched. Defined in GameObject.h.
    template <class T>
    T* GetComponentInParent() const;

    // An owner of this component; throws "bad_weak_ptr" when no owner holds it.
    stde::shared_ptr<Component> SharedFromThis();

    // The interfaces the frame walks call, found once per component: its class never changes after
    // construction, and casting every component to each of them every frame is most of a walk's cost.
    struct Handlers
    {
        Behavior* behavior;
        IUpdateHandler* update;
        IFixedUpdateHandler* fixedUpdate;
        IDrawHandler* draw;
    };
    // Found on the first call, which must come after construction (the walks only see whole objects).
    const Handlers& GetHandlers()
    {
        if (!handlersFound)
            FindHandlers();
        return handlers;
    }

    GameObject* gameObject; // not owning; the game object whose lists hold this component
    // Registered names of the component classes that must stand beside this one (only the graphics
    // put "RectTransform" here).
    System::Collections::Generic::HashSet<String> requiredComponents;
    bool destroyed; // set when removed or when the game object is destroyed; the walks skip it

private:
    void FindHandlers();

    Handlers handlers;   // valid once handlersFound
    bool handlersFound;  // false until the first GetHandlers, in a copy too (its class is another)
};
} // namespace OrvelEngine
