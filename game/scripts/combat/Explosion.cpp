/*
 * Grows a circular blast and hurts the player on first contact. Start looks up the circle and the
 * camera shake, Update enlarges collider and sprite by the same ratio, and the trigger callbacks
 * deal the damage. HasHit joins enter and stay, so whichever finds the player first uses up the
 * single hit.
 */
#include "game/scripts/combat/Explosion.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/GameLookups.h"

Explosion::Explosion(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Explosion::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Explosion::Awake()
{
    Script::Awake();
    HasHit = false;
}

void Explosion::Start()
{
    // With another collider shape, or none, the cast gives null and Circle stays empty; the blast
    // then never grows, but its trigger callbacks still work.
    if (auto* circle = dynamic_cast<OrvelEngine::CircleCollider2D*>(gameObject->collider2D))
        Circle = circle->observer_from_this<OrvelEngine::CircleCollider2D>();
    ShakeTarget = CameraShake::OnMainCamera();
}

void Explosion::Update()
{
    if (Circle.expired())
        return;
    const float growth = OrvelEngine::Time::GetDeltaTime() * ExpansionRate;
    const float r = Circle->GetRadius();
    // This also keeps the division below from having a zero divisor.
    if (r <= 0.0f)
    {
        // A blast that starts as a point has no size to scale the sprite by: it starts from the growth.
        Circle->SetRadius(growth);
        return;
    }
    // Scaling by the ratio keeps sprite and collider in step: a radius of 2 growing by 0.5 gives
    // 1.25, so the sprite becomes a quarter larger.
    const float k = (r + growth) / r;
    Circle->SetRadius(r + growth);
    transform()->SetLocalScale(transform()->localScale() * k);
}

void Explosion::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (HasHit || !GameLookups::IsPlayer(other))
        return;
    CameraShake::ShakeIfAlive(ShakeTarget, 0.5f, 20.0f);
    GameLookups::HurtPlayer(Damage);
    HasHit = true;
}

void Explosion::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // Stay repeats the enter test for overlaps that are already under way; HasHit stops it from
    // hurting the player on each step.
    OnTriggerEnter(other);
}

RTTR_REGISTRATION
{
    RegisterGameScript<Explosion>("Explosion", GameScriptPools::Explosion)
        .property("ExpansionRate", &Explosion::ExpansionRate)
        .property("Damage", &Explosion::Damage);
}
