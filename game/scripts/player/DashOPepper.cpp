/*
 * A charge-then-spray gun built on Weapon: Fire spends its first calls filling ChargeTimer and
 * shoots once the timer has passed ChargeTime. Update empties the timer on every frame without the
 * button, so one release costs the whole charge. Both drive the body animation through PlayBody,
 * and UpdateFiring switches the muzzle flare off until the same timer is full.
 */
#include "game/scripts/player/DashOPepper.h"

#include <rttr/registration>

#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"

DashOPepper::DashOPepper(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void DashOPepper::Start()
{
    Weapon::Start();
    BodyAnimator.reset();
    if (OrvelEngine::Transform* body = transform()->Find("Body"))
        if (auto* animator = body->gameObject->GetComponent<OrvelEngine::Animator>())
            BodyAnimator = animator->observer_from_this<OrvelEngine::Animator>();
}

void DashOPepper::Update()
{
    Weapon::Update();
    if (OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::MouseLeft))
        return;
    PlayBody("ChargeDown");
    ChargeTimer = 0.0f;
}

void DashOPepper::Fire()
{
    // With ChargeTime 1 and frames of 0.25 s, five calls raise the timer from 0 to 1.25, since
    // exactly 1 still counts as charging; the sixth can shoot.
    if (ChargeTimer <= ChargeTime)
    {
        PlayBody("ChargeUp");
        ChargeTimer += OrvelEngine::Time::GetDeltaTime();
        return;
    }
    if (!ShotDue())
        return;
    // A body still in "ChargeDown" is left to it. Other layers get "Firing" anew with each shot,
    // because this bypasses the check in PlayBody.
    if (!BodyAnimator.expired() && BodyAnimator->GetCurrentLayerName() != "ChargeDown")
        BodyAnimator->Play(String("Firing"));
    const float speed = OrvelEngine::Random::Range(MinSpeed, MaxSpeed);
    // A Spread of 5 turns the shot by -5 to 5 degrees from the aim.
    const float angle = OrvelEngine::Random::Range(-Spread, Spread);
    if (Bullet* bullet = ShootBullet())
        if (auto* body = bullet->gameObject->GetComponent<OrvelEngine::Rigidbody2D>())
            body->SetVelocity(OrvelEngine::Matrix3x3::CreateRotation(angle).MultiplyVector(
                GetAimDirection(bullet->transform()->position()) * speed));
    FinishShot(true, false);
}

void DashOPepper::UpdateFiring()
{
    if (ChargeTime <= ChargeTimer)
    {
        Weapon::UpdateFiring();
        return;
    }
    if (!MuzzleFlareAnimator.expired())
        MuzzleFlareAnimator->SetEnabled(false);
    if (!MuzzleFlareImage.expired())
        MuzzleFlareImage->SetEnabled(false);
}

void DashOPepper::OnHolster()
{
    ChargeTimer = 0.0f;
}

void DashOPepper::PlayBody(const char* layer)
{
    // Update asks for "ChargeDown" on every idle frame; the comparison keeps those calls from
    // issuing Play again.
    if (!BodyAnimator.expired() && BodyAnimator->GetCurrentLayerName() != layer)
        BodyAnimator->Play(String(layer));
}

stde::shared_ptr<OrvelEngine::Component> DashOPepper::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<DashOPepper>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<DashOPepper>("DashOPepper", GameScriptPools::DashOPepper)
        .property("MinSpeed", &DashOPepper::MinSpeed)
        .property("MaxSpeed", &DashOPepper::MaxSpeed)
        .property("Spread", &DashOPepper::Spread);
}
