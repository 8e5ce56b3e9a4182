/*
 * Runs a boss that waits until the player comes within trigger_dist_ and then cycles between
 * idling, walking and three attacks. UpdateState picks an action only from IdleState; the Start
 * methods set state and attackKind, and OnAttackState calls the matching handler from attackTable.
 * A handler watches the right arm or the left hand, both found in Start, until it reports Rest or
 * VolleyOver, then refills a cooldown and goes through BackToIdle. facingFront and
 * animationChanged are shared by these steps and UpdateAnimation, which keeps the pose turned to
 * the player.
 */
#include "game/scripts/enemies/Twin_Souls.h"

#include <cmath>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitForSeconds.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/menus/SceneTransition.h"
#include "core/Observers.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/TrailingBar.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/enemies/Lucida_Right_Arm.h"
#include "game/scripts/enemies/Lucida_Right_Hand.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/TS_Spawned_Collider.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

// Set in Awake, so it refers to the boss that woke last; as an observer it has to be tested with
// expired() before use.
stde::observer_ptr<Twin_Souls> Twin_Souls::instance;

using Observers::Live;
using Observers::Observe;

namespace
{
// The red bar behind the twins' health bar.
constexpr TrailingBarRates HealthTrail = {0.018f, 0.05f, 0.05f, 0.1f};

// Accepts a null bar, so a scene without "BossHealthBar" simply yields null images, which
// UpdateHealthBar tolerates.
OrvelEngine::UI::Image* ImageUnder(OrvelEngine::GameObject* bar, const char* name)
{
    OrvelEngine::Transform* child = bar != nullptr ? bar->transform()->Find(name) : nullptr;
    return child != nullptr ? child->gameObject->GetComponent<OrvelEngine::UI::Image>() : nullptr;
}

OrvelEngine::Animator* AnimatorOf(OrvelEngine::Transform* owner, const char* child)
{
    OrvelEngine::Transform* found = owner->Find(child);
    return found != nullptr ? found->gameObject->GetComponent<OrvelEngine::Animator>() : nullptr;
}

void PlayFirstLayer(const stde::observer_ptr<OrvelEngine::Animator>& poof)
{
    if (!poof.expired())
        poof->Play(0);
}
} // namespace

Twin_Souls::Twin_Souls(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
}

void Twin_Souls::Awake()
{
    AI_Base::Awake();
    // Both cooldowns start full, and Update drains them only once the boss is engaged, so no
    // attack opens the fight at once.
    grabTimer = grab_n_smash_cd;
    defaultAttackTimer = default_attk_cd;
    const struct
    {
        int kind;
        AttackHandler handler;
    } attacks[] = {{GrabAttackKind, &Twin_Souls::GrabAttack},
                   {MeleeAttackKind, &Twin_Souls::MeleeAttack},
                   {ShootAttackKind, &Twin_Souls::ShootAttack}};
    // The key test lets Awake run again without adding an attack twice.
    for (const auto& attack : attacks)
        if (!attackTable.ContainsKey(attack.kind))
            attackTable.Add(attack.kind, attack.handler);
    engaged = false;
    redBarRate = HealthTrail.start;
    idleTime = 0.0f;
    instance = observer_from_this<Twin_Souls>();
    OrvelEngine::Transform* body = transform()->Find("Body");
    bodyAnimator = Observe(body != nullptr ? body->gameObject->GetComponent<MultiSpriteAnimator>() : nullptr);
    // Makes the first UpdateAnimation set the front pose, whatever facingFront held before.
    animationChanged = true;
    idleLimit = 2.0f;
    returnSpeed = 500.0f;
    lensFlare = Observe(transform()->Find("LensFlare"));
    audioSource = gameObject->GetComponent<OrvelEngine::AudioSource>();
}

void Twin_Souls::Start()
{
    AI_Base::Start();
    walkStart = transform()->position();
    rightArm = Observe(gameObject->GetComponentInChildren<Lucida_Right_Arm>());
    leftHand = Observe(gameObject->GetComponentInChildren<Lucina_Left_Hand>());
    OrvelEngine::GameObject* bar = OrvelEngine::GameObject::Find("BossHealthBar");
    healthFill = Observe(ImageUnder(bar, "Fill"));
    healthFillRed = Observe(ImageUnder(bar, "FillRed"));
    // The boss waits with this factor at 0 and its collider off; Engage sets the factor to 1 and
    // turns the collider on.
    if (Health* own = Live(health))
        own->DamageReductionFactor = 0.0f;
    poofLeft = Observe(AnimatorOf(transform(), "PoofL"));
    poofRight = Observe(AnimatorOf(transform(), "PoofR"));
    if (OrvelEngine::Collider2D* own = Live(collider))
        own->SetEnabled(false);
}

