/*
 * Apply multiplies the target's Damage and Speed and records the same factors in appliedDamage and
 * appliedSpeed; Update runs the timer down and then divides by those products. Because no old
 * values are saved, other changes made to the two stats during the boost survive its end.
 */
#include "game/scripts/enemies/BuffModifier.h"

#include <cmath>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/flow/GameManager.h"

BuffModifier::BuffModifier(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void BuffModifier::Awake()
{
    Buffed = false;
    BuffTimer = 0.0f;
}

void BuffModifier::Start()
{
    AI_Base* enemy = gameObject->GetComponent<AI_Base>();
    Target = enemy != nullptr ? enemy->observer_from_this<AI_Base>() : stde::observer_ptr<AI_Base>();
}

float BuffModifier::Usable(float factor, const char* name)
{
    // The magnitude is tested, so a negative factor passes through unchanged.
    if (std::fabs(factor) >= 1e-6f)
        return factor;
    OrvelEngine::Debug::LogWarning(String("BuffModifier: ") + name + " is 0; the boost leaves it out");
    return 1.0f;
}

void BuffModifier::Apply()
{
    // Start does nothing but look the target up, so it can be repeated here when a boost is
    // granted before the script has started.
    if (Target.expired())
        Start();
    // Only a fresh boost resets the products. With damageBuff 2 granted twice, Damage 10 becomes
    // 20, then 40, and appliedDamage 4 brings it back to 10.
    if (!Buffed)
    {
        appliedDamage = 1.0f;
        appliedSpeed = 1.0f;
    }
    Buffed = true;
    BuffTimer = BuffDuration;
    const float damage = Usable(damageBuff, "damageBuff");
    const float speed = Usable(speedBuff, "speedBuff");
    appliedDamage *= damage;
    appliedSpeed *= speed;
    if (!Target.expired())
    {
        Target->Damage *= damage;
        Target->Speed *= speed;
    }
}

void BuffModifier::Update()
{
    if (GameManager::IsPaused())
        return;
    if (BuffTimer > 1e-6f)
    {
        BuffTimer -= OrvelEngine::Time::GetDeltaTime();
        return;
    }
    if (!Buffed)
        return;
    if (!Target.expired())
    {
        Target->Damage /= appliedDamage;
        Target->Speed /= appliedSpeed;
    }
    appliedDamage = 1.0f;
    appliedSpeed = 1.0f;
    Buffed = false;
}

stde::shared_ptr<OrvelEngine::Component> BuffModifier::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<BuffModifier> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (copy)
    {
        // The products travel with Buffed because the copy's own Update divides by them. Target is
        // not copied; Start finds the one on the new owner.
        copy->Buffed = Buffed;
        copy->BuffTimer = BuffTimer;
        copy->appliedDamage = appliedDamage;
        copy->appliedSpeed = appliedSpeed;
    }
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<BuffModifier>("BuffModifier", GameScriptPools::BuffModifier)
        .property("BuffDuration", &BuffModifier::BuffDuration)
        .property("damageBuff", &BuffModifier::damageBuff)
        .property("speedBuff", &BuffModifier::speedBuff);
}
