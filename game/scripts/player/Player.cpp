/*
 * Runs the player's frame: aiming, walking, dashing, bashing, firing, knockback, health display
 * and death. Awake and Start prepare the state and find the objects it drives; Start also fills
 * the static loadout and statistics instances and zeroes the run's records. Update then keeps a
 * fixed order: wall correction, pause, death, health and aim, knockback, input, firing, animation,
 * returning early at pause, death or knockback. MoveState links the steps: input sets it and
 * UpdateAnimation picks the clip from it. A bash also works the other way, since input waits for
 * the body's bash clip to stop before leaving Bashing.
 */
#include "game/scripts/player/Player.h"

#include <cmath>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "core/Random.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ParticleContainer.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/menus/SceneTransition.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"
#include "game/scripts/TrailingBar.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/combat/PowerUpHandler.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/BraidBash.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"

stde::observer_ptr<Player> Player::instance;
bool Player::godModeEnabled = false;

namespace
{
// The red bar behind the health bar.
constexpr TrailingBarRates HealthTrail = {0.018f, 0.05f, 0.05f, 0.018f};
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Vector2;

// Timers count as spent at or below these.
constexpr float SpentDash = 0.0000001f;
constexpr float Spent = 0.000001f;

// The held direction keys as a sum of unit steps: W up, A left, S down, D right.
Vector2 KeyDirection(bool& anyHeld)
{
    const struct
    {
        KeyCode key;
        Vector2 step;
    } keys[] = {{KeyCode::W, Vector2(0.0f, 1.0f)},
                {KeyCode::A, Vector2(-1.0f, 0.0f)},
                {KeyCode::S, Vector2(0.0f, -1.0f)},
                {KeyCode::D, Vector2(1.0f, 0.0f)}};
    // Opposite keys cancel but still count as held: W with S gives (0, 0) and anyHeld true, so the
    // run animation and footsteps go on while the player stands still.
    Vector2 direction;
    anyHeld = false;
    for (const auto& k : keys)
    {
        if (!Input::GetKey(k.key))
            continue;
        direction += k.step;
        anyHeld = true;
    }
    return direction;
}

// The image that is the graphic of the object at path below parent (or found in the scene when parent
// is null); empty when anything on the way is missing.
stde::observer_ptr<OrvelEngine::UI::Image> ImageAt(OrvelEngine::Transform* parent, const String& path)
{
    OrvelEngine::GameObject* found = nullptr;
    if (parent == nullptr)
        found = OrvelEngine::GameObject::Find(path);
    else if (OrvelEngine::Transform* t = parent->Find(path))
        found = t->gameObject;
    // A graphic that is not an Image fails the cast and gives an empty observer, just like a
    // missing object.
    return found != nullptr ? Observers::Observe(dynamic_cast<OrvelEngine::UI::Image*>(found->graphic))
                            : stde::observer_ptr<OrvelEngine::UI::Image>();
}

OrvelEngine::GameObject* ChildObject(OrvelEngine::Transform* parent, int index)
{
    OrvelEngine::Transform* child = parent != nullptr ? parent->GetChild(index) : nullptr;
    return child != nullptr ? child->gameObject : nullptr;
}
} // namespace

