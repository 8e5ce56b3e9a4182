/*
 * Sprays bullets along an aim that swings from side to side. Update moves SweepAngle up and down
 * on every unpaused frame, fired or not, and ShootTea takes the current angle for its bullet.
 * Awake must come first, since it derives the sweep's speed and range from the registered settings
 * and finds the sound sources.
 */
#include "game/scripts/player/Teatime.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/GunShots.h"

Teatime::Teatime(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void Teatime::Awake()
{
    Weapon::Awake();
    // AngleSpeed 5 and MaxAngle 10 give a speed of 50 over a range of 40, so one sweep across
    // takes 0.8 seconds.
    SweepSpeed = AngleSpeed * 10.0f;
    SweepMaxAngle = MaxAngle * 4.0f;
    const auto sources = gameObject->GetComponents<OrvelEngine::AudioSource>();
    LoopSource = sources.Count() > 0 ? sources[0] : nullptr;
    if (IsPlayerGun())
        SpraySource = sources.Count() > 1 ? sources[1] : nullptr;
}

void Teatime::Update()
{
    if (GameManager::IsPaused())
        return;
    Weapon::Update();
    if (IsPlayerGun())
    {
        const bool held = OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::MouseLeft);
        if (SpraySource != nullptr && WasHeld && !held)
            SpraySource->Stop();
        if (SpraySource != nullptr && !WasHeld && held)
            SpraySource->Play();
        // Stored after both tests, which compare it with the new state to catch only the press and
        // the release. A release during a pause is noticed on the first update after it.
        WasHeld = held;
    }
    const float step = OrvelEngine::Time::GetDeltaTime() * SweepSpeed;
    if (SweepUp)
    {
        SweepAngle += step;
        // The direction flips after the step, so the angle may pass the limit slightly: 39.8 + 0.8
        // = 40.6 with a limit of 40, then it falls again.
        if (SweepAngle > SweepMaxAngle)
            SweepUp = false;
    }
    else
    {
        SweepAngle -= step;
        if (SweepAngle < 0.0f)
            SweepUp = true;
    }
    if (LoopSource == nullptr)
        return;
    if (gameObject->activeSelf() && !LoopSource->IsPlaying())
        LoopSource->Play();
    else if (!gameObject->activeSelf() && LoopSource->IsPlaying())
        LoopSource->Stop();
}

void Teatime::Fire()
{
    if (!ShotDue())
        return;
    if (Bullet* tea = ShootTea())
        tea->DamageMax = DamageMax;
    FinishShot(true, false);
}

void Teatime::UpdateFiring()
{
}

Bullet* Teatime::ShootTea()
{
    if (!MuzzleFlareAnimator.expired())
    {
        MuzzleFlareAnimator->Play(0);
        MuzzleFlareAnimator->SetSpeed(1.0f);
    }
    Bullet* tea = GunShots::Take<Bullet>(SpawnAtFirePoint());
    if (tea == nullptr)
        return nullptr;
    // Centres the sweep on the aim: a range of 0 to 40 becomes -20 to 20.
    const float angle = SweepAngle - SweepMaxAngle * 0.5f;
    const OrvelEngine::Vector2 aim = SprayAim(tea->transform()->position());
    GunShots::Launch(*tea, GunShots::Turn(aim * BulletSpeed * 0.2f, angle));
    tea->Damage = Damage;
    return tea;
}

OrvelEngine::Vector2 Teatime::SprayAim(const OrvelEngine::Vector2& from)
{
    return GetAimDirection(from);
}

bool Teatime::IsPlayerGun() const
{
    return true;
}

stde::shared_ptr<OrvelEngine::Component> Teatime::Clone(OrvelEngine::GameObject& newOwner)
{
    return stde::shared_ptr<OrvelEngine::Component>(CloneGun<Teatime>(newOwner));
}

RTTR_REGISTRATION
{
    RegisterGameScript<Teatime>("Teatime", GameScriptPools::Teatime)
        .property("MaxAngle", &Teatime::MaxAngle)
        .property("AngleSpeed", &Teatime::AngleSpeed);
}
