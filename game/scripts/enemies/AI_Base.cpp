/*
 * Runs an enemy as a small state machine whose handlers sit in a table keyed by state. Awake fills
 * the table and resets the timers, and Start looks up the components the rest works with. Each
 * Update advances the hit blink and then takes one of three ways: flinch, stun, or the normal
 * frame, in which UpdateState may change the state and RunState calls its handler. TakeHit is the
 * way into a stun. Subclasses shape the behaviour by overriding the handlers and the empty hooks.
 */
#include "game/scripts/enemies/AI_Base.h"

#include <rttr/registration>

#include <cmath>

#include "core/Debug.h"
#include "core/MathUtil.h"
#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Coin.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/PlayerStatistics.h"

AI_Base::AI_Base(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void AI_Base::Awake()
{
    // Member pointers to virtual operations dispatch virtually, so a subclass's override runs.
    const StateHandler handlers[] = {&AI_Base::OnDeathState, &AI_Base::OnIdleState, &AI_Base::OnAttackState,
                                     &AI_Base::OnMoveState};
    // The state numbers double as indexes into handlers, so the array must follow their order.
    // Keys already present are kept, which lets handlers entered before Awake survive.
    for (int key = DeathState; key <= MoveState; ++key)
        if (!stateTable.ContainsKey(key))
            stateTable.Add(key, handlers[key]);
    knockbackTimer = KnockbackCD;
    stunTimer = StunDuration;
    blinkTime = 0.0f;
    blinkActive = false;
    blinkReturning = false;
    state = IdleState;
    flinchTimer = 0.5f;
}

void AI_Base::Start()
{
    player = Observers::Live(Player::instance);
    health = Observers::Observe(gameObject->GetComponent<Health>());
    // The Animator may sit on the enemy itself or on its "Body" child; the enemy's own wins.
    OrvelEngine::Animator* ownAnimator = gameObject->GetComponent<OrvelEngine::Animator>();
    if (ownAnimator == nullptr)
        if (OrvelEngine::Transform* body = transform()->Find("Body"))
            ownAnimator = body->gameObject->GetComponent<OrvelEngine::Animator>();
    animator = Observers::Observe(ownAnimator);
    selfTransform = Observers::Observe(transform());
    rigidbody = Observers::Observe(gameObject->rigidbody2D);
    // A circle is preferred, and a box is looked for only when there is none.
    OrvelEngine::Collider2D* ownCollider = gameObject->GetComponent<OrvelEngine::CircleCollider2D>();
    if (ownCollider == nullptr)
        ownCollider = gameObject->GetComponent<OrvelEngine::BoxCollider2D>();
    collider = Observers::Observe(ownCollider);
    audioSource = gameObject->GetComponent<OrvelEngine::AudioSource>();
    navAgent = Observers::Observe(gameObject->GetComponent<OrvelEngine::AI::NavMeshAgent>());
    graphic = gameObject->GetComponent<OrvelEngine::UI::AnimatedImage>();
    // This is the colour a blink returns to, so it has to be read before the first blink tints the
    // image.
    normalColor = graphic != nullptr ? graphic->GetColor() : OrvelEngine::Color(1.0f, 1.0f, 1.0f, 1.0f);
}

void AI_Base::Update()
{
    if (GameManager::IsPaused())
        return;
    const float deltaTime = OrvelEngine::Time::GetDeltaTime();
    UpdateHitBlink(deltaTime);
    // References into status, so clearing them below clears the enemy's real flags.
    bool& flinch = status.flags[Status::Flinch];
    bool& stunned = status.flags[Status::Stunned];
    // Flinch goes before stun, so the stun timers stand still while a flinch lasts.
    if (flinch)
    {
        SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
        if (flinchTimer > 0.0f)
            flinchTimer -= deltaTime;
        else
        {
            // Sets the length of the next flinch: the first after Awake lasts about 0.5 seconds,
            // later ones about 0.1.
            flinchTimer = 0.1f;
            flinch = false;
        }
    }
    else if (stunned)
    {
        // Both timers run side by side. With KnockbackCD 0.2 and StunDuration 1, the push from
        // TakeHit is left alone for about 0.2 seconds and the enemy then stands still for the
        // remaining 0.8.
        if (knockbackTimer < 1e-6f)
            SetVelocity(OrvelEngine::Vector2(0.0f, 0.0f));
        else
            knockbackTimer -= deltaTime;
        if (stunTimer < 1e-6f)
            stunned = false;
        else
            stunTimer -= deltaTime;
    }
    else
    {
        // Death is final: UpdateState is no longer asked, so it cannot lead out of that state.
        if (state != DeathState)
            UpdateState();
        UpdateAnimation();
        LateStateHook();
        // Comes last, so a state chosen in this frame also acts in this frame.
        RunState();
    }
}

void AI_Base::UpdateHitBlink(float deltaTime)
{
    if (!blinkActive || graphic == nullptr)
        return;
    const OrvelEngine::Color red(1.0f, 0.0f, 0.0f, 1.0f);
    if (blinkTime >= 1.0f)
    {
        // A half ends at the start of the frame after it reached red (or the normal colour again).
        if (blinkReturning)
            blinkActive = false;
        // After the first half blinkActive is still set and the way back begins. After the second
        // it has just been cleared, so this gives false and the next blink starts towards red.
        blinkReturning = !blinkReturning && blinkActive;
        blinkTime = 0.0f;
        return;
    }
    // A half takes about 0.067 seconds. With frames of 0.02 seconds blinkTime goes 0.3, 0.6, 0.9,
    // 1.2, and the frame after that ends the half.
    blinkTime += deltaTime * 15.0f;
    graphic->SetColor(blinkReturning ? OrvelEngine::Color::Lerp(red, normalColor, blinkTime)
                                     : OrvelEngine::Color::Lerp(normalColor, red, blinkTime));
}

void AI_Base::SetVelocity(const OrvelEngine::Vector2& velocity)
{
    if (!rigidbody.expired())
        rigidbody->SetVelocity(velocity);
}

void AI_Base::TakeHit(const OrvelEngine::Vector2& hitPoint)
{
    bool& stunned = status.flags[Status::Stunned];
    // A stunned enemy takes no new push, so repeated hits cannot prolong the stun.
    if (stunned)
        return;
    const OrvelEngine::Vector2 position = transform()->position();
    OrvelEngine::Vector2 direction;
    // A hit at the enemy's own position gives no direction to normalise, so a random one is used.
    if (hitPoint.Approximately(position, 1e-10f))
    {
        const float angle = OrvelEngine::Random::Range(0.0f, MathUtil::FullTurn);
        direction = OrvelEngine::Vector2(std::cos(angle), std::sin(angle));
    }
    else
        direction = (position - hitPoint).normalized();
    // The direction has length 1 and points away from the hit: a hit at (0, 0) on an enemy at (3,
    // 4) gives (0.6, 0.8).
    knockbackVelocity = direction * KnockbackSpeed;
    SetVelocity(knockbackVelocity);
    // A "cannotstun" enemy is pushed all the same; its states overwrite the push at their next move.
    stunned = !gameObject->HasTag("cannotstun");
    knockbackTimer = KnockbackCD;
    stunTimer = StunDuration;
}

// Sets moveDirection and the facing but does not move the enemy; OnMoveState turns the direction
// into a velocity.
void AI_Base::ChasePlayer()
{
    if (Player::instance.expired())
        return;
    const OrvelEngine::Vector2 target = Player::instance->transform()->position();
    const OrvelEngine::Vector2 position = transform()->position();
    OrvelEngine::AI::NavMeshAgent* agent = Observers::Live(navAgent);
    // The path is looked at only after SetDestination has accepted the target. Without an agent or
    // a path the enemy falls back to IdleState.
    if (agent != nullptr && agent->SetDestination(target) && agent->path.Count() >= 1)
    {
        // The path's next node matters only when something blocks the direct way; otherwise the
        // enemy heads straight for the player.
        if (agent->GetCurrentNode() != nullptr && !HasStraightPath(target))
        {
            OrvelEngine::Vector2 next = agent->GetNextPosition();
            // The matrix of the "Pathfinding" object takes the node's position into world space,
            // where it can be compared with the enemy's.
            if (OrvelEngine::GameObject* pathfinding = OrvelEngine::GameObject::Find("Pathfinding"))
                next = pathfinding->transform()->GetLocalToWorldMatrix().MultiplyPoint(next);
            moveDirection = (next - position).normalized();
        }
        else
            moveDirection = (target - position).normalized();
    }
    else
        state = IdleState;
    OrvelEngine::Vector2& scale = transform()->localScale();
    // Taking the magnitude first makes the sign depend on the player's side alone: a scale of -2
    // becomes 2 when the player is to the right.
    const float width = std::fabs(scale.x);
    transform()->SetLocalScale(OrvelEngine::Vector2(target.x > position.x ? width : -width, scale.y));
}

// Walks the grid from the enemy's node to the target's and fails at the first blocked one. A false
// answer, also given when either end is off the grid, makes ChasePlayer follow the path.
bool AI_Base::HasStraightPath(const OrvelEngine::Vector2& target)
{
    const OrvelEngine::AI::Node* from = OrvelEngine::AI::NavMesh::NodeAt(transform()->position());
    if (from == nullptr)
    {
        OrvelEngine::Debug::LogWarning("An enemy is out of the map!");
        return false;
    }
    const OrvelEngine::AI::Node* to = OrvelEngine::AI::NavMesh::NodeAt(target);
    if (to == nullptr)
    {
        OrvelEngine::Debug::LogWarning("Player is out of the map!");
        return false;
    }
    int column = from->gridPos.x;
    int row = from->gridPos.y;
    const int targetColumn = to->gridPos.x;
    const int targetRow = to->gridPos.y;
    // Both ends lie on the grid, so every node of the walk between them does too.
    while (column != targetColumn || row != targetRow)
    {
        // Tested before stepping, so the enemy's own node counts and the target's node does not.
        if (OrvelEngine::AI::NavMesh::nodes[column][row].blocked)
            return false;
        // Each difference of comparisons is -1, 0 or 1, so the walk goes diagonally until one axis
        // matches: from (2, 5) to (5, 4) it visits (3, 4) and (4, 4).
        column += (targetColumn > column) - (targetColumn < column);
        row += (targetRow > row) - (targetRow < row);
    }
    return true;
}

void AI_Base::DropCoin()
{
    OrvelEngine::GameObject* coinObject =
        OrvelEngine::Prefab::Instantiate(CoinPrefab, transform()->parent(), transform()->position(), false);
    if (coinObject == nullptr)
        return;
    if (Coin* coin = coinObject->GetComponent<Coin>())
    {
        // The limits go in first, since Value is drawn from the coin's own fields.
        coin->MinValue = CoinMinValue;
        coin->MaxValue = CoinMaxValue;
        coin->Value = OrvelEngine::Random::Range(coin->MinValue, coin->MaxValue);
    }
    if (OrvelEngine::Rigidbody2D* body = coinObject->rigidbody2D)
    {
        // A whole number of degrees turned into radians: 90 becomes about 1.571, which pushes the
        // coin along (0, 1).
        const float angle = static_cast<float>(OrvelEngine::Random::Range(0, 360)) * 0.017453292f;
        body->AddForce(OrvelEngine::Vector2(std::cos(angle), std::sin(angle)) * 100.0f);
    }
}

void AI_Base::StartHitBlink()
{
    // Raises the flag only, so a hit during a blink lets that blink finish instead of restarting
    // it.
    blinkActive = true;
}

void AI_Base::OnDeathState()
{
    if (!PlayerStatistics::instance.expired())
        PlayerStatistics::instance->AddKill();
    gameObject->Destroy();
}

void AI_Base::OnIdleState()
{
}

void AI_Base::OnAttackState()
{
    if (Player::instance.expired())
        return;
    if (Health* playerHealth = Player::instance->gameObject->GetComponent<Health>())
        playerHealth->TakeDamage(100.0f, false);
}

void AI_Base::OnMoveState()
{
    // Update keeps stunned enemies out of their states; this covers a stun set later in the same
    // frame, whose push the chase would overwrite.
    if (status.flags[Status::Stunned])
        return;
    ChasePlayer();
    SetVelocity(moveDirection * Speed);
}

void AI_Base::RunState()
{
    StateHandler handler = nullptr;
    // A state without a handler does nothing.
    if (stateTable.TryGetValue(state, handler) && handler != nullptr)
        (this->*handler)();
}

void AI_Base::UpdateState()
{
}

void AI_Base::UpdateAnimation()
{
}

void AI_Base::LateStateHook()
{
}

stde::shared_ptr<OrvelEngine::Component> AI_Base::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<AI_Base> copy = OrvelEngine::CloneRegistered(*this, newOwner);
    if (!copy)
        return copy;
    CopyEnemyStateTo(*copy);
    return copy;
}

// Carries what the registered properties leave out. Timers and component observers are not copied,
// as Awake and Start set them for each enemy.
void AI_Base::CopyEnemyStateTo(AI_Base& copy) const
{
    copy.status = status;
    copy.moveDirection = moveDirection;
    // The handlers are member pointers tied to no object, so the copied table works on the new
    // enemy.
    copy.stateTable = stateTable;
    copy.state = state;
}

RTTR_REGISTRATION
{
    RegisterGameScript<AI_Base>("AI_Base", GameScriptPools::AI_Base)
        .property("Speed", &AI_Base::Speed)
        .property("Damage", &AI_Base::Damage)
        .property("KnockbackCD", &AI_Base::KnockbackCD)
        .property("StunDuration", &AI_Base::StunDuration)
        .property("CoinPrefab", &AI_Base::CoinPrefab)
        .property("PoofPrefab", &AI_Base::PoofPrefab)
        .property("AreaClearName", &AI_Base::AreaClearName)
        .property("CoinMinValue", &AI_Base::CoinMinValue)
        .property("CoinMaxValue", &AI_Base::CoinMaxValue);
}