Player::Player(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Player::Clone(OrvelEngine::GameObject& newOwner)
{
    // The registered fields, then the working state a copy carries too.
    stde::shared_ptr<Player> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    // CloneRegistered covers the properties listed at the end of the file. New working state that
    // a copy should carry has to be added here by hand.
    if (copy)
    {
        copy->Grabbed = Grabbed;
        copy->KnockedBack = KnockedBack;
        copy->AimDirection = AimDirection;
        copy->MoveState = MoveState;
        copy->DashTimer = DashTimer;
        copy->DashCooldownTimer = DashCooldownTimer;
        copy->FireHeld = FireHeld;
        copy->DashReady = DashReady;
    }
    return copy;
}

void Player::OnDestroy()
{
    if (!SoundSource.expired())
        SoundSource->Stop();
}

void Player::Awake()
{
    // The player that woke last is the one other code finds through instance.
    instance = observer_from_this<Player>();
    DashReady = true;
    GodMode = false;
    DashTimer = DashDuration;
    FillRedDrainRate = HealthTrail.start;
    TotalTime = 0.0f;
    SpeedMultiplier = 1.0f;
}

void Player::Start()
{
    OrvelEngine::Transform* own = gameObject->transform();
    OrvelEngine::Transform* powerUps = own->Find("PowerUpAnimation");
    Portrait = ImageAt(nullptr, "MovraPortrait");
    OrvelEngine::Transform* body = own->Find("PlayerBody");
    BodyAnimator = Observers::Observe(body != nullptr ? body->gameObject->GetComponent<MultiSpriteAnimator>() : nullptr);
    PlayerTransform = Observers::Observe(own);
    Rigidbody = Observers::Observe(gameObject->GetComponent<OrvelEngine::Rigidbody2D>());
    Collider = Observers::Observe(dynamic_cast<OrvelEngine::CircleCollider2D*>(gameObject->collider2D));
    SoundSource = Observers::Observe(gameObject->GetComponent<OrvelEngine::AudioSource>());
    HealthComponent = Observers::Observe(gameObject->GetComponent<Health>());

    OrvelEngine::Transform* loadout = own->Find("WeaponLoadout");
    // ActiveWeapon and LoadoutObject read this static, so aiming and firing have no gun to work
    // with until it is filled here.
    WeaponLoadout::instance = Observers::Observe(loadout != nullptr ? loadout->gameObject->GetComponent<WeaponLoadout>() : nullptr);
    // Remembered so that HandleInput does not hand out guns in a scene where the loadout began
    // switched off.
    LoadoutActiveAtStart = loadout != nullptr && loadout->gameObject->activeSelf();
    PlayerStatistics::instance = Observers::Observe(gameObject->GetComponent<PlayerStatistics>());

    if (OrvelEngine::GameObject* bar = OrvelEngine::GameObject::Find("PlayerHealthBar"))
    {
        HealthFill = ImageAt(bar->transform(), "Fill");
        HealthFillRed = ImageAt(bar->transform(), "FillRed");
    }

    const System::Collections::Generic::List<OrvelEngine::ParticleContainer*> particles =
        gameObject->GetComponents<OrvelEngine::ParticleContainer>();
    // The two containers are told apart only by their order on the object: the first is for
    // walking, the second for dashing. Swapping them in the prefab swaps the effects.
    WalkParticles = particles.Count() > 0 ? particles[0] : nullptr;
    DashParticles = particles.Count() > 1 ? particles[1] : nullptr;
    if (DashParticles != nullptr)
        DashParticles->pps = 0;

    // These effects are found by child index, so the order of the children under PowerUpAnimation
    // has to match the numbers here.
    RedRingEffect = ChildObject(powerUps, 5);
    AttackUpEffect = ChildObject(powerUps, 0);
    DefenceUpEffect = ChildObject(powerUps, 1);
    SpeedUpEffect = ChildObject(powerUps, 2);
    HeavenEffect = ChildObject(powerUps, 4);
    HourglassEffect = ChildObject(powerUps, 3);

    FireHeld = false;
    DashReady = true;
    DashCooldownTimer = 0.0f;
    if (!SoundSource.expired())
    {
        SoundSource->SetClip(FootStepsAudio);
        SoundSource->SetVolume(5.0f);
    }
    if (!BodyAnimator.expired())
    {
        BodyAnimator->Play("DeathGeneric");
        BodyAnimator->Play("Idle");
    }

    // A new run starts from zero: each Start clears the score, combo, kills, time, damage, death
    // flag and coins of the one before.
    OrvelEngine::Records::SetInt(RecordKeys::CurrentScore, 0);
    OrvelEngine::Records::SetInt(RecordKeys::MaxCombo, 0);
    OrvelEngine::Records::SetInt(RecordKeys::TotalKilled, 0);
    OrvelEngine::Records::SetFloat(RecordKeys::TotalTime, 0.0f);
    OrvelEngine::Records::SetFloat(RecordKeys::TotalDamageTaken, 0.0f);
    OrvelEngine::Records::SetFloat(RecordKeys::TotalDamageDealt, 0.0f);
    OrvelEngine::Records::SetBool(RecordKeys::PlayerDied, false);
    OrvelEngine::Records::SetInt(RecordKeys::Coins, 0);
}

void Player::Update()
{
    const float dt = OrvelEngine::Time::GetDeltaTime();
    TotalTime += dt;
    OrvelEngine::Transform* own = gameObject->transform();
    // A wall touched since the last update puts the player back where it last stood without a
    // touch. LastPosition is not refreshed on such a frame, so the touching position is not taken
    // as the new place to return to.
    if (HitWall)
    {
        own->SetPosition(LastPosition);
        HitWall = false;
    }
    else
    {
        LastPosition = own->position();
    }
    if (GameManager::IsPaused())
        return;
    if (!HealthComponent.expired() && HealthComponent->IsDead())
    {
        UpdateDeath();
        return;
    }
    UpdateHealthDisplay();
    FaceMouse();

    // Stops the player on each frame without knockback; HandleInput sets the walking velocity
    // again further down. A dash is left out because StartDash sets its velocity only once, and
    // clearing it here would stop the dash on its second frame.
    if (KnockbackTimer < Spent && MoveState != Dashing)
    {
        KnockedBack = false;
        SetVelocity(Vector2(0.0f, 0.0f));
    }
    else
    {
        KnockbackTimer -= dt;
    }

    if (KnockedBack)
    {
        // The dash ends at once, so the push of a knockback taken while dashing is lost.
        if (MoveState == Dashing)
        {
            // EndDash does not touch DashReady, so the charge is spent separately on the next
            // line, as TickDash also does.
            EndDash();
            DashReady = false;
        }
        PlayBodyLayer("Knockback");
        return;
    }

    HandleInput();
    HandleGodModeKeys();
    OrvelEngine::GameObject* loadout = LoadoutObject();
    // FireHeld can be left over from the frame before a dash, since HandleInput returns before
    // refreshing it. The check on the loadout, which is put away during a dash, keeps that old
    // value from firing the gun.
    if (FireHeld && loadout != nullptr && loadout->activeSelf())
    {
        if (DashParticles != nullptr)
            DashParticles->pps = 0;
        // Asked on every frame the button is held; any pause between shots is up to the weapon.
        if (Weapon* weapon = ActiveWeapon())
            weapon->Fire();
    }
    if (BraidBashTimer > Spent)
        BraidBashTimer -= dt;
    UpdateAnimation();
    // Knockback frames return before this line, but TotalTime has already counted them, so the
    // next full update records their time too.
    OrvelEngine::Records::SetFloat(RecordKeys::TotalTime, TotalTime);
}

void Player::UpdateHealthDisplay()
{
    if (HealthComponent.expired())
        return;
    const float f = HealthComponent->CurrentHealth / HealthComponent->MaxHealth;
    if (!Portrait.expired())
    {
        // At exactly 0.75, 0.5 or 0.25 no range holds and the portrait stays as it was.
        const stde::shared_ptr<OrvelEngine::Sprite>* shown = nullptr;
        if (f > 0.75f)
            shown = &Health100Portrait;
        else if (f > 0.5f && f < 0.75f)
            shown = &Health75Portrait;
        else if (f > 0.25f && f < 0.5f)
            shown = &Health50Portrait;
        else if (f < 0.25f)
            shown = &Health25Portrait;
        // Compared first so that the sprite is set only when the health range changes, not on
        // every frame.
        if (shown != nullptr && Portrait->GetSprite() != *shown)
            Portrait->SetSprite(*shown);
    }
    if (HealthFill.expired())
        return;
    HealthFill->SetFillAmount(f);
    if (HealthFillRed.expired())
        return;
    // FillRedDrainRate is kept from frame to frame and starts from HealthTrail's start value in
    // Awake, so the red bar's speed carries on between calls.
    FollowTrailingBar(*HealthFillRed, HealthFill->GetFillAmount(), FillRedDrainRate, HealthTrail);
}

void Player::FaceMouse()
{
    if (GameManager::IsPaused() || PlayerTransform.expired())
        return;
    // The world point under the cursor: the scaled position is in world units from the view centre.
    Vector2 point = Input::GetMousePosition(true);
    if (OrvelEngine::Camera* camera = OrvelEngine::Camera::GetMain())
        point = camera->gameObject->transform()->TransformPoint(point);
    AimDirection = (point - PlayerTransform->position()).normalized();
    const float a = AimDirection.ToAngle();
    Weapon* weapon = ActiveWeapon();
    // Exactly 90 or -90 degrees fails this test and counts as facing left.
    if (a > -90.0f && a < 90.0f)
    {
        PlayerTransform->SetLocalScale(Vector2(1.0f, 1.0f));
        if (weapon != nullptr)
        {
            weapon->gameObject->transform()->SetLocalScale(Vector2(1.0f, 1.0f));
            weapon->gameObject->transform()->SetLocalRotation(a);
        }
        return;
    }
    // Under the mirrored parent this points the gun along the aim with its sprite upright.
    PlayerTransform->SetLocalScale(Vector2(-1.0f, 1.0f));
    if (weapon != nullptr)
    {
        // Example for an aim of 135 degrees: the gun's forward (1, 0) is scaled to (-1, 0), turned
        // by -135 to about (0.71, 0.71), then mirrored by the parent to (-0.71, 0.71), which is
        // 135 degrees again.
        weapon->gameObject->transform()->SetLocalScale(Vector2(-1.0f, -1.0f));
        weapon->gameObject->transform()->SetLocalRotation(-a);
    }
}

void Player::HandleInput()
{
    if (GameManager::IsPaused() || Rigidbody.expired())
        return;
    OrvelEngine::Animator* body = BodyAnimation();
    OrvelEngine::GameObject* loadout = LoadoutObject();
    // While the bash clip is the current layer the gun stays away. Once the clip stops, the state
    // turns Idle here and UpdateAnimation changes the layer, so the loadout comes back through the
    // other branch on the following frame.
    if (body != nullptr && body->GetCurrentLayerName() == "BraidBash")
    {
        if (!body->IsPlaying())
            MoveState = Idle;
    }
    else if (loadout != nullptr && !loadout->activeSelf() && MoveState != Dashing && LoadoutActiveAtStart)
    {
        loadout->SetActive(true);
    }
    // Placed before the dash, bash and walking code, so a grabbed player can start none of them.
    if (Grabbed)
    {
        SetVelocity(Vector2(0.0f, 0.0f));
        return;
    }

    const bool fireHeld = Input::GetKey(KeyCode::MouseLeft);
    const bool bashHeld = Input::GetKey(KeyCode::MouseRight);
    if (bashHeld && MoveState == Dashing)
    {
        // A spent timer makes TickDash end the dash at once and use up its charge. This happens
        // even if TryBraidBash then refuses because its cooldown is still running.
        DashTimer = 0.0f;
        TickDash();
        TryBraidBash();
        return;
    }
    // Space matters only for starting: once Dashing, the dash comes back here each frame until its
    // timer is spent. DashReady stays true throughout, and holding fire drops out to the branch
    // below.
    if ((MoveState == Dashing || Input::GetKeyDown(KeyCode::Space)) && DashReady && !fireHeld)
    {
        if (MoveState != Dashing)
            StartDash();
        TickDash();
        return;
    }
    // Firing abandons a running dash: it ends as a dash ends, but its charge is kept.
    if (MoveState == Dashing)
        EndDash();

    const float dt = OrvelEngine::Time::GetDeltaTime();
    if (!DashReady && DashCooldownTimer > DashCooldown)
    {
        DashReady = true;
        DashCooldownTimer = 0.0f;
    }
    else
    {
        DashCooldownTimer += dt;
    }

    // A bash keeps its state while the player walks, so the movement below still applies but the
    // run animation does not replace the bash.
    if (MoveState != Bashing)
        MoveState = Idle;
    if (WalkParticles != nullptr)
        WalkParticles->SetEnabled(false);
    bool walking = false;
    const Vector2 direction = KeyDirection(walking);
    if (walking && MoveState != Bashing)
        MoveState = Moving;
    FireHeld = fireHeld;
    if (bashHeld)
        TryBraidBash();
    if (!SoundSource.expired())
    {
        if (walking)
        {
            // Started only when silent, since calling Play on every frame would keep restarting
            // the clip.
            if (!SoundSource->IsPlaying())
                SoundSource->Play();
            SoundSource->SetLoop(true);
        }
        else
        {
            SoundSource->Stop();
            SoundSource->SetLoop(false);
        }
    }
    if (walking && WalkParticles != nullptr)
        WalkParticles->SetEnabled(true);
    // Normalising keeps diagonals from being faster: W with D sums to (1, 1), which becomes about
    // (0.71, 0.71) before the speed is applied.
    SetVelocity(direction.normalized() * PlayerSpeed * SpeedMultiplier);
    if (Input::GetKeyOrTap(KeyCode::F))
        UsePowerUp();
}

void Player::StartDash()
{
    MoveState = Dashing;
    bool anyHeld = false;
    // The direction is read once, so keys pressed later do not steer a running dash.
    SetVelocity(KeyDirection(anyHeld).normalized() * DashSpeed);
    // As a trigger the collider no longer blocks against solid ones; walls are then noticed
    // through OnTriggerEnter and answered by the position reset in Update. EndDash makes it solid
    // again.
    if (!Collider.expired())
        Collider->SetIsTrigger(true);
    if (OrvelEngine::GameObject* loadout = LoadoutObject())
        loadout->SetActive(false);
    if (!SoundSource.expired())
        SoundSource->PlayOneShot(DashAudio, 1.0f);
    if (DashParticles != nullptr)
        DashParticles->pps = 1000;
}

void Player::TickDash()
{
    // Tested before the time is taken off. With a DashDuration of 0.5 and frames of 0.25 s the
    // first two calls count down to 0 and the third ends the dash.
    if (DashTimer <= SpentDash)
    {
        EndDash();
        DashReady = false;
        return;
    }
    DashTimer -= OrvelEngine::Time::GetDeltaTime();
}

void Player::EndDash()
{
    // Refilled here, so the next StartDash finds a full timer without setting it.
    DashTimer = DashDuration;
    MoveState = Idle;
    if (!Collider.expired())
        Collider->SetIsTrigger(false);
    if (DashParticles != nullptr)
        DashParticles->pps = 0;
    SetVelocity(Vector2(0.0f, 0.0f));
}

void Player::TryBraidBash()
{
    OrvelEngine::Animator* body = BodyAnimation();
    // Holding the right button asks on every frame; a bash whose clip is still playing is not
    // started over, even if the cooldown is already spent.
    if (body != nullptr && body->GetCurrentLayerName() == "BraidBash" && body->IsPlaying())
        return;
    if (BraidBashTimer > Spent || !BraidBashPrefab)
        return;
    OrvelEngine::Transform* parent = !GameManager::instance.expired() ? GameManager::instance->bulletsRoot : nullptr;
    OrvelEngine::GameObject* bash = BraidBashPrefab->Instantiate(parent);
    if (bash == nullptr)
        return;
    BraidBash* melee = bash->GetComponent<BraidBash>();
    OrvelEngine::Transform* placed = melee != nullptr ? melee->gameObject->transform() : bash->transform();
    placed->SetPosition(gameObject->transform()->position());
    MoveState = Bashing;
    BraidBashTimer = BraidBashCooldown;
    OrvelEngine::Animator* animation = bash->GetComponent<OrvelEngine::Animator>();
    // Taken from the bash object's own clip, so that UpdateAnimation can stretch the body's clip
    // to the same length.
    BraidBashDuration = animation != nullptr && animation->GetCurrentClip() ? animation->GetCurrentClip()->duration : 0.0f;
    // Hides the gun for the bash; HandleInput brings it back after the body's clip has stopped.
    if (OrvelEngine::GameObject* loadout = LoadoutObject())
        loadout->SetActive(false);
    if (!SoundSource.expired())
        SoundSource->PlayOneShot(BraidBashAudio, 1.0f);
}

void Player::HandleGodModeKeys()
{
    if (Input::GetKeyDown(KeyCode::Num0))
    {
        if (GodMode)
        {
            OrvelEngine::Debug::Log("GOD MODE is Active");
        }
        else
        {
            // The flags change together: GodMode turns Knockback away, Invulnerable is passed to
            // the health component, and the static godModeEnabled can be read without a player at
            // hand.
            GodMode = true;
            if (!HealthComponent.expired())
                HealthComponent->Invulnerable = true;
            godModeEnabled = true;
            OrvelEngine::Debug::Log("GOD MODE Activated");
        }
    }
    if (Input::GetKeyDown(KeyCode::Num9))
    {
        if (GodMode)
        {
            GodMode = false;
            if (!HealthComponent.expired())
                HealthComponent->Invulnerable = false;
            godModeEnabled = false;
            OrvelEngine::Debug::Log("GOD MODE Deactivated");
        }
        else
        {
            OrvelEngine::Debug::Log("GOD MODE is not Active");
        }
    }
}

void Player::UpdateDeath()
{
    // Update stops at death before the knockback timer, so KnockedBack keeps the value it had then
    // and the same clip is chosen on each call.
    PlayBodyLayer(KnockedBack ? "Knockback" : "DeathGeneric");
    OrvelEngine::Animator* body = BodyAnimation();
    // The defeat scene waits for the clip to finish; without a body animator there is no wait.
    if (body != nullptr && body->IsPlaying())
        return;
    // The lock holds the game still from the next frame on, and comes back if Escape lifted it.
    GameManager::LockPause();
    OrvelEngine::Records::SetBool(RecordKeys::PlayerDied, true);
    // Asked for once: without a game manager nothing stops the updates that follow.
    if (DefeatRequested)
        return;
    DefeatRequested = true;
    Game::SceneTransition::ChangeScene("scenes/defeat", 0.4f, 1.0f, 1.0f);
}

void Player::UpdateAnimation()
{
    if (KnockedBack || BodyAnimator.expired())
        return;
    OrvelEngine::Animator* body = BodyAnimation();
    // The speed that makes the current clip last the given seconds.
    auto lastFor = [body](float seconds) {
        // A clip of 1 s that should last 0.25 s gets speed 4. It must run after Play, since it
        // measures whichever clip is current.
        if (body != nullptr && body->GetCurrentClip())
            body->SetSpeed(body->GetCurrentClip()->duration / seconds);
    };
    switch (MoveState)
    {
    case Moving:
        // Dash and bash leave their own speed on the animator, so walking and idling set it back
        // to normal.
        if (body != nullptr)
            body->SetSpeed(1.0f);
        PlayBodyLayer(Tutorial ? "TutorialRun" : "Run");
        break;
    case Dashing:
        // Played only on entering the layer; playing it on every frame would hold the clip at its
        // start.
        if (body != nullptr && body->GetCurrentLayerName() != "Dash")
        {
            BodyAnimator->Play("Dash");
            lastFor(DashDuration);
        }
        break;
    case Bashing:
        if (body != nullptr && body->GetCurrentLayerName() != "BraidBash")
        {
            BodyAnimator->Play("BraidBash");
            lastFor(BraidBashDuration);
        }
        break;
    default:
        if (body != nullptr)
            body->SetSpeed(1.0f);
        PlayBodyLayer(Tutorial ? "TutorialIdle" : "Idle");
        break;
    }
}

void Player::Knockback(const Vector2& from, float force)
{
    // Further hits are ignored until Update clears KnockedBack, so pushes neither add up nor
    // extend each other.
    if (GodMode || KnockedBack)
        return;
    const Vector2 at = gameObject->transform()->position();
    Vector2 direction;
    // A source on top of the player gives no direction to push in, so a random one is drawn from
    // the full circle.
    if (from.Approximately(at, 1e-10f))
    {
        const float t = OrvelEngine::Random::Range(0.0f, MathUtil::FullTurn);
        direction = Vector2(std::cos(t), std::sin(t));
    }
    else
    {
        direction = (at - from).normalized();
    }
    // From (0, 0) with the player at (3, 4) and force 10, the direction is (0.6, 0.8) and the push
    // (6, 8).
    KnockbackVelocity = direction * force;
    SetVelocity(KnockbackVelocity);
    KnockedBack = true;
    // The velocity is set just once; Update counts this timer down and stops the player when it is
    // spent.
    KnockbackTimer = KnockbackCooldown;
}

void Player::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // Only leaves a mark; the next Update moves the player back and clears it.
    if (other.HasTag("wall"))
        HitWall = true;
}

