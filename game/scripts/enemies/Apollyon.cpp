/*
 * Runs a boss fight that swings between a shielded, attacking stretch and an open, idle one. In a
 * waking frame Update settles the shield from the pillars, then the health bar and phase, then
 * lets AI_Base::Update call back into UpdateState, UpdateAnimation, LateStateHook and the state's
 * handler, and counts the cooldowns last. UpdateState leaves its choice in attackKind, which
 * OnAttackState looks up in attackTable. The current animation layer is shared state as well:
 * several methods ask IsLayer whether waking or shutting down is still going on. Start must
 * precede Wake, which uses the pillars found there.
 */
#include "game/scripts/enemies/Apollyon.h"

#include <rttr/registration>

#include <cmath>

#include "core/KeyCode.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/TrailingBar.h"
#include "game/scripts/combat/BossAttacks.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/combat/Shockwave.h"
#include "game/scripts/enemies/ApollyonPillar.h"
#include "game/scripts/enemies/EnemyActions.h"
#include "game/scripts/flow/Cinematic.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

using OrvelEngine::Vector2;

namespace
{
constexpr float Shielded = 0.001f; // the share of damage the shield lets through
// The red bar behind the boss's health bar, while it fights and while it dies.
constexpr TrailingBarRates FightTrail = {0.018f, 0.05f, 0.05f, 0.018f};
constexpr TrailingBarRates DeathTrail = {0.018f, 0.05f, 0.05f, 0.036f};
constexpr int Sources = 3;         // audioSource, icuSource, roarSource

} // namespace

Apollyon::Apollyon(OrvelEngine::GameObject* owner) : AI_Base(owner)
{
    // Sources already there (a clone's copies, a reloaded scene's stored ones) count: the boss adds
    // only what the object still lacks, and never more than the two of a fresh prefab instance.
    const int held = owner->GetComponents<OrvelEngine::AudioSource>().Count();
    // With one source held, two are added; with two held, one; with three, none. With none held
    // the first condition stops the loop at two.
    for (int added = 0; added < 2 && held + added < Sources; ++added)
        owner->AddComponent<OrvelEngine::AudioSource>();
}

stde::shared_ptr<OrvelEngine::Component> Apollyon::Clone(OrvelEngine::GameObject& newOwner)
{
    // CloneRegistered may return an empty pointer, so the test below has to come before the copy
    // is dereferenced.
    stde::shared_ptr<Apollyon> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyEnemyStateTo(*copy);
    return copy;
}

void Apollyon::Awake()
{
    AI_Base::Awake();
    // Both the shield time and the attack timers start full, and they only run once the boss is
    // awake, so a long sleep uses up neither.
    shieldTimer = ShieldDuration;
    ResetAttackTimers();
    const std::pair<int, AttackHandler> attacks[] = {
        {1, &Apollyon::FireICUs}, {0, &Apollyon::FireStormBolt}, {2, &Apollyon::FireShockwaves}};
    // Entries already in the table are kept, so a handler put there before Awake wins over the
    // default one.
    for (const auto& attack : attacks)
        if (!attackTable.ContainsKey(attack.first))
            attackTable.Add(attack.first, attack.second);
    initiated = false;
    killCounted = false;
    phase = 0;
    redBarRate = FightTrail.start;
}

