/*
 * Flies a bullet along a list of targets by steering its body anew in each running frame. Update
 * either moves on from a lost target, strikes one within reach, or sets the velocity toward it;
 * NextTarget shortens Chain and ends the bullet when the list is empty. Target has to be Chain's
 * first entry before the first Update, since an empty Target makes NextTarget drop that entry
 * without a strike.
 */
#include "game/scripts/combat/AmpereBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"

AmpereBullet::AmpereBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void AmpereBullet::Update()
{
    if (gameObject->destroyed || GameManager::IsPaused())
        return;
    if (Target.expired() || Target->destroyed)
    {
        NextTarget();
        return;
    }
    const OrvelEngine::Vector2 own = transform()->position();
    const OrvelEngine::Vector2 goal = Target->transform()->position();
    if ((own - goal).magnitude() < 10.0f)
    {
        if (Health* health = Target->GetComponent<Health>())
            health->TakeDamage(Damage, false);
        CountDamageDealt();
        // Spawns the impact effect at each strike, although the bullet itself may fly on.
        OnBulletEnd();
        NextTarget();
        return;
    }
    if (auto* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>())
        body->SetVelocity((goal - own).normalized() * Speed);
}

void AmpereBullet::OnColliderEnter(OrvelEngine::GameObject&)
{
}

void AmpereBullet::OnTriggerEnter(OrvelEngine::GameObject&)
{
}

void AmpereBullet::NextTarget()
{
    // The entry is copied into a temporary first, so Remove is not handed a reference into the
    // list it is changing.
    if (Chain.Count() > 0)
        Chain.Remove(stde::observer_ptr<OrvelEngine::GameObject>(Chain[0]));
    if (Chain.Count() == 0)
    {
        Target.reset();
        gameObject->Destroy();
        return;
    }
    Target = Chain[0];
}

stde::shared_ptr<OrvelEngine::Component> AmpereBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<AmpereBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // DamageMax is not a registered property, so it is carried over separately.
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<AmpereBullet>("AmpereBullet", GameScriptPools::AmpereBullet);
}
