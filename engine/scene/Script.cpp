/*
 * Forwards frame, fixed-step and contact calls to hooks whose default bodies are empty, and
 * advances coroutines after each Update. OnUpdate empties the coroutines list, puts the waiting
 * ones back, then adds the follow-ups and whatever StartCoroutine set aside in startedDuringPoll.
 * The polling flag tells StartCoroutine which of the two lists to use.
 */
#include "engine/scene/Script.h"

#include <rttr/registration>

#include "engine/scene/GameObject.h"

namespace OrvelEngine
{
using System::Collections::Generic::List;

// The listeners hold pointers to virtual members, so a contact reaches the derived class's
// override. The owner must not be null.
Script::Script(GameObject* owner)
    : Behavior(owner),
      coroutines(),
      colliderEnterListener(new ContactListener(&Script::OnColliderEnter, this)),
      triggerEnterListener(new ContactListener(&Script::OnTriggerEnter, this)),
      triggerStayListener(new ContactListener(&Script::OnTriggerStay, this)),
      triggerExitListener(new ContactListener(&Script::OnTriggerExit, this)),
      startedDuringPoll(),
      polling(false)
{
    owner->onColliderEnter().Subscribe(colliderEnterListener);
    owner->onTriggerEnter().Subscribe(triggerEnterListener);
    owner->onTriggerStay().Subscribe(triggerStayListener);
    owner->onTriggerExit().Subscribe(triggerExitListener);
}

void Script::Update()
{
}

void Script::FixedUpdate()
{
}

void Script::OnColliderEnter(GameObject&)
{
}

void Script::OnTriggerEnter(GameObject&)
{
}

void Script::OnTriggerStay(GameObject&)
{
}

void Script::OnTriggerExit(GameObject&)
{
}

stde::observer_ptr<Coroutine> Script::StartCoroutine(const stde::shared_ptr<YieldInstruction>& wait,
                                                     const Coroutine::Body& body)
{
    stde::shared_ptr<Coroutine> coroutine(new Coroutine(wait, body));
    if (polling)
        startedDuringPoll.Add(coroutine);
    else
        coroutines.Add(coroutine);
    return stde::observer_ptr<Coroutine>(coroutine);
}

void Script::OnUpdate()
{
    Update();
    if (coroutines.Count() == 0)
        return;
    polling = true;
    // Moved out so that a body can start coroutines without disturbing the loop; Clear then puts
    // the moved-from list in a known state. This list also keeps each finished coroutine alive
    // until OnUpdate returns.
    const List<stde::shared_ptr<Coroutine>> polled = std::move(coroutines);
    coroutines.Clear();
    List<stde::shared_ptr<Coroutine>> followUps;
    for (const stde::shared_ptr<Coroutine>& coroutine : polled)
    {
        // A coroutine without a wait has nothing to wait for.
        if (coroutine->wait && !coroutine->wait->IsDone())
        {
            coroutines.Add(coroutine);
            continue;
        }
        if (stde::shared_ptr<Coroutine> next = coroutine->Invoke())
            followUps.Add(next);
    }
    polling = false;
    // With A, B and C listed, and B done, starting E and returning D, the list ends as A, C, D, E.
    for (const stde::shared_ptr<Coroutine>& next : followUps)
        coroutines.Add(next);
    // A body that started a coroutine and also returned it as its follow-up lists it once.
    for (const stde::shared_ptr<Coroutine>& started : startedDuringPoll)
    {
        bool listed = false;
        for (const stde::shared_ptr<Coroutine>& next : followUps)
            listed = listed || next == started;
        if (!listed)
            coroutines.Add(started);
    }
    startedDuringPoll.Clear();
}

void Script::OnFixedUpdate()
{
    FixedUpdate();
}

void Script::OnApplicationPause(bool)
{
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::Script>("Script");
}