void Apollyon::Start()
{
    // The base call comes first because it takes health, used below, and sets audioSource, which
    // is replaced further down by the first source in the list.
    AI_Base::Start();
    for (int i = 0; i < 4; ++i)
    {
        OrvelEngine::GameObject* pillar = OrvelEngine::GameObject::Find("Pillar" + std::to_string(i));
        pillars[i] = Observers::Observe(pillar != nullptr ? pillar->GetComponent<ApollyonPillar>() : nullptr);
    }
    // Must be set before PlayLayer, which does nothing while spriteAnimator is null.
    spriteAnimator = gameObject->GetComponent<MultiSpriteAnimator>();
    if (!health.expired())
        health->DamageReductionFactor = Shielded;
    PlayLayer("Stationary");
    OrvelEngine::GameObject* fill = OrvelEngine::GameObject::Find("BossHealthBar/Fill");
    OrvelEngine::GameObject* fillRed = OrvelEngine::GameObject::Find("BossHealthBar/FillRed");
    healthFill = Observers::Observe(fill != nullptr ? fill->GetComponent<OrvelEngine::UI::Image>() : nullptr);
    healthFillRed = Observers::Observe(fillRed != nullptr ? fillRed->GetComponent<OrvelEngine::UI::Image>() : nullptr);
    SetForceField(false);
    enemySpawners = OrvelEngine::GameObject::Find("EnemySpawners");
    kabooms = OrvelEngine::GameObject::Find("Kabooms");
    // The order of the components decides their roles: first the general voice, second the orbs,
    // third the roar. A role without a source stays null, and the code that plays it tests for
    // that.
    const System::Collections::Generic::List<OrvelEngine::AudioSource*> sources =
        gameObject->GetComponents<OrvelEngine::AudioSource>();
    audioSource = sources.Count() > 0 ? sources[0] : nullptr;
    icuSource = sources.Count() > 1 ? sources[1] : nullptr;
    roarSource = sources.Count() > 2 ? sources[2] : nullptr;
    // These two sources keep one clip each, so LateStateHook only has to call Play. The first
    // source changes clips and gets them there.
    if (icuSource != nullptr)
        icuSource->SetClip(AudioICU);
    if (roarSource != nullptr)
        roarSource->SetClip(AudioRoar);
}

void Apollyon::Update()
{
    if (GameManager::IsPaused())
        return;
    // Tested before the sleep check, so a boss killed while asleep still goes through its death.
    // From here on AI_Base::Update is no longer reached, and the death is driven by this call.
    if (EnemyActions::IsDead(*this))
    {
        OnDeathState();
        return;
    }
    // Asleep, the boss runs no state machine, animation choice or cooldown. The frame that wakes
    // it also returns, so the fight proper starts on the next one.
    if (!initiated)
    {
        if (!Player::instance.expired() &&
            transform()->position().Distance(Player::instance->transform()->position()) < TriggerDistance)
            Wake();
        return;
    }
    const float dt = OrvelEngine::Time::GetDeltaTime();
    // The open window. These lines run every frame of it, and the branch that restores the shield
    // must stay below them, since it overwrites the full damage factor and the switched-off field
    // set here.
    if (!AnyPillarCorrupted())
    {
        if (!health.expired())
            health->DamageReductionFactor = 1.0f;
        state = IdleState;
        SetForceField(false);
        if (shieldTimer < 1e-6f)
        {
            // Refilled now for the next window, because the timer stands still while a pillar is
            // corrupted.
            shieldTimer = ShieldDuration;
            SetForceField(true);
            // The cooldowns also ran during the window; without this reset the boss could attack
            // as soon as its shield is back.
            ResetAttackTimers();
            // The shutdown plays backwards as the shield returns.
            if (OrvelEngine::Animator* body = BodyAnimator())
                body->SetSpeed(-1.0f);
            for (const stde::observer_ptr<ApollyonPillar>& pillar : pillars)
                if (!pillar.expired())
                    pillar->Corrupt();
            if (!health.expired())
                health->DamageReductionFactor = Shielded;
        }
        else
            shieldTimer -= dt;
    }
    // Done before the state machine, so an attack fired in this frame already uses the new phase
    // and the halved cooldowns.
    UpdatePhase(UpdateHealthBar(FightTrail));
    AI_Base::Update();
    // The cutoff matches the ready tests in UpdateState: a timer that has run out stops there and
    // stays ready until its attack refills it.
    for (float* timer : {&icuTimer, &stormBoltTimer, &shockwaveTimer})
        if (*timer > 1e-6f)
            *timer -= dt;
}