void Twin_Souls::Update()
{
    if (GameManager::IsPaused())
        return;
    // Until the boss is engaged the base update is skipped, so no state is chosen and no cooldown
    // runs. The frame that engages it also ends here, and the fight proper begins with the next
    // one.
    if (!engaged)
    {
        if (!Player::instance.expired() &&
            Player::instance->transform()->position().Distance(transform()->position()) < trigger_dist_)
            Engage();
        return;
    }
    UpdateHealthBar();
    AI_Base::Update();
    const float deltaTime = OrvelEngine::Time::GetDeltaTime();
    if (grabTimer > 1e-6f)
        grabTimer -= deltaTime;
    if (defaultAttackTimer > 1e-6f)
        defaultAttackTimer -= deltaTime;
}

void Twin_Souls::Engage()
{
    engaged = true;
    EnemyActions::ShowBossHealthBar();
    state = IdleState;
    PlaySound(Idle, true);
    if (Lucida_Right_Arm* arm = Live(rightArm))
    {
        if (Lucida_Right_Hand* hand = Live(arm->hand))
            hand->Show("Idle");
        arm->armState = Lucida_Right_Arm::Rest;
    }
    if (Health* own = Live(health))
        own->DamageReductionFactor = 1.0f;
    if (TS_Spawned_Collider* extra = gameObject->GetComponentInChildren<TS_Spawned_Collider>())
        extra->gameObject->SetActive(true);
    // StartGrab later sends the boss back towards this point.
    engagePosition = transform()->position();
    attackKind = NoAttack;
    if (OrvelEngine::Collider2D* own = Live(collider))
        own->SetEnabled(true);
}

void Twin_Souls::UpdateHealthBar()
{
    OrvelEngine::UI::Image* fill = Live(healthFill);
    Health* own = Live(health);
    if (fill == nullptr || own == nullptr)
        return;
    fill->SetFillAmount(own->CurrentHealth / own->MaxHealth);
    // The red image is optional; without it the main bar still follows the health. redBarRate is
    // kept between calls because FollowTrailingBar works on it from frame to frame.
    OrvelEngine::UI::Image* red = Live(healthFillRed);
    if (red == nullptr)
        return;
    FollowTrailingBar(*red, fill->GetFillAmount(), redBarRate, HealthTrail);
}

// The time is cleared at the end of a walk but not by attacks, so idle spells add up: 1.2 seconds
// before a melee and 0.9 after it make 2.1, which passes the limit of 2 and allows a walk.
void Twin_Souls::OnIdleState()
{
    idleTime += OrvelEngine::Time::GetDeltaTime();
}

void Twin_Souls::UpdateState()
{
    if (OrvelEngine::Input::GetKey(OrvelEngine::KeyCode::O))
        if (Health* own = Live(health))
            own->TakeDamage(9999999.0f, false);
    // Death is tested before the idle check below, so it interrupts a walk or an attack in
    // progress.
    if (EnemyActions::IsDead(*this))
    {
        state = DeathState;
        animationChanged = true;
        PlaySound(Death, false);
        attackKind = NoAttack;
        return;
    }
    // Nothing new is chosen during a walk or an attack, so each of them has to return to IdleState
    // itself or the boss would never act again.
    if (state != IdleState)
        return;
    // The order is the priority. With both cooldowns spent the grab goes first, and the other
    // attack, whose timer stays spent, follows once the boss idles again. A walk needs both timers
    // still running.
    if (grabTimer < 1e-6f)
        StartGrab();
    else if (defaultAttackTimer < 1e-6f)
        StartMeleeOrGuns();
    else if (idleTime > idleLimit)
        StartWalk();
}

