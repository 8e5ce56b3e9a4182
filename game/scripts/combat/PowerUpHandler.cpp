/*
 * Runs the player's power-ups from pick-up to expiry. PickUp starts attack, defence and speed
 * boosts at once, but only stores the other three kinds until Use triggers them behind a cut-in.
 * Update waits for the cut-in, counts down the one Timer that the timed effects share, and calls
 * EndEffects to undo them together. The red ring's spiral is counted in volleys instead and can
 * outlast that reset. Update and EndEffects also write the global time scale, so the order of
 * those writes matters.
 */
#include "game/scripts/combat/PowerUpHandler.h"

#include <cmath>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/DropType.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/AnimatedVignette.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"

namespace
{
// Vignette tints, flashed anew on each Update that reaches the running effect.
const OrvelEngine::Color HeavenFlash(1.0f, 0.9f, 0.5f, 0.5f);
const OrvelEngine::Color HourglassFlash(0.3f, 0.9f, 1.0f, 0.5f);
const OrvelEngine::Color RedRingFlash(0.9f, 0.0f, 0.6f, 0.5f);

// Does nothing without a live loadout. EndEffects passes 1 to take the boost back.
void SetLoadoutAttackMultiplier(float multiplier)
{
    if (!WeaponLoadout::instance.expired())
        WeaponLoadout::instance->SetAttackMultiplier(multiplier);
}
} // namespace

PowerUpHandler::PowerUpHandler(OrvelEngine::GameObject* owner) : Script(owner)
{
}

Player* PowerUpHandler::LivePlayer()
{
    return Observers::Live(Player::instance);
}

// A non-null result implies a live player, which EndEffects relies on.
Health* PowerUpHandler::PlayerHealth()
{
    Player* player = LivePlayer();
    return player != nullptr ? player->gameObject->GetComponent<Health>() : nullptr;
}

void PowerUpHandler::ShowEffect(OrvelEngine::GameObject* effect, bool shown)
{
    if (effect != nullptr)
        effect->SetActive(shown);
}

void PowerUpHandler::PlayOnce(const stde::shared_ptr<OrvelEngine::AudioClip>& clip)
{
    if (Audio != nullptr && clip)
        Audio->PlayOneShot(clip, 1.0f);
}

// Switches the cut-in and its animator together, since Update judges by the animator whether the
// cut-in is still playing.
void PowerUpHandler::SetCutInEnabled(bool enabled)
{
    if (CutIn == nullptr)
        return;
    CutIn->SetEnabled(enabled);
    if (CutIn->animator != nullptr)
        CutIn->animator->SetEnabled(enabled);
}

void PowerUpHandler::Awake()
{
    // With no bullets per turn the spiral has no angle to step by.
    AngleStep = BulletAmount > 0 ? MathUtil::FullTurn / static_cast<float>(BulletAmount) : 0.0f;
    UseBlocked = true;
    Active = false;
    RedRingFiring = false;
    SlowTime = false;
    Flashing = false;
    VolleyCount = 0;
    Timer = 0.0f;
    Holding = false;
}

void PowerUpHandler::Start()
{
    // The speed before any boost, to which EndEffects returns the player.
    if (Player* player = LivePlayer())
        BaseSpeed = player->PlayerSpeed;
    OrvelEngine::GameObject* icon = OrvelEngine::GameObject::Find("PlayerHealthBar/PowerUpIcon");
    OrvelEngine::UI::Image* image = icon != nullptr ? icon->GetComponent<OrvelEngine::UI::Image>() : nullptr;
    Icon = image != nullptr ? image->observer_from_this<OrvelEngine::UI::Image>() : stde::observer_ptr<OrvelEngine::UI::Image>();
    OrvelEngine::GameObject* cutIn = OrvelEngine::GameObject::Find("PowerUpCutIn");
    CutIn = cutIn != nullptr ? cutIn->GetComponent<MultiSpriteAnimator>() : nullptr;
    if (CutIn != nullptr)
        CutIn->SetEnabled(false);
    HeldType = NothingHeld;
    Audio = gameObject->GetComponent<OrvelEngine::AudioSource>();
}