// Called from Update on approach and from OnColliderEnter on a bullet. Both check initiated first,
// since a second call would push the player and play the waking layer again.
void Apollyon::Wake()
{
    initiated = true;
    EnemyActions::ShowBossHealthBar();
    for (const stde::observer_ptr<ApollyonPillar>& pillar : pillars)
        if (!pillar.expired())
            pillar->Corrupt();
    BossAttacks::KnockPlayer(transform()->position(), 4000.0f);
    SetForceField(true);
    state = IdleState;
    PlayLayer("Initiate");
}

// A pillar that was not found or has ended counts as fallen, so it cannot hold the shield up.
bool Apollyon::AnyPillarCorrupted() const
{
    for (const stde::observer_ptr<ApollyonPillar>& pillar : pillars)
        if (!pillar.expired() && pillar->corrupted)
            return true;
    return false;
}

float Apollyon::UpdateHealthBar(const TrailingBarRates& rates)
{
    // Stays 0 when health is gone or MaxHealth is not positive, which also avoids a division by
    // zero. Otherwise 450 of 1000 gives 0.45.
    float fill = 0.0f;
    if (!health.expired() && health->MaxHealth > 0.0f)
        fill = MathUtil::Clamp01(health->CurrentHealth / health->MaxHealth);
    if (!healthFill.expired())
        healthFill->SetFillAmount(fill);
    if (!healthFillRed.expired())
        FollowTrailingBar(*healthFillRed, fill, redBarRate, rates);
    return fill;
}

void Apollyon::UpdatePhase(float fill)
{
    const bool spawnersOff = enemySpawners != nullptr && !enemySpawners->activeSelf();
    if (fill < 0.33f)
    {
        // Halves the cooldowns on entering phase 2, not on every frame below a third: 8 seconds
        // become 4. Timers already running keep their remaining time, and the shorter values count
        // from the next refill.
        if (phase != 2)
        {
            CDMult = 0.5f;
            ICUCD *= 0.5f;
            StormBoltCD *= 0.5f;
            ShockwaveCD *= 0.5f;
            // Needed here too, because one large hit can take the fill from above 0.5 to below
            // 0.33 and skip the branch that normally starts the spawners.
            if (spawnersOff)
                enemySpawners->SetActive(true);
        }
        phase = 2;
    }
    else if (fill < 0.66f)
    {
        if (spawnersOff && fill < 0.5f)
            enemySpawners->SetActive(true);
        phase = 1;
    }
    else
        phase = 0;
}

// Uses the cooldowns as they stand, so after phase 2 has begun the refill is the halved one.
void Apollyon::ResetAttackTimers()
{
    icuTimer = ICUCD;
    stormBoltTimer = StormBoltCD;
    shockwaveTimer = ShockwaveCD;
}

void Apollyon::OnColliderEnter(OrvelEngine::GameObject& other)
{
    if (GameLookups::IsPlayer(other))
        BossAttacks::KnockPlayer(transform()->position(), 4000.0f);
    const Bullet* bullet = other.GetComponent<Bullet>();
    if (bullet != nullptr && !bullet->EnemyBullet && !initiated)
        Wake();
}

// Left empty on purpose: the AI_Base version would give a knock-back and a stun, and a stun holds
// up the state machine.
void Apollyon::TakeHit(const Vector2&)
{
}

