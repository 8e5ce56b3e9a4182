/*
 * A gun that must be charged before it fires, with ChargeTimer counting down from ChargeDuration
 * to 0. UpdateFiring runs the countdown and picks the muzzle animation, Fire shoots once the timer
 * is at 0, and Update turns the JustFired flag into a slow on the player. A shot leaves the timer
 * at 0, so holding on keeps firing; release, holster and dash refill it.
 */
#include "game/scripts/player/DivinePunishment.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/player/Player.h"

DivinePunishment::DivinePunishment(OrvelEngine::GameObject* owner) : Weapon(owner)
{
}

void DivinePunishment::Awake()
{
    Weapon::Awake();
    JustFired = false;
    Slowed = false;
    FlareImage.reset();
    if (!MuzzleFlareAnimator.expired())
        if (auto* image = MuzzleFlareAnimator->gameObject->GetComponent<OrvelEngine::UI::Image>())
            FlareImage = image->observer_from_this<OrvelEngine::UI::Image>();
    ShakeTarget = CameraShake::OnMainCamera();
}

void DivinePunishment::Start()
{
    Weapon::Start();
    ChargeTimer = ChargeDuration;
    if (MuzzleFlareAnimator.expired())
        return;
    MuzzleFlareAnimator->Play(String("ChargeUp"));
    const stde::shared_ptr<OrvelEngine::AnimationClip>& clip = MuzzleFlareAnimator->GetCurrentClip();
    // "ChargeUp" is played first so that the current clip is the charge clip. A 2 s clip with a
    // ChargeDuration of 4 gives a speed of 0.5; no clip gives 0. ChargeDuration is the divisor and
    // has to be above zero.
    ChargeSpeed = (clip ? clip->duration : 0.0f) / ChargeDuration;
}

void DivinePunishment::Update()
{
    Weapon::Update();
    if (Player::instance.expired())
        return;
    Player& player = *Player::instance;
    // The flag lasts for one update: the first pass after a shot slows the player, and the first
    // pass without a new shot lifts the slow.
    if (JustFired)
    {
        JustFired = false;
        if (!Slowed)
        {
            Slowed = true;
            player.SpeedMultiplier = SlowFactor;
        }
    }
    else if (Slowed)
    {
        Slowed = false;
        // For a nonzero SlowFactor this comes to 1 (0.5 gives 2 * 0.5), so the multiplier is set
        // outright, not put back to an earlier value.
        player.SpeedMultiplier = 1.0f / SlowFactor * SlowFactor;
    }
    if (player.MoveState == Player::Dashing)
        ChargeTimer = ChargeDuration;
}

void DivinePunishment::Fire()
{
    if (!ShotDue() || ChargeTimer >= 0.000001f)
        return;
    CameraShake::ShakeIfAlive(ShakeTarget, OrvelEngine::Time::GetDeltaTime(), 10.0f);
    if (!MuzzleFlareAnimator.expired())
    {
        MuzzleFlareAnimator->Play(String("Firing"));
        // Charging leaves ChargeSpeed on the animator, and a release may leave a negative speed.
        MuzzleFlareAnimator->SetSpeed(1.0f);
    }
    StandardShot(true, false);
    JustFired = true;
}

void DivinePunishment::UpdateFiring()
{
    // The countdown lies behind this check, so charging depends on the muzzle animator.
    if (MuzzleFlareAnimator.expired())
        return;
    OrvelEngine::Animator& animator = *MuzzleFlareAnimator;
    if (!animator.IsPlaying())
        animator.SetEnabled(false);
    if (OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::MouseLeft))
    {
        // Once charged, leave before SetSpeed, which would replace the speed Fire gave the firing
        // animation.
        if (ChargeTimer <= 0.000001f)
            return;
        ChargeTimer -= OrvelEngine::Time::GetDeltaTime();
        if (ChargeTimer < 0.000001f)
            ChargeTimer = 0.0f;
        animator.SetSpeed(ChargeSpeed);
        if (!animator.IsPlaying())
        {
            animator.Play(String("ChargeUp"));
            SetFlare(true);
        }
        return;
    }
    ChargeTimer = ChargeDuration;
    const String layer = animator.GetCurrentLayerName();
    if (layer == "Firing")
    {
        animator.Play(String("ChargeDown"));
        SetFlare(true);
    }
    else if (layer != "ChargeDown")
    {
        // An interrupted charge rewinds at half pace: a ChargeSpeed of 0.5 becomes -0.25. A
        // running "ChargeDown" is left alone.
        animator.SetSpeed(-(ChargeSpeed * 0.5f));
    }
}

void DivinePunishment::OnHolster()
{
    if (!FlareImage.expired())
        FlareImage->SetEnabled(false);
    if (!MuzzleFlareAnimator.expired())
        MuzzleFlareAnimator->Play(String("ChargeUp"));
    ChargeTimer = ChargeDuration;
}

void DivinePunishment::SetFlare(bool on)
{
    if (!MuzzleFlareAnimator.expired())
        MuzzleFlareAnimator->SetEnabled(on);
    if (!FlareImage.expired())
        FlareImage->SetEnabled(on);
}

stde::shared_ptr<OrvelEngine::Component> DivinePunishment::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<DivinePunishment> copy = CloneGun<DivinePunishment>(newOwner);
    if (!copy)
        return copy;
    // The timer is not among the registered properties, so it is carried over by hand.
    copy->ChargeTimer = ChargeTimer;
    return copy;
}

RTTR_REGISTRATION
{
    RegisterGameScript<DivinePunishment>("DivinePunishment", GameScriptPools::DivinePunishment)
        .property("SlowFactor", &DivinePunishment::SlowFactor)
        .property("ChargeDuration", &DivinePunishment::ChargeDuration);
}
