/*
 * Gives components an enabled state and lifecycle callbacks that do nothing until overridden. The
 * owner's onAwake event leads to the first OnEnable, and SetEnabled reports later changes.
 */
#include "engine/scene/Behavior.h"

#include <rttr/registration>

#include "engine/scene/GameObject.h"

namespace OrvelEngine
{
Behavior::Behavior(GameObject* owner)
    : Component(owner), awakeListener(), enabled(true), started(false), enableDeliveredByAwake(false)
{
    awakeListener = stde::shared_ptr<Listener<void, Behavior>>(new Listener<void, Behavior>(&Behavior::Awake, this));
    owner->onAwake->Subscribe(awakeListener);
}

void Behavior::OnDestroy()
{
}

void Behavior::OnDisable()
{
}

void Behavior::OnEnable()
{
}

void Behavior::Awake()
{
    if (!enabled)
        return;
    enableDeliveredByAwake = true;
    OnEnable();
}

void Behavior::Start()
{
}

bool& Behavior::IsEnabled()
{
    return enabled;
}

void Behavior::SetEnabled(const bool& value)
{
    if (value == enabled)
        return;
    // Stored before the activity check, so a change made on an inactive object is kept although no
    // callback runs.
    enabled = value;
    if (!gameObject->activeInHierarchy())
        return;
    if (value)
        OnEnable();
    else
        OnDisable();
}

uint64_t Behavior::startsSoFar = 0;

void Behavior::TryStart()
{
    if (started)
        return;
    // Set before Start, so a nested TryStart from inside it returns at once.
    started = true;
    ++startsSoFar;
    Start();
}

void Behavior::CopyStateTo(Behavior& clone) const
{
    clone.started = false;
    clone.enabled = enabled;
}

void Behavior::OnPreDestroy()
{
    OnDestroy();
    // Called whatever enabled holds, so an override may run on a behavior already disabled.
    OnDisable();
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::Behavior>("Behavior").property("isEnabled", &OrvelEngine::Behavior::enabled);
}