void Player::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // Marks the wall again for as long as the overlap lasts, because Update clears the mark each
    // time it answers it.
    OnTriggerEnter(other);
}

OrvelEngine::Animator* Player::BodyAnimation() const
{
    MultiSpriteAnimator* body = Observers::Live(BodyAnimator);
    return body != nullptr ? body->animator : nullptr;
}

void Player::PlayBodyLayer(const char* layer)
{
    if (BodyAnimator.expired())
        return;
    OrvelEngine::Animator* body = BodyAnimation();
    // Does not restart a layer that is already current. UpdateDeath depends on this: it calls on
    // every frame and waits for the clip to run out.
    if (body == nullptr || body->GetCurrentLayerName() != layer)
        BodyAnimator->Play(layer);
}

void Player::SetVelocity(const Vector2& velocity)
{
    if (!Rigidbody.expired())
        Rigidbody->SetVelocity(velocity);
}

OrvelEngine::GameObject* Player::LoadoutObject() const
{
    // Looked up through the static on each call and not stored, so a loadout that has gone yields
    // null here.
    WeaponLoadout* loadout = Observers::Live(WeaponLoadout::instance);
    return loadout != nullptr ? loadout->gameObject : nullptr;
}

Weapon* Player::ActiveWeapon() const
{
    WeaponLoadout* loadout = Observers::Live(WeaponLoadout::instance);
    return loadout != nullptr ? loadout->ActiveWeapon : nullptr;
}

