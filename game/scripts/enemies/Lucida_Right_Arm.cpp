/*
 * Moves a boss's right hand through a reach and times a separate arm swipe. StartWarning schedules
 * the reach; UpdateReach then carries ratio_ from 0 to 1 on the way out and again on the way back,
 * and EndPullBack chooses what follows. The legs share armState, restPosition and ratio_, and
 * restPosition is the starting point of whichever leg is running. UpdateReach and UpdateSwipe each
 * advance by one frame's delta time, so they must be called once a frame.
 */
#include "game/scripts/enemies/Lucida_Right_Arm.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitForSeconds.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "core/Observers.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/enemies/Lucida_Right_Hand.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/player/Player.h"

using Observers::Live;
using Observers::Observe;

Lucida_Right_Arm::Lucida_Right_Arm(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void Lucida_Right_Arm::Awake()
{
    swipeTime = 0.0f;
}

void Lucida_Right_Arm::Start()
{
    Twin_Souls* boss = GetComponentInParent<Twin_Souls>();
    twin = Observe(boss);
    // The left hand is reached through the boss, so without a Twin_Souls above this object both
    // observers stay empty.
    leftHand = Observe(boss != nullptr ? boss->gameObject->GetComponentInChildren<Lucina_Left_Hand>() : nullptr);
    OrvelEngine::Transform* child = transform()->Find("Hand");
    hand = Observe(child != nullptr ? child->gameObject->GetComponent<Lucida_Right_Hand>() : nullptr);
    hitDealt = false;
    swipeTime = 0.0f;
    sweep_radius_ = 400.0f;
    max_warn_duration_ = 1.0f;
    transform()->SetLocalPosition(OrvelEngine::Vector2(transform()->localPosition().x, -200.0f));
}

void Lucida_Right_Arm::UpdateReach()
{
    // This test covers MoveHand and EndPullBack as well, which use the hand without checking it.
    Lucida_Right_Hand* ownHand = Live(hand);
    if (ownHand == nullptr)
        return;
    // speed_ is the share of a leg covered per second: at 2 a leg takes half a second whatever its
    // distance. The clamp makes the last step land exactly on the end point.
    ratio_ = MathUtil::Clamp01(ratio_ + OrvelEngine::Time::GetDeltaTime() * speed_);
    if (armState == PullBack)
    {
        const OrvelEngine::Vector2 at = transform()->position();
        // The hand returns to a point 10 units from the arm, on the side it reached towards. With
        // the arm at (0, 0) and restPosition at (300, 400), that point is (6, 8). It is worked out
        // each frame, so it follows a moving arm.
        MoveHand(at + (restPosition - at).normalized() * 10.0f);
        // A held player is placed on the hand at each step of the way back except the last.
        if (ratio_ < 1.0f && holding && !Player::instance.expired())
            Player::instance->transform()->SetPosition(ownHand->transform()->position());
        if (ratio_ >= 1.0f)
            EndPullBack();
        return;
    }
    MoveHand(target);
    if (ratio_ < 1.0f)
        return;
    // The outward leg is done: the turning point becomes the new restPosition and ratio_ starts
    // over for the way back.
    armState = PullBack;
    restPosition = ownHand->transform()->position();
    ratio_ = 0.0f;
}

void Lucida_Right_Arm::MoveHand(const OrvelEngine::Vector2& to)
{
    // Interpolating from the fixed start, not from the hand's current position, keeps the motion
    // even over the leg.
    hand->transform()->SetPosition(OrvelEngine::Vector2::Lerp(restPosition, to, ratio_));
}

void Lucida_Right_Arm::EndPullBack()
{
    ratio_ = 0.0f;
    Lucina_Left_Hand* gunHand = Live(leftHand);
    // An empty grab, or one without a live left hand to follow it up, ends at rest.
    if (!holding || gunHand == nullptr)
    {
        armState = Rest;
        hand->Show("Idle");
        return;
    }
    // The old weapon is hidden before the field changes, because ShowCurrentWeapon acts on the
    // weapon that is current at the time.
    gunHand->ShowCurrentWeapon(false);
    gunHand->weapon = Lucina_Left_Hand::Shotgun;
    gunHand->ShowCurrentWeapon(true);
    gunHand->TurnShotgunToPlayer();
    armState = PointBlank;
}

void Lucida_Right_Arm::StartWarning()
{
    Twin_Souls* boss = Live(twin);
    if (boss == nullptr)
        return;
    // Only a grab opens the hand during the warning, while the flight below is scheduled for any
    // attack kind. With a warning of 1 second the hand opens at 0.5 and flies at 1.
    if (boss->attackKind == Twin_Souls::GrabAttackKind)
    {
        const stde::shared_ptr<OrvelEngine::WaitForSeconds> open(
            new OrvelEngine::WaitForSeconds(max_warn_duration_ * 0.5f));
        StartCoroutine(open, [this]() {
            Twin_Souls* owner = Live(twin);
            Lucida_Right_Hand* ownHand = Live(hand);
            // Checked again after the wait, since the boss or the hand may be gone or the attack
            // may have changed by then.
            if (owner != nullptr && ownHand != nullptr && owner->attackKind == Twin_Souls::GrabAttackKind)
            {
                ownHand->PlayOnce(ownHand->Open);
                ownHand->Show("Open");
            }
            return stde::shared_ptr<OrvelEngine::Coroutine>();
        });
    }
    const stde::shared_ptr<OrvelEngine::WaitForSeconds> fly(new OrvelEngine::WaitForSeconds(max_warn_duration_));
    StartCoroutine(fly, [this]() {
        Twin_Souls* owner = Live(twin);
        Lucida_Right_Hand* ownHand = Live(hand);
        if (owner == nullptr || ownHand == nullptr || EnemyActions::IsDead(*owner))
            return stde::shared_ptr<OrvelEngine::Coroutine>();
        // The target is the player's position at launch and is not updated, so moving away avoids
        // the hand. ratio_ is not reset here; it must already be 0, as EndPullBack leaves it.
        armState = FlightOut;
        restPosition = ownHand->transform()->position();
        // Without a player the flight goes nowhere and comes back empty.
        target = Player::instance.expired() ? restPosition : Player::instance->transform()->position();
        if (ownHand->audioSource != nullptr && ownHand->Flight)
        {
            // On the hand's own channel, so the end of the grab can cut it off.
            ownHand->audioSource->SetClip(ownHand->Flight);
            ownHand->audioSource->SetLoop(false);
            ownHand->audioSource->Play();
        }
        return stde::shared_ptr<OrvelEngine::Coroutine>();
    });
}

void Lucida_Right_Arm::UpdateSwipe()
{
    Twin_Souls* boss = Live(twin);
    OrvelEngine::Animator* body = nullptr;
    if (boss != nullptr && !boss->bodyAnimator.expired())
        body = boss->bodyAnimator->animator;
    // The swipe lasts as long as the body's current clip. With a clip of 1.2 seconds the hit can
    // land from 0.6 on; without a clip the length is 0 and the hit can land on the first call.
    const float duration = body != nullptr && body->GetCurrentClip() ? body->GetCurrentClip()->duration : 0.0f;
    // A player out of range leaves hitDealt false, so walking into the sweep during its second
    // half still counts.
    if (swipeTime >= duration * 0.5f && !hitDealt && boss != nullptr && !Player::instance.expired())
    {
        Player& player = *Player::instance;
        const OrvelEngine::Vector2 toPlayer = player.transform()->position() - boss->transform()->position();
        if (toPlayer.IsShorterThan(sweep_radius_))
        {
            // A dashing player takes no damage but is still knocked back, and the hit counts as
            // dealt.
            if (player.MoveState != Player::Dashing)
                if (Health* playerHealth = GameLookups::PlayerHealth())
                    playerHealth->TakeDamage(damage_, false);
            player.Knockback(transform()->position(), 500.0f);
            hitDealt = true;
        }
    }
    // hitDealt keeps its value here, so it has to be cleared before another swipe can hit.
    if (swipeTime > duration)
    {
        armState = Rest;
        swipeTime = 0.0f;
    }
    swipeTime += OrvelEngine::Time::GetDeltaTime();
}

stde::shared_ptr<OrvelEngine::Component> Lucida_Right_Arm::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    RegisterGameScript<Lucida_Right_Arm>("Lucida_Right_Arm", GameScriptPools::Lucida_Right_Arm)
        .property("damage_", &Lucida_Right_Arm::damage_)
        .property("speed_", &Lucida_Right_Arm::speed_)
        .property("sweep_radius_", &Lucida_Right_Arm::sweep_radius_)
        .property("ratio_", &Lucida_Right_Arm::ratio_)
        .property("max_warn_duration_", &Lucida_Right_Arm::max_warn_duration_);
}