void Twin_Souls::StartGrab()
{
    attackKind = GrabAttackKind;
    if (Lucida_Right_Arm* arm = Live(rightArm))
        arm->armState = Lucida_Right_Arm::Waiting;
    // The direction is fixed once, here; GrabAttack drives the boss along it until GrabWarning
    // stops it 0.8 seconds later.
    returnDirection = (engagePosition - transform()->position()).normalized();
    if (facingFront)
        PlayBody("VerticalWalkFront", -1.2f);
    else
        PlayBody("VerticalWalkBack", 1.2f);
    const stde::shared_ptr<OrvelEngine::WaitForSeconds> windUp(new OrvelEngine::WaitForSeconds(0.8f));
    // The callback uses this boss through a plain this pointer, so it relies on the boss still
    // existing when the wait ends.
    StartCoroutine(windUp, [this]() {
        GrabWarning();
        return stde::shared_ptr<OrvelEngine::Coroutine>();
    });
    state = AttackState;
    animationChanged = true;
}

void Twin_Souls::StartMeleeOrGuns()
{
    // Both need the player's position; without a live player the boss stays idle.
    if (Player::instance.expired())
        return;
    const OrvelEngine::Vector2 toPlayer = Player::instance->transform()->position() - transform()->position();
    // The distance picks the attack: within melee_dist_ the right arm swipes, beyond it the left
    // hand shoots.
    if (toPlayer.IsNotLongerThan(melee_dist_))
    {
        attackKind = MeleeAttackKind;
        if (Lucida_Right_Arm* arm = Live(rightArm))
        {
            // The arm is reset for a new swipe: it starts on its way out, with no hit dealt yet.
            arm->armState = Lucida_Right_Arm::FlightOut;
            arm->hitDealt = false;
        }
        PlayBody(facingFront ? "MeleeFront" : "MeleeBack", 1.0f);
        // The left hand is hidden for the swipe; MeleeAttack shows it again when the arm is at
        // rest.
        if (Lucina_Left_Hand* hand = Live(leftHand))
            hand->gameObject->SetActive(false);
        if (audioSource != nullptr && Melee)
            audioSource->PlayOneShot(Melee, 1.0f);
    }
    else
    {
        attackKind = ShootAttackKind;
        if (Lucina_Left_Hand* hand = Live(leftHand))
        {
            // The weapon has to be chosen before it is tested below, or the test would see the one
            // from the last volley. Only Teatime changes the body's animation here.
            hand->ChooseWeapon();
            hand->shootState = Lucina_Left_Hand::Shooting;
            if (hand->weapon == Lucina_Left_Hand::Teatime)
            {
                PlayHorizontalWalk();
                TurnHand(hand, facingFront);
            }
        }
    }
    state = AttackState;
    animationChanged = true;
}

void Twin_Souls::StartWalk()
{
    walkStart = transform()->position();
    state = MoveState;
    animationChanged = true;
    walkDistance = 0.0f;
    // The facing is settled first because PlayHorizontalWalk and TurnHand both work from it.
    facingFront = PlayerLevelOrBelow();
    PlayHorizontalWalk();
    PlaySound(Movement, true);
    TurnHand(Live(leftHand), facingFront);
}

// The playback sign depends on both direction and facing: moving right, or standing still, gives
// -1 for the front layer and 1 for the back one; moving left swaps them. A missing rigidbody
// counts as standing still.
void Twin_Souls::PlayHorizontalWalk()
{
    const float sign = rigidbody.expired() || rigidbody->GetVelocity().x >= 0.0f ? -1.0f : 1.0f;
    if (facingFront)
        PlayBody("HorizontalWalkFront", sign);
    else
        PlayBody("HorizontalWalkBack", -sign);
}

void Twin_Souls::PlayIdlePose()
{
    PlayBody(facingFront ? "IdleFront" : "IdleBack", 1.0f);
}

