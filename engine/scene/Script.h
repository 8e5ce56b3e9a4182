#pragma once
#include "core/List.h"
#include "core/Listener.h"
#include "core/SharedPtr.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
// The base of every game behaviour. It turns the handler interfaces into overridable hooks (Update
// every frame, FixedUpdate every fixed step) and receives its game object's four contact events from
// construction on, enabled or not, started or not.
//
// It also runs coroutines. After each Update the script polls every waiting coroutine once, in start
// order; a finished one runs its body and leaves the list, and its follow-up (if any) is appended
// after the waiting ones, to be polled from the next update on. A script that is not updated
// (disabled, not started, inactive or destroyed) polls nothing, so its waits do not advance.
class Script : public Behavior, public IUpdateHandler, public IFixedUpdateHandler, public IApplicationPauseHandler
{
    RTTR_ENABLE(Behavior)

public:
    using ContactListener = Listener<GameObject&, Script>;

    explicit Script(GameObject* owner);
    ~Script() override = default;

    virtual void Update();
    virtual void FixedUpdate();
    // The owner touched other: a contact with a solid collider, or entering, staying in and leaving
    // a trigger.
    virtual void OnColliderEnter(GameObject& other);
    virtual void OnTriggerEnter(GameObject& other);
    virtual void OnTriggerStay(GameObject& other);
    virtual void OnTriggerExit(GameObject& other);

    // Appends a coroutine that runs body once wait is done. Started from Update it is polled in the
    // same update; started anywhere else (a body included) it is first polled at the next update.
    // The observer tells whether the coroutine still exists; nothing stops one early.
    stde::observer_ptr<Coroutine> StartCoroutine(const stde::shared_ptr<YieldInstruction>& wait,
                                                 const Coroutine::Body& body);

    // Update, then one poll of every coroutine.
    void OnUpdate() override;
    // FixedUpdate and nothing else.
    void OnFixedUpdate() override;
    void OnApplicationPause(bool paused) override;

    // The running coroutines, in start order; the script owns them, so pending bodies die with it.
    System::Collections::Generic::List<stde::shared_ptr<Coroutine>> coroutines;
    // Owned here; the owner's events hold observers, so the subscriptions end with the script.
    stde::shared_ptr<ContactListener> colliderEnterListener;
    stde::shared_ptr<ContactListener> triggerEnterListener;
    stde::shared_ptr<ContactListener> triggerStayListener;
    stde::shared_ptr<ContactListener> triggerExitListener;

private:
    // While the coroutines are polled, coroutines is out of reach and new ones wait here; the poll
    // appends them after the follow-ups. Empty outside a poll.
    System::Collections::Generic::List<stde::shared_ptr<Coroutine>> startedDuringPoll;
    bool polling; // the coroutines are being polled
};
} // namespace OrvelEngine
