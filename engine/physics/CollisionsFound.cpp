/*
 * Records contacts during a physics step and fires their events later, when Dispatch walks the
 * four lists. The add methods share one template and so do the loops that fire, so the lists
 * differ in the event they raise.
 */
#include "engine/physics/CollisionsFound.h"

#include "engine/scene/GameObject.h"

namespace OrvelEngine
{
namespace
{
template <class E>
void AddPair(System::Collections::Generic::List<E>& list, GameObject& a, GameObject& b)
{
    E first;
    first.receiver = a.observer_from_this<GameObject>();
    first.other = &b;
    list.Add(first);
    E second;
    second.receiver = b.observer_from_this<GameObject>();
    second.other = &a;
    list.Add(second);
}

template <class E>
void Fire(const System::Collections::Generic::List<E>& list, Event<GameObject&>& (GameObject::*event)())
{
    const uint64_t count = list.Count();
    for (uint64_t i = 0; i < count; ++i)
    {
        // By index and by copy: a handler may append to the list and so move its elements.
        const E entry = list[i];
        // Checked just before the call, because an earlier handler in this loop may have ended the
        // receiver.
        if (entry.receiver.expired())
            continue;
        (entry.receiver.get()->*event)().Invoke(*entry.other);
    }
}
} // namespace

void CollisionsFound::AddColliderEnter(GameObject& a, GameObject& b)
{
    AddPair(colliderEnter, a, b);
}

void CollisionsFound::AddTriggerEnter(GameObject& a, GameObject& b)
{
    AddPair(triggerEnter, a, b);
}

void CollisionsFound::AddTriggerStay(GameObject& a, GameObject& b)
{
    AddPair(triggerStay, a, b);
}

void CollisionsFound::AddTriggerExit(GameObject& a, GameObject& b)
{
    AddPair(triggerExit, a, b);
}

void CollisionsFound::Dispatch()
{
    // Each list's count is read when its own loop starts, so a trigger exit appended by a collider
    // enter handler still fires in this dispatch.
    Fire(colliderEnter, &GameObject::onColliderEnter);
    Fire(triggerEnter, &GameObject::onTriggerEnter);
    Fire(triggerStay, &GameObject::onTriggerStay);
    Fire(triggerExit, &GameObject::onTriggerExit);
}
} // namespace OrvelEngine