void Twin_Souls::OnMoveState()
{
    OrvelEngine::Animator* body = BodyAnimation();
    const bool bodyPlaying = body != nullptr && body->IsPlaying();
    const bool walkedEnough = walkDistance >= max_dist_;
    const bool nearPlayer =
        !Player::instance.expired() &&
        (Player::instance->transform()->position() - transform()->position()).IsNotLongerThan(melee_dist_);
    // The walk ends only between two runs of the body animation, so a stride is not cut short,
    // even if the distance is covered or the player is near earlier.
    if ((walkedEnough || nearPlayer) && !bodyPlaying)
    {
        BackToIdle();
        SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
        // Clearing the time makes the next walk wait for a full idleLimit of idling.
        idleTime = 0.0f;
        walkDistance = 0.0f;
        PlayIdlePose();
        TurnHand(Live(leftHand), facingFront);
        return;
    }
    const OrvelEngine::Vector2 position = transform()->position();
    // This adds up the path walked, not the distance from the start: 3 units out and 3 back count
    // as 6. walkStart therefore moves along to the latest position.
    walkDistance += (position - walkStart).magnitude();
    walkStart = position;
    SteerTowardsPlayer();
    SetVelocity(moveDirection * Speed);
    if (bodyPlaying)
        return;
    // Reached when a run of the body animation has ended: the poofs play, and the next run starts
    // with its facing chosen afresh.
    PlayFirstLayer(poofLeft);
    PlayFirstLayer(poofRight);
    facingFront = PlayerLevelOrBelow();
    PlayHorizontalWalk();
    TurnHand(Live(leftHand), facingFront);
}

void Twin_Souls::SteerTowardsPlayer()
{
    if (Player::instance.expired())
        return;
    const OrvelEngine::Vector2 target = Player::instance->transform()->position();
    const OrvelEngine::Vector2 position = transform()->position();
    OrvelEngine::AI::NavMeshAgent* agent = Live(navAgent);
    // SetDestination comes first because the path count is read from its result. On failure or an
    // empty path moveDirection keeps its old value, so the boss walks on as before.
    if (agent == nullptr || !agent->SetDestination(target) || agent->path.Count() < 1)
        return;
    if (agent->GetCurrentNode() != nullptr && !HasStraightPath(target))
        moveDirection = (EnemyActions::NextRoutePoint(*this) - position).normalized();
    else
        moveDirection = (target - position).normalized();
}

void Twin_Souls::OnAttackState()
{
    // A kind with no entry, such as NoAttack, leaves the handler null and nothing happens.
    AttackHandler handler = nullptr;
    if (attackTable.TryGetValue(attackKind, handler) && handler != nullptr)
        (this->*handler)();
}

void Twin_Souls::GrabAttack()
{
    Lucida_Right_Arm* arm = Live(rightArm);
    if (arm == nullptr)
        return;
    // While the arm waits, the boss itself moves; from Warning up to Rest this method leaves the
    // arm alone, and in the other states it advances the reach.
    if (arm->armState == Lucida_Right_Arm::Waiting)
        SetVelocity(returnDirection * returnSpeed);
    else if (arm->armState < Lucida_Right_Arm::Warning || arm->armState > Lucida_Right_Arm::Rest)
        arm->UpdateReach();
    // The state is read again after UpdateReach, so a reach that comes to rest in this call also
    // ends the attack in it.
    if (arm->armState != Lucida_Right_Arm::Rest)
        return;
    // Refilled at the end of the grab, so the cooldown does not include the time the attack took.
    grabTimer = grab_n_smash_cd;
    animationChanged = true;
    // Needed here because UpdateAnimation does nothing while the kind is GrabAttackKind; the pose
    // would stay frozen after the grab.
    attackKind = NoAttack;
    BackToIdle();
    if (Lucida_Right_Hand* hand = Live(arm->hand))
        if (hand->audioSource != nullptr)
            hand->audioSource->Stop();
}

void Twin_Souls::GrabWarning()
{
    Lucida_Right_Arm* arm = Live(rightArm);
    if (arm != nullptr)
        arm->armState = Lucida_Right_Arm::Warning;
    PlaySound(WarningFlare, false);
    if (arm != nullptr)
    {
        arm->StartWarning();
        Lucida_Right_Hand* hand = Live(arm->hand);
        if (OrvelEngine::Transform* flare = Live(lensFlare))
        {
            // The flare is moved to the hand before the warning is created under it.
            if (hand != nullptr)
                flare->SetPosition(hand->transform()->position());
            OrvelEngine::Prefab::Instantiate(warning_prefab_, flare, OrvelEngine::Vector2(0.0f, 0.0f), true);
        }
    }
    // A boss that died during the wind-up keeps its death pose.
    if (state != DeathState)
    {
        PlayBody("IdleFront", 1.0f);
        // The grab is shown from the front wherever the player stands, and UpdateAnimation does
        // not turn the boss back while the grab lasts.
        facingFront = true;
        TurnHand(Live(leftHand), true);
    }
    // Ends the drive towards engagePosition that GrabAttack kept up during the wind-up.
    SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
}