// Works in two stages over many frames: it returns early until the red bar is empty, then sets off
// the ending and counts the kill. A missing red bar skips the wait. Unlike the AI_Base handler it
// does not destroy the object, which still has its shutdown to play.
void Apollyon::OnDeathState()
{
    UpdateHealthBar(DeathTrail);
    if (!healthFillRed.expired() && healthFillRed->GetFillAmount() > 1e-6f)
        return;
    // Without "Kabooms" in the scene the kill's flag keeps the ending to one run.
    const bool ending = kabooms != nullptr ? !kabooms->activeSelf() : !killCounted;
    if (ending)
    {
        if (kabooms != nullptr)
            kabooms->SetActive(true);
        OrvelEngine::Animator* body = BodyAnimator();
        if (body != nullptr)
            body->SetSpeed(0.6f);
        PlayLayer("Shutdown");
        if (roarSource != nullptr)
            roarSource->PlayOneShot(AudioDeath, 1.0f);
        if (body != nullptr)
            body->SetUnscaledTime(true);
        if (OrvelEngine::GameObject* after = OrvelEngine::GameObject::Find("CanvasScaler/AfterCinematic"))
            if (after->activeSelf())
                after->SetActive(false);
        // There is no break, so every cinematic with this id is enabled.
        if (OrvelEngine::SceneManagement::Scene* scene = OrvelEngine::SceneManagement::SceneManager::GetActiveScene())
            for (Cinematic* cinematic : scene->GetComponentsOfType<Cinematic>(true))
                if (cinematic->cinematicId == "ending")
                    cinematic->SetEnabled(true);
    }
    // Must stay after the ending block, which reads killCounted as its own run-once mark when
    // there is no "Kabooms".
    if (!killCounted)
    {
        killCounted = true;
        GameLookups::CountKill();
    }
}

void Apollyon::OnAttackState()
{
    // UpdateAnimation has run earlier in the frame, so a newly started "Fire" or "Roar" is already
    // playing here and the attack goes off when it ends. Without an animator the attack fires at
    // once.
    OrvelEngine::Animator* body = BodyAnimator();
    if (body != nullptr && body->IsPlaying())
        return;
    AttackHandler attack = nullptr;
    if (attackTable.TryGetValue(attackKind, attack) && attack != nullptr)
        (this->*attack)();
}

void Apollyon::UpdateState()
{
    if (OrvelEngine::Input::GetKeyDown(OrvelEngine::KeyCode::O) && !health.expired())
        health->TakeDamage(9999999.0f, false);
    // Comes after the key check, so a kill made there switches to state 0 in the same frame.
    if (EnemyActions::IsDead(*this))
    {
        state = DeathState;
        return;
    }
    // "Shutdown" stays the current layer while it plays backwards, so a returning shield brings no
    // attack until UpdateAnimation has moved on to "Idle".
    if (!AnyPillarCorrupted() || IsLayer("Shutdown"))
        return;
    OrvelEngine::Animator* body = BodyAnimator();
    // An attack under way finishes first.
    if (state == AttackState && body != nullptr && body->IsPlaying() && audioSource != nullptr &&
        audioSource->IsPlaying())
        return;
    const bool icuReady = icuTimer < 1e-6f;
    const bool stormReady = stormBoltTimer < 1e-6f;
    // Phase 0 blocks the shockwaves but not their timer, so they may be ready the moment phase 1
    // begins.
    const bool shockReady = shockwaveTimer < 1e-6f && phase != 0;
    if (!stormReady)
    {
        if (icuReady)
        {
            attackKind = 1;
            state = AttackState;
            return;
        }
        if (!shockReady)
        {
            state = IdleState;
            return;
        }
    }
    // At least one attack is ready by now. The order is orbs, bolt, shockwaves: with the orbs at
    // 1.2 seconds and the other two at 0 in phase 1, attackKind becomes 0 and the shockwaves wait.
    if (icuReady)
        attackKind = 1;
    else if (stormReady)
        attackKind = 0;
    else if (shockReady)
        attackKind = 2;
    state = AttackState;
}

