/*
 * Adds up frame time in Update until it passes the delay, then sets the active state of one game
 * object looked up by name. elapsed serves both as the counter and as the mark that the action is
 * done.
 */
#include "game/menus/SetActiveAfterSeconds.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

SetActiveAfterSeconds::SetActiveAfterSeconds(OrvelEngine::GameObject* owner) : Script(owner), elapsed(0.0f), seconds(0.0f), setIsActive(true), unscaledTime(false)
{
}

stde::shared_ptr<OrvelEngine::Component> SetActiveAfterSeconds::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void SetActiveAfterSeconds::Awake()
{
}

void SetActiveAfterSeconds::Update()
{
    // Past the delay, the work is over; putting elapsed back to 0 would arm the script again.
    if (elapsed > seconds)
        return;
    elapsed += unscaledTime ? OrvelEngine::Time::GetUnscaledDeltaTime() : OrvelEngine::Time::GetDeltaTime();
    // The comparison is strict: with seconds at 0, a frame of length 0 does not fire, and the
    // first longer one does.
    if (!(elapsed > seconds))
        return;
    // The lookup waits until this moment, so a target created during the delay can still be found.
    if (OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target))
        found->SetActive(setIsActive);
}

RTTR_REGISTRATION
{
    RegisterGameScript<SetActiveAfterSeconds>("SetActiveAfterSeconds", 255)
        .property("seconds", &SetActiveAfterSeconds::seconds)
        .property("setIsActive", &SetActiveAfterSeconds::setIsActive)
        .property("target", &SetActiveAfterSeconds::target)
        .property("unscaledTime", &SetActiveAfterSeconds::unscaledTime);
}