void Twin_Souls::MeleeAttack()
{
    Lucida_Right_Arm* arm = Live(rightArm);
    if (arm == nullptr)
        return;
    // The swipe advances before the arm is tested, so its last step and the return to idle fall in
    // the same call.
    arm->UpdateSwipe();
    if (arm->armState != Lucida_Right_Arm::Rest)
        return;
    defaultAttackTimer = default_attk_cd;
    BackToIdle();
    // A boss whose health ran out during the swipe is not given an idle pose; UpdateState moves it
    // on to its death.
    if (!EnemyActions::IsDead(*this))
        PlayIdlePose();
    Lucina_Left_Hand* hand = Live(leftHand);
    if (hand != nullptr)
        hand->gameObject->SetActive(true);
    TurnHand(hand, facingFront);
}

void Twin_Souls::ShootAttack()
{
    Lucina_Left_Hand* hand = Live(leftHand);
    if (hand == nullptr)
        return;
    // Only the shotgun is paced here; with another weapon this method just waits for VolleyOver.
    // With max_wave_ 3 and max_interval_ 0.5, a wave goes out whenever the timer is spent and
    // refills it to 0.5; the call after the third wave ends the volley without waiting out that
    // interval, because the wave count is tested first.
    if (hand->weapon == Lucina_Left_Hand::Shotgun && hand->shootState == Lucina_Left_Hand::Shooting)
    {
        if (hand->waves >= hand->max_wave_)
        {
            hand->shootState = Lucina_Left_Hand::VolleyOver;
            hand->waves = 0;
        }
        else if (hand->intervalTimer < 1e-6f)
        {
            hand->TurnShotgunToPlayer();
            ++hand->waves;
            hand->intervalTimer = hand->max_interval_;
        }
        else
            hand->intervalTimer -= OrvelEngine::Time::GetDeltaTime();
    }
    if (hand->shootState != Lucina_Left_Hand::VolleyOver)
        return;
    defaultAttackTimer = default_attk_cd;
    // No idle pose is played here; the flag makes UpdateAnimation play it, replacing the walk
    // layer that Teatime may have left.
    animationChanged = true;
    BackToIdle();
}

void Twin_Souls::BackToIdle()
{
    state = IdleState;
    PlaySound(Idle, true);
}

void Twin_Souls::OnDeathState()
{
    if (!animator.expired() && animator->IsPlaying())
        return;
    // Lets the kill be counted and the scene change be scheduled only once, however often this
    // state runs.
    if (deathHandled)
        return;
    deathHandled = true;
    if (OrvelEngine::Animator* body = BodyAnimation())
        body->SetEnabled(false);
    GameLookups::CountKill();
    if (GameManager::instance.expired())
        return;
    const stde::shared_ptr<OrvelEngine::WaitForSeconds> wait(new OrvelEngine::WaitForSeconds(3.0f));
    // The wait runs on the GameManager and captures nothing, so it does not depend on the boss
    // object lasting three more seconds.
    GameManager::instance->StartCoroutine(wait, []() {
        Game::SceneTransition::ChangeScene("scenes/scoreTwins", 0.4f, 1.0f, 1.0f);
        return stde::shared_ptr<OrvelEngine::Coroutine>();
    });
}

// Keeps body and left hand in line with the player's height. The grab is left out because
// StartGrab and GrabWarning choose its poses themselves.
void Twin_Souls::UpdateAnimation()
{
    if (attackKind == GrabAttackKind)
        return;
    const bool levelOrBelow = PlayerLevelOrBelow();
    if (state == DeathState)
    {
        if (!animationChanged)
            return;
        // The body animation has to be enabled to show the death layer; OnDeathState disables it
        // afterwards.
        if (OrvelEngine::Animator* body = BodyAnimation())
            body->SetEnabled(true);
        PlayBody(levelOrBelow ? "DeathFront" : "DeathBack", 1.0f);
        if (Lucina_Left_Hand* hand = Live(leftHand))
            hand->gameObject->SetActive(false);
        if (Lucida_Right_Arm* arm = Live(rightArm))
            if (Lucida_Right_Hand* hand = Live(arm->hand))
                hand->gameObject->SetActive(false);
        SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
        animationChanged = false;
        return;
    }
    // In a walk or an attack only facingFront changes here; the hand and body are left to the code
    // that runs the action.
    const bool holdsPose = state != AttackState && state != MoveState;
    // A set animationChanged forces the front pose even with the player above. The next call then
    // finds the flag clear and facingFront true, and turns the boss to the back.
    if (animationChanged || (levelOrBelow && !facingFront))
    {
        facingFront = true;
        if (holdsPose)
            TurnHand(Live(leftHand), true);
        if (state == IdleState)
            PlayBody("IdleFront", 1.0f);
        animationChanged = false;
    }
    else if (!levelOrBelow && facingFront)
    {
        facingFront = false;
        if (holdsPose)
            TurnHand(Live(leftHand), false);
        if (state == IdleState)
            PlayBody("IdleBack", 1.0f);
    }
}