void PowerUpHandler::PickUp(unsigned type)
{
    OrvelEngine::Debug::Log("Picked Up Power Up. ");
    // Any pick-up lifts the block, but Use still needs Holding, so a boost alone gives it nothing
    // to trigger.
    UseBlocked = false;
    Player* player = LivePlayer();
    switch (static_cast<DropType>(type))
    {
    case DropType::ATT:
        Active = true;
        // Overwrites what was left of any running effect. As Timer is shared, a boost picked up
        // later sets the end of the earlier ones too.
        Timer = AttackDuration;
        SetLoadoutAttackMultiplier(AttackMultiplier);
        if (player != nullptr)
            ShowEffect(player->AttackUpEffect, true);
        break;
    case DropType::DEF:
        Active = true;
        Timer = DefenceDuration;
        // Clamped to the range 0 to 1, so a setting of 1.5 counts as 1, the value EndEffects
        // restores.
        if (Health* health = PlayerHealth())
            health->DamageReductionFactor = DamageReduction < 0.0f ? 0.0f : (DamageReduction > 1.0f ? 1.0f : DamageReduction);
        if (player != nullptr)
            ShowEffect(player->DefenceUpEffect, true);
        break;
    case DropType::SPD:
        Active = true;
        if (player != nullptr)
        {
            // Multiplies the current speed, so a second pick-up stacks: at a multiplier of 1.5, a
            // speed of 100 becomes 150 and then 225. EndEffects drops straight back to BaseSpeed.
            player->PlayerSpeed *= SpeedMultiplier;
            ShowEffect(player->SpeedUpEffect, true);
        }
        Timer = SpeedDuration;
        break;
    case DropType::HEAVEN:
    case DropType::REDRING:
    case DropType::HOURGLASS:
    {
        // There is one slot: a new item replaces the one held, and its icon with it.
        HeldType = static_cast<int>(type);
        const stde::shared_ptr<OrvelEngine::Sprite>& sprite =
            type == static_cast<unsigned>(DropType::HEAVEN)
                ? HeavenSprite
                : (type == static_cast<unsigned>(DropType::REDRING) ? RedRingSprite : HourglassSprite);
        if (!Icon.expired())
        {
            Icon->SetEnabled(true);
            Icon->SetSprite(sprite);
        }
        Holding = true;
        break;
    }
    default:
        break;
    }
}

void PowerUpHandler::Use()
{
    if (UseBlocked || !Holding)
        return;
    const DropType held = static_cast<DropType>(HeldType);
    // Leaves before anything is spent if the held type is not one of the three usable kinds.
    if (held != DropType::HEAVEN && held != DropType::REDRING && held != DropType::HOURGLASS)
        return;
    OrvelEngine::Debug::Log("Used Power Up. ");
    Player* player = LivePlayer();
    if (held == DropType::HEAVEN)
    {
        if (CutIn != nullptr)
            CutIn->Play("HBCutIn");
        Timer = HeavenDuration;
        if (Health* health = PlayerHealth())
        {
            health->Invulnerable = true;
            // A first portion of healing now; Update adds the same rate of 0.4 per second once the
            // cut-in is over.
            health->Heal(OrvelEngine::Time::GetDeltaTime() * 0.4f);
        }
        if (player != nullptr)
        {
            player->PlayerSpeed *= SpeedMultiplier;
            ShowEffect(player->HeavenEffect, true);
        }
        Flashing = true;
        HeavenMode = true;
        PlayOnce(HeavenSFX);
    }
    else if (held == DropType::REDRING)
    {
        if (CutIn != nullptr)
            CutIn->Play("RRODCutIn");
        // Timer is left alone here. If a boost is running, it keeps its remaining time; if none
        // is, Timer is 0 and only the spiral goes on after the cut-in.
        RedRingFiring = true;
        FireRedRing();
        if (player != nullptr)
            ShowEffect(player->RedRingEffect, true);
        PlayOnce(RRODSFX);
        // Reset after the first bullet, so that Update sees 0, plays the firing sound once and
        // counts the spiral from its start.
        VolleyCount = 0;
    }
    else
    {
        if (CutIn != nullptr)
            CutIn->Play("HourglassCutIn");
        // This flag makes Update set TimeScale again after the cut-in, because the scale set here
        // is replaced further down.
        SlowTime = true;
        Timer = HourglassDuration;
        OrvelEngine::Time::SetTimeScale(TimeScale);
        if (player != nullptr)
            ShowEffect(player->HourglassEffect, true);
        Flashing = true;
        HeavenMode = false;
        PlayOnce(HourglassSFX);
    }
    UseBlocked = true;
    Active = true;
    if (!Icon.expired())
        Icon->SetEnabled(false);
    SetCutInEnabled(true);
    // Has to follow the hourglass branch, whose time scale it overrides for the length of the
    // cut-in. Update sets the scale back.
    OrvelEngine::Time::SetTimeScale(CutInTimeScale);
    Holding = false;
}

