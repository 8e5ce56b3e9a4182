/*
 * Steers a pellet by replacing its body's velocity at intervals, using two vectors fixed at Start.
 * Because each switch builds the velocity from those vectors and not from the current one, the
 * sideways parts do not accumulate. Trigger contacts are handled apart from the zigzag and read
 * the velocity of the moment.
 */
#include "game/scripts/combat/DeafshotBullet.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/flow/GameManager.h"

DeafshotBullet::DeafshotBullet(OrvelEngine::GameObject* owner) : Bullet(owner)
{
}

void DeafshotBullet::Start()
{
    Bullet::Start();
    SideToggle = OrvelEngine::Random::Bool();
    OrvelEngine::Rigidbody2D* body = gameObject->GetComponent<OrvelEngine::Rigidbody2D>();
    // Without a body, Body stays empty: the clock in Update still runs, but there is nothing to
    // steer.
    if (body == nullptr)
        return;
    Body = body->observer_from_this<OrvelEngine::Rigidbody2D>();
    // The body must already have its firing velocity here, since the whole zigzag is built on this
    // one reading.
    ForwardVelocity = body->GetVelocity();
    // Turns the flight by a quarter: a velocity of (10, 0) with sideSpeed 3 gives (0, -3), so the
    // pellet alternates between (10, -3) and (10, 3). Until the first switch it keeps the velocity
    // it was fired with.
    SideVelocity = OrvelEngine::Vector2(ForwardVelocity.y, -ForwardVelocity.x).normalized() * sideSpeed;
}

void DeafshotBullet::Update()
{
    if (GameManager::IsPaused())
        return;
    // The rest of the frame still runs on a pellet marked for destruction.
    if (OrvelEngine::Physics::instance != nullptr && !OrvelEngine::Physics::GetGrid().Contains(gameObject))
        gameObject->Destroy();
    SwitchTimer += OrvelEngine::Time::GetDeltaTime();
    if (SwitchTimer <= switchInterval)
        return;
    // The overshoot is dropped, not carried over: with an interval of 0.1 and frames of 0.04
    // seconds, a switch comes every 0.12 seconds.
    SwitchTimer = 0.0f;
    const bool wasToggled = SideToggle;
    SideToggle = !SideToggle;
    if (!Body.expired())
        Body->SetVelocity(wasToggled ? ForwardVelocity - SideVelocity : ForwardVelocity + SideVelocity);
}

void DeafshotBullet::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (GameManager::IsPaused())
        return;
    if (other.HasTag("enemy"))
    {
        if (AI_Base* enemy = other.GetComponent<AI_Base>())
        {
            // The push follows the flight: it comes from a point behind the pellet.
            const OrvelEngine::Vector2 flight = Body.expired() ? OrvelEngine::Vector2() : Body->GetVelocity();
            // A pellet at (100, 50) flying along (1, 0) with knockBackSpeed 20 reports the hit
            // from (80, 50).
            enemy->TakeHit(transform()->position() - flight.normalized() * knockBackSpeed);
        }
    }
    // Only a hit on the player destroys the pellet here; after an enemy it flies on.
    if (CanHitPlayer && IsPlayer(other))
    {
        DamagePlayer(other);
        gameObject->Destroy();
    }
}

stde::shared_ptr<OrvelEngine::Component> DeafshotBullet::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DeafshotBullet> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // Adds the bullet state that the registered properties leave out. The flight vectors need no
    // copying, as the copy's Start reads them from its own body.
    CopyBulletStateTo(*copy);
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<DeafshotBullet>("DeafshotBullet", GameScriptPools::DeafshotBullet)
        .property("switchInterval", &DeafshotBullet::switchInterval)
        .property("sideSpeed", &DeafshotBullet::sideSpeed)
        .property("knockBackSpeed", &DeafshotBullet::knockBackSpeed);
}