void Twin_Souls::TurnHand(Lucina_Left_Hand* hand, const bool& front)
{
    if (hand == nullptr)
        return;
    OrvelEngine::Transform* own = hand->transform();
    const OrvelEngine::Vector2 scale = own->localScale();
    // Working from the absolute width makes repeated calls harmless: -0.8 and 0.8 both become 0.8
    // for the front and -0.8 for the back.
    const float width = std::fabs(scale.x);
    own->SetLocalScale(OrvelEngine::Vector2(front ? width : -width, scale.y));
    own->SetSiblingIndex(front ? 1 : 0);
}

// Equal height counts as below, and so does having no live player: with the boss at y 5, a player
// at 5 gives true and one at 5.1 gives false.
bool Twin_Souls::PlayerLevelOrBelow() const
{
    return Player::instance.expired() || !(Player::instance->transform()->position().y > transform()->position().y);
}

// Replaces the clip on the boss's one audio source, so a single sound such as WarningFlare takes
// the place of the idle loop until BackToIdle starts it again.
void Twin_Souls::PlaySound(const stde::shared_ptr<OrvelEngine::AudioClip>& clip, bool loop)
{
    if (audioSource == nullptr)
        return;
    audioSource->SetClip(clip);
    audioSource->SetLoop(loop);
    audioSource->Play();
}

// Each caller passes a speed because the last one would otherwise carry over, for instance a
// walk's -1 into an idle pose. Without a MultiSpriteAnimator on "Body" neither step does anything.
void Twin_Souls::PlayBody(const char* layer, float speed)
{
    if (OrvelEngine::Animator* body = BodyAnimation())
        body->SetSpeed(speed);
    if (MultiSpriteAnimator* sprites = Live(bodyAnimator))
        sprites->Play(layer);
}

OrvelEngine::Animator* Twin_Souls::BodyAnimation() const
{
    MultiSpriteAnimator* sprites = Live(bodyAnimator);
    return sprites != nullptr ? sprites->animator : nullptr;
}

stde::shared_ptr<OrvelEngine::Component> Twin_Souls::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<Twin_Souls> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    // The attack table and the links to arm, hand and bars are not copied by name here; the copy's
    // own Awake and Start set them up.
    CopyEnemyStateTo(*copy);
    return copy;
}

// idleLimit and returnSpeed are not registered, so stored settings do not reach them; Awake sets
// them to 2 and 500.
RTTR_REGISTRATION
{
    RegisterGameScript<Twin_Souls>("Twin_Souls", GameScriptPools::Twin_Souls)
        .property("grab_n_smash_cd", &Twin_Souls::grab_n_smash_cd)
        .property("default_attk_cd", &Twin_Souls::default_attk_cd)
        .property("max_dist_", &Twin_Souls::max_dist_)
        .property("melee_dist_", &Twin_Souls::melee_dist_)
        .property("trigger_dist_", &Twin_Souls::trigger_dist_)
        .property("damage_", &Twin_Souls::damage_)
        .property("warning_prefab_", &Twin_Souls::warning_prefab_)
        .property("WarningFlare", &Twin_Souls::WarningFlare)
        .property("poof_audio_", &Twin_Souls::poof_audio_)
        .property("Idle", &Twin_Souls::Idle)
        .property("Movement", &Twin_Souls::Movement)
        .property("Melee", &Twin_Souls::Melee)
        .property("Death", &Twin_Souls::Death);
}