void PowerUpHandler::Update()
{
    // Goes first so that the code below does not set the time scale back to 1 during a pause.
    if (GameManager::IsPaused())
        return;
    // The game waits, nearly stopped, until the cut-in is over.
    if (Active && CutIn != nullptr && CutIn->animator != nullptr && CutIn->animator->IsPlaying())
        return;
    if (Active)
    {
        // Repeated on every Update while an effect is active, not just when the cut-in ends.
        OrvelEngine::Time::SetTimeScale(1.0f);
        SetCutInEnabled(false);
    }
    // Tested before the countdown, so an effect ends on the Update after Timer runs out. A red
    // ring used with no other effect running gets here with Timer 0: Active is cleared, but
    // RedRingFiring stays set.
    if (Timer < 1e-6f && Active)
        EndEffects();
    else if (Active)
    {
        if (Flashing)
        {
            if (HeavenMode)
            {
                if (Health* health = PlayerHealth())
                    health->Heal(OrvelEngine::Time::GetDeltaTime() * 0.4f);
                AnimatedVignette::Flash(HeavenFlash);
            }
            else
                AnimatedVignette::Flash(HourglassFlash);
        }
        // Unscaled time keeps the hourglass from stretching its own duration: at a time scale of
        // 0.5, ten seconds would otherwise last twenty.
        Timer -= OrvelEngine::Time::GetUnscaledDeltaTime();
    }
    // The cut-in's end reset the time scale: the hourglass takes its own back.
    if (SlowTime && Active)
        OrvelEngine::Time::SetTimeScale(TimeScale);
    // Independent of Active, so the spiral continues after EndEffects. It fires one bullet per
    // Update, and with BulletAmount 36 it stops at volley 180, after five turns.
    if (RedRingFiring)
    {
        if (VolleyCount == 0 && Audio != nullptr && RRODFireSFX)
            Audio->PlayOneShot(RRODFireSFX, 1.0f);
        AnimatedVignette::Flash(RedRingFlash);
        // Raised before firing, as Use has already fired the bullet at angle 0; the next one
        // leaves one AngleStep further on.
        ++VolleyCount;
        FireRedRing();
        // At or past the end, so that a spiral without bullets per turn ends after its first bullet.
        if (VolleyCount >= BulletAmount * 5)
        {
            RedRingFiring = false;
            VolleyCount = 0;
            if (Player* player = LivePlayer())
                ShowEffect(player->RedRingEffect, false);
        }
    }
}

// Undoes every timed effect at once, whichever of them ran, by writing base values instead of
// reversing each change. RedRingEffect is not switched off here, because the spiral may still be
// firing; Update hides it after the last volley.
void PowerUpHandler::EndEffects()
{
    Timer = 0.0f;
    SetLoadoutAttackMultiplier(1.0f);
    Player* player = LivePlayer();
    if (Health* health = PlayerHealth())
    {
        health->DamageReductionFactor = 1.0f;
        // Falls back to GodMode rather than false, so that god mode outlives the end of the heaven
        // effect. player cannot be null here, since PlayerHealth found its Health through the same
        // live player.
        health->Invulnerable = player->GodMode;
    }
    if (player != nullptr)
    {
        player->PlayerSpeed = BaseSpeed;
        for (OrvelEngine::GameObject* effect :
             {player->AttackUpEffect, player->DefenceUpEffect, player->SpeedUpEffect, player->HeavenEffect,
              player->HourglassEffect})
            ShowEffect(effect, false);
    }
    OrvelEngine::Time::SetTimeScale(1.0f);
    // Cleared together with Active, or Update would slow time again right after this call.
    SlowTime = false;
    Flashing = false;
    HeavenMode = false;
    Active = false;
}

