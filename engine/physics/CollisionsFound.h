#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"

namespace OrvelEngine
{
class GameObject;

// The contacts one physics step found, kept until the step's end and fired then, so that no handler
// runs while physics iterates. Entries are always appended in pairs, (A, B) then (B, A), so both sides
// hear of every contact, A first.
class CollisionsFound
{
public:
    // One entry of each list: the game object whose event fires, and the object it touched.
    struct Entry
    {
        stde::observer_ptr<GameObject> receiver; // skipped when it has died before the dispatch
        GameObject* other;                       // passed as recorded; alive until the destroy pass
    };
    struct OnColliderEnterEvents : Entry
    {
    };
    struct OnTriggerEnterEvents : Entry
    {
    };
    struct OnTriggerStayEvents : Entry
    {
    };
    struct OnTriggerExitEvents : Entry
    {
    };

    // The pair (a, b), (b, a) to the matching list.
    void AddColliderEnter(GameObject& a, GameObject& b);
    void AddTriggerEnter(GameObject& a, GameObject& b);
    void AddTriggerStay(GameObject& a, GameObject& b);
    void AddTriggerExit(GameObject& a, GameObject& b);

    // Fires the lists in the order collider enter, trigger enter, trigger stay, trigger exit, each in
    // append order, on the receivers still alive. The entries a handler appends during the dispatch
    // wait for nobody: each list's range is fixed when its loop starts.
    void Dispatch();

    System::Collections::Generic::List<OnColliderEnterEvents> colliderEnter;
    System::Collections::Generic::List<OnTriggerEnterEvents> triggerEnter;
    System::Collections::Generic::List<OnTriggerStayEvents> triggerStay;
    System::Collections::Generic::List<OnTriggerExitEvents> triggerExit;
};
} // namespace OrvelEngine