// The order of the tests is the priority: waking, then shutting down, then the dropped shield, and
// only then the state. Attack 0 has no layer of its own and leaves the current one in place.
void Apollyon::UpdateAnimation()
{
    OrvelEngine::Animator* body = BodyAnimator();
    if (IsLayer("Initiate"))
    {
        if (body != nullptr && !body->IsPlaying())
        {
            PlayLayer("Idle");
            // Only once the layer has really changed, so a body without "Idle" does not loop here.
            if (!IsLayer("Initiate"))
                UpdateAnimation();
        }
        return;
    }
    const bool shielded = AnyPillarCorrupted();
    if (IsLayer("Shutdown"))
    {
        if (shielded && body != nullptr && !body->IsPlaying())
        {
            PlayLayer("Idle");
            // Undoes the backward speed Update set when the shield returned; otherwise the
            // following layers would play in reverse as well.
            body->SetSpeed(1.0f);
        }
        return;
    }
    if (!shielded)
    {
        PlayLayerUnlessCurrent("Shutdown");
        return;
    }
    if (state == IdleState)
        PlayLayerUnlessCurrent("Idle");
    else if (state == AttackState && attackKind == 1)
        PlayLayerUnlessCurrent("Fire");
    else if (state == AttackState && attackKind == 2)
        PlayLayerUnlessCurrent("Roar");
    else if (state == DeathState)
        PlayLayerUnlessCurrent("Death");
}

// Runs after UpdateAnimation, so the sounds follow the layer chosen in this same frame.
void Apollyon::LateStateHook()
{
    if (IsLayer("Initiate"))
    {
        if (audioSource != nullptr && !audioSource->IsPlaying())
        {
            audioSource->SetClip(AudioInitiate);
            audioSource->Play();
        }
        return;
    }
    if (AnyPillarCorrupted())
    {
        if (state != AttackState)
            return;
        // The storm bolt maps to null and gets no sound here.
        OrvelEngine::AudioSource* source = attackKind == 1 ? icuSource : attackKind == 2 ? roarSource : nullptr;
        if (source != nullptr && !source->IsPlaying())
            source->Play();
        return;
    }
    // The clip doubles as the mark that this sound was started; without the comparison Play would
    // be called again on every frame of the open window.
    if (audioSource != nullptr && audioSource->GetClip() != AudioShutdown)
    {
        audioSource->SetClip(AudioShutdown);
        audioSource->Play();
    }
}

void Apollyon::FireStormBolt()
{
    // Refilled before the checks, so a missing player or a failed spawn still costs the full
    // cooldown instead of being retried each frame.
    stormBoltTimer = StormBoltCD;
    if (Player::instance.expired())
        return;
    OrvelEngine::GameObject* bolt = OrvelEngine::Prefab::Instantiate(StormBoltPrefab, transform());
    if (bolt == nullptr)
        return;
    // The bolt's circle, not its origin, is centred on the player.
    const OrvelEngine::CircleCollider2D* circle = bolt->GetComponent<OrvelEngine::CircleCollider2D>();
    const Vector2 offset = circle != nullptr ? circle->offset : Vector2(0.0f, 0.0f);
    // With the player at (100, 50) and a circle offset of (0, -20), the origin goes to (100, 70),
    // which puts the circle's centre on the player.
    bolt->transform()->SetPosition(Player::instance->transform()->position() - offset);
}

void Apollyon::FireICUs()
{
    const int count = phase == 0 ? 3 : 6;
    for (int i = 0; i < count; ++i)
    {
        OrvelEngine::GameObject* orb = OrvelEngine::Prefab::Instantiate(ICUPrefab, transform());
        if (orb == nullptr)
            continue;
        orb->transform()->SetPosition(transform()->position());
        // Two separate angles on purpose: the volley spreads unevenly.
        const float a = OrvelEngine::Random::Range(0.0f, MathUtil::FullTurn);
        const float b = OrvelEngine::Random::Range(0.0f, MathUtil::FullTurn);
        // Because the angles differ, the length is not fixed at 1: a cosine and sine of 1 give (1,
        // 1), about 1.41 long, while values near 0 leave the orb almost still.
        if (orb->rigidbody2D != nullptr)
            orb->rigidbody2D->SetVelocity(Vector2(std::cos(a), std::sin(b)));
    }
    icuTimer = ICUCD;
}