// Fires one bullet from the handler's position, at the angle that VolleyCount gives; the callers
// do the counting.
void PowerUpHandler::FireRedRing()
{
    const float damage = OrvelEngine::Random::Range(Damage, DamageMax);
    OrvelEngine::GameObject* bulletObject = OrvelEngine::Prefab::Instantiate(
        RedRingBullet, GameLookups::BulletsRoot(), transform()->position(), false);
    if (bulletObject == nullptr)
        return;
    // Grows past a full turn without wrapping, which sine and cosine accept: at 10 degrees a step,
    // volley 37 points the same way as volley 1.
    const float angle = static_cast<float>(VolleyCount) * AngleStep;
    if (OrvelEngine::Rigidbody2D* body = bulletObject->rigidbody2D)
        body->SetVelocity(OrvelEngine::Vector2(std::cos(angle), std::sin(angle)) * BulletSpeed);
    if (Bullet* bullet = bulletObject->GetComponent<Bullet>())
    {
        // God mode doubles the rolled value: a roll of 12 hits for 24.
        bullet->Damage = Player::godModeEnabled ? damage * 2.0f : damage;
        bullet->DamageMax = DamageMax;
    }
}

stde::shared_ptr<OrvelEngine::Component> PowerUpHandler::Clone(OrvelEngine::GameObject& newOwner)
{
    // Carries over the registered settings below, but adds no running effect or held item by hand,
    // unlike ICU's Clone with its flight state.
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

// CloneRegistered works from this list, so a new setting has to be added here to reach copies.
RTTR_REGISTRATION
{
    RegisterGameScript<PowerUpHandler>("PowerUpHandler", GameScriptPools::PowerUpHandler)
        .property("AttackMultiplier", &PowerUpHandler::AttackMultiplier)
        .property("DamageReduction", &PowerUpHandler::DamageReduction)
        .property("SpeedMultiplier", &PowerUpHandler::SpeedMultiplier)
        .property("TimeScale", &PowerUpHandler::TimeScale)
        .property("AttackDuration", &PowerUpHandler::AttackDuration)
        .property("DefenceDuration", &PowerUpHandler::DefenceDuration)
        .property("SpeedDuration", &PowerUpHandler::SpeedDuration)
        .property("BulletSpeed", &PowerUpHandler::BulletSpeed)
        .property("BulletAmount", &PowerUpHandler::BulletAmount)
        .property("RedRingBullet", &PowerUpHandler::RedRingBullet)
        .property("HeavenDuration", &PowerUpHandler::HeavenDuration)
        .property("Damage", &PowerUpHandler::Damage)
        .property("DamageMax", &PowerUpHandler::DamageMax)
        .property("AttSprite", &PowerUpHandler::AttSprite)
        .property("DefSprite", &PowerUpHandler::DefSprite)
        .property("SpdSprite", &PowerUpHandler::SpdSprite)
        .property("HeavenSprite", &PowerUpHandler::HeavenSprite)
        .property("RedRingSprite", &PowerUpHandler::RedRingSprite)
        .property("HourglassSprite", &PowerUpHandler::HourglassSprite)
        .property("HourglassDuration", &PowerUpHandler::HourglassDuration)
        .property("RRODSFX", &PowerUpHandler::RRODSFX)
        .property("HeavenSFX", &PowerUpHandler::HeavenSFX)
        .property("RRODFireSFX", &PowerUpHandler::RRODFireSFX)
        .property("HourglassSFX", &PowerUpHandler::HourglassSFX);
}
