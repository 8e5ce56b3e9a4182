/*
 * Runs a fragment from its spawn to its standstill. Start rolls the damage and records the spawn
 * point; Update then counts up to the moment the collider turns on and compares each position with
 * the last one. Start must run before the first Update, because the standstill test needs a valid
 * LastPosition.
 */
#include "game/scripts/combat/EquinoxFragBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/GameManager.h"

EquinoxFragBullet::EquinoxFragBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void EquinoxFragBullet::Start()
{
    Bullet::Start();
    // The roll follows the base start, so nothing the base does to Damage there can overwrite it.
    Damage = OrvelEngine::Random::Range(DamageMin, DamageMax);
    Bullet::DamageMax = DamageMax;
    // Measured from the spawn point, so the first frame's motion is the real one.
    LastPosition = transform()->position();
}

void EquinoxFragBullet::Update()
{
    // A paused fragment does not move, so without this return the standstill test below would end
    // it during a pause.
    if (gameObject->destroyed || GameManager::IsPaused())
        return;
    ColliderTimer += OrvelEngine::Time::GetDeltaTime();
    if (ColliderTimer > enableColliderAfterDuration && gameObject->collider2D != nullptr)
        gameObject->collider2D->SetEnabled(true);
    const OrvelEngine::Vector2 at = transform()->position();
    // Squared lengths spare a square root. The limit is per frame, not per second: at 60 frames
    // per second anything slower than about 0.3 units per second counts as stopped.
    if ((at - LastPosition).sqrMagnitude() < 0.005f * 0.005f)
    {
        End();
        return;
    }
    LastPosition = at;
}

stde::shared_ptr<OrvelEngine::Component> EquinoxFragBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<EquinoxFragBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<EquinoxFragBullet>("EquinoxFragBullet", GameScriptPools::EquinoxFragBullet)
        .property("enableColliderAfterDuration", &EquinoxFragBullet::enableColliderAfterDuration)
        .property("DamageMin", &EquinoxFragBullet::DamageMin)
        .property("DamageMax", &EquinoxFragBullet::DamageMax);
}