void Apollyon::FireShockwaves()
{
    struct Arm
    {
        Vector2 direction;
        float degrees;
    };
    // Each angle is its direction measured counter-clockwise from the positive x axis, so the two
    // must be changed together. The right-hand arm needs no turn.
    const Arm cross[] = {{Vector2(0.0f, 1.0f), 90.0f},
                         {Vector2(0.0f, -1.0f), 270.0f},
                         {Vector2(-1.0f, 0.0f), 180.0f},
                         {Vector2(1.0f, 0.0f), 0.0f}};
    for (const Arm& arm : cross)
    {
        OrvelEngine::GameObject* wave = OrvelEngine::Prefab::Instantiate(ShockwavePrefab, transform());
        if (wave == nullptr)
            continue;
        const Shockwave* script = wave->GetComponent<Shockwave>();
        // The speed comes from the spawned wave itself: at 300 the upward arm gets (0, 300). A
        // wave without the script stays where it is.
        const float speed = script != nullptr ? script->Speed : 0.0f;
        if (wave->rigidbody2D != nullptr)
            wave->rigidbody2D->SetVelocity(arm.direction * speed);
        if (arm.degrees != 0.0f)
            wave->transform()->Rotate(arm.degrees);
    }
    shockwaveTimer = ShockwaveCD;
}

// Looked up afresh on each call, and null without sprite layers, so callers test the result before
// using it.
OrvelEngine::Animator* Apollyon::BodyAnimator() const
{
    return spriteAnimator != nullptr ? spriteAnimator->gameObject->GetComponent<OrvelEngine::Animator>() : nullptr;
}

void Apollyon::PlayLayer(const char* layer)
{
    if (spriteAnimator != nullptr)
        spriteAnimator->Play(layer);
}

// Lets UpdateAnimation ask for the same layer every frame without calling Play again while it is
// current.
void Apollyon::PlayLayerUnlessCurrent(const char* layer)
{
    if (!IsLayer(layer))
        PlayLayer(layer);
}

// Without an animator this is false for every name, so the waking and shutdown holds do not apply.
bool Apollyon::IsLayer(const char* layer) const
{
    const OrvelEngine::Animator* body = BodyAnimator();
    return body != nullptr && body->GetCurrentLayerName() == layer;
}

// Update calls this on every frame of the open window, and the activeSelf test limits SetActive to
// real changes. Switching the field back on relies on Find also returning an object that is
// switched off.
void Apollyon::SetForceField(bool active)
{
    OrvelEngine::GameObject* field = OrvelEngine::GameObject::Find(ForceFieldName);
    if (field != nullptr && field->activeSelf() != active)
        field->SetActive(active);
}

// Clone carries over the settings listed here, so a new setting needs its own line. Timers, flags
// and found objects are left out because Awake and Start fill them.
RTTR_REGISTRATION
{
    RegisterGameScript<Apollyon>("Apollyon", GameScriptPools::Apollyon)
        .property("ICUPrefab", &Apollyon::ICUPrefab)
        .property("StormBoltPrefab", &Apollyon::StormBoltPrefab)
        .property("ShockwavePrefab", &Apollyon::ShockwavePrefab)
        .property("CDMult", &Apollyon::CDMult)
        .property("ICUCD", &Apollyon::ICUCD)
        .property("StormBoltCD", &Apollyon::StormBoltCD)
        .property("ShockwaveCD", &Apollyon::ShockwaveCD)
        .property("ShieldDuration", &Apollyon::ShieldDuration)
        .property("TriggerDistance", &Apollyon::TriggerDistance)
        .property("AudioICU", &Apollyon::AudioICU)
        .property("AudioRoar", &Apollyon::AudioRoar)
        .property("AudioInitiate", &Apollyon::AudioInitiate)
        .property("AudioShutdown", &Apollyon::AudioShutdown)
        .property("AudioDeath", &Apollyon::AudioDeath)
        .property("ForceFieldName", &Apollyon::ForceFieldName);
}