void Player::UsePowerUp()
{
    // Held down, F asks every frame; the handler accepts one use per power-up picked up.
    if (PowerUpHandler* handler = gameObject->GetComponent<PowerUpHandler>())
        handler->Use();
}

RTTR_REGISTRATION
{
    RegisterGameScript<Player>("Player", GameScriptPools::Player)
        .property("Tutorial", &Player::Tutorial)
        .property("DashDuration", &Player::DashDuration)
        .property("DashCooldown", &Player::DashCooldown)
        .property("BraidBashCooldown", &Player::BraidBashCooldown)
        .property("KnockbackCooldown", &Player::KnockbackCooldown)
        .property("AreaClearName", &Player::AreaClearName)
        .property("DeathScreenName", &Player::DeathScreenName)
        .property("DashSpeed", &Player::DashSpeed)
        .property("Health100Portrait", &Player::Health100Portrait)
        .property("Health75Portrait", &Player::Health75Portrait)
        .property("Health50Portrait", &Player::Health50Portrait)
        .property("Health25Portrait", &Player::Health25Portrait)
        .property("DashAudio", &Player::DashAudio)
        .property("FootStepsAudio", &Player::FootStepsAudio)
        .property("BraidBashAudio", &Player::BraidBashAudio)
        .property("PlayerSpeed", &Player::PlayerSpeed)
        .property("BraidBashPrefab", &Player::BraidBashPrefab);
}
