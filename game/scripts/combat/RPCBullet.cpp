/*
 * Moves the saw and turns trigger contacts into repeated hits. The trigger handlers deal the
 * damage and leave two marks for Update: Grinding, which slows the next frame and shakes the
 * camera, and HitCooldown, which Update counts down and enter and stay test before hitting. One
 * cooldown serves all targets, so a second enemy met within the second waits for a stay contact.
 */
#include "game/scripts/combat/RPCBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"

RPCBullet::RPCBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void RPCBullet::Awake()
{
    Reflected = false;
    Grinding = false;
    HitCooldown = 0.0f;
}

void RPCBullet::Start()
{
    Bullet::Start();
    ShakeTarget = CameraShake::OnMainCamera();
}

void RPCBullet::Update()
{
    // A pause stops the cooldown too, since the return comes before it is counted down.
    if (GameManager::IsPaused() || OrvelEngine::Physics::instance == nullptr)
        return;
    if (!OrvelEngine::Physics::GetGrid().Contains(gameObject))
    {
        gameObject->Destroy();
        return;
    }
    const float dt = OrvelEngine::Time::GetDeltaTime();
    if (HitCooldown > 0.000001f)
        HitCooldown -= dt;
    auto* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>();
    if (body == nullptr)
        return;
    // Normalizing first keeps the slowdown from compounding. With Speed 20 and SlowFactor 0.5, the
    // saw moves at 10 on every grinding frame and is back at 20 on the first frame without
    // contact.
    const OrvelEngine::Vector2 heading = body->GetVelocity().normalized();
    if (Grinding)
    {
        // The mark lasts for one update; a stay contact has to set it again to keep the saw slow.
        Grinding = false;
        CameraShake::ShakeIfAlive(ShakeTarget, dt, 10.0f);
        body->SetVelocity(heading * Speed * SlowFactor);
        return;
    }
    body->SetVelocity(heading * Speed);
}

void RPCBullet::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (other.tags().Count() == 0 || HitCooldown > 0.000001f)
        return;
    if (other.tags().Contains("wall"))
    {
        gameObject->Destroy();
        return;
    }
    if (other.tags().Contains("destructible"))
        return;
    if (IsEnemy(other))
    {
        Grinding = true;
        OnBulletEnd();
        DamageEnemy(other);
        HitCooldown = 1.0f;
        return;
    }
    if (CanHitPlayer && IsPlayer(other))
    {
        GrindPlayer(other);
        Grinding = true;
        HitCooldown = 1.0f;
        OnBulletEnd();
        return;
    }
    // The velocity is left alone here: the saw may hurt the player from now on, and its rotation
    // follows the way the body already moves.
    if (other.tags().Contains("reflector"))
    {
        CanHitPlayer = true;
        if (auto* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>())
            transform()->SetLocalRotation(body->GetVelocity().ToAngle());
    }
}

void RPCBullet::OnTriggerStay(OrvelEngine::GameObject& other)
{
    if (other.tags().Count() == 0)
        return;
    const bool enemy = IsEnemy(other);
    const bool player = !enemy && CanHitPlayer && IsPlayer(other);
    // Marked before the cooldown test, so the saw stays slow and shaking between two hits as well.
    if (enemy || player)
        Grinding = true;
    if (HitCooldown > 0.000001f)
        return;
    if (enemy)
    {
        Grind(other);
        OnBulletEnd();
        HitCooldown = 1.0f;
    }
    else if (player)
    {
        GrindPlayer(other);
        HitCooldown = 1.0f;
        OnBulletEnd();
    }
}

// Leaving neither tests nor sets the cooldown. A saw that enters at 0 s and leaves at 1.5 s hits
// three times: on entry, after about 1 s, and on exit.
void RPCBullet::OnTriggerExit(OrvelEngine::GameObject& other)
{
    if (other.tags().Count() == 0)
        return;
    if (IsEnemy(other))
        Grind(other);
    else if (CanHitPlayer && IsPlayer(other))
        GrindPlayer(other);
}

bool RPCBullet::IsEnemy(OrvelEngine::GameObject& other) const
{
    return other.tags().Contains("enemy") && !EnemyBullet;
}

void RPCBullet::Grind(OrvelEngine::GameObject& other)
{
    Health* health = other.GetComponent<Health>();
    if (health == nullptr)
        return;
    health->TakeDamage(Damage, false);
    CountDamageDealt();
}

void RPCBullet::GrindPlayer(OrvelEngine::GameObject& player)
{
    CountDamageTaken();
    if (Health* health = player.GetComponent<Health>())
        health->TakeDamage(Damage, false);
}

stde::shared_ptr<OrvelEngine::Component> RPCBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<RPCBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyBulletStateTo(*copy);
    // Speed is not a registered property, so it has to be copied by hand.
    copy->Speed = Speed;
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<RPCBullet>("RPCBullet", GameScriptPools::RPCBullet)
        .property("SlowFactor", &RPCBullet::SlowFactor);
}
