#pragma once
#include "core/Color.h"
#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"
#include "game/scripts/combat/Status.h"

namespace OrvelEngine
{
class Animator;
class AudioSource;
class Collider2D;
class Prefab;
class Rigidbody2D;
class Transform;
namespace AI
{
class NavMeshAgent;
}
namespace UI
{
class AnimatedImage;
}
} // namespace OrvelEngine
class Health;
class Player;

// The base of every enemy and boss: a state machine over four states (0 death, 1 idle, 2 attack,
// 3 move) whose handlers sit in stateTable, plus the hit blink, the flinch after damage, knock-back
// and stun, the chase over the navigation grid, the coin drop and the default death. Each enemy
// replaces the handlers and the transition rule it needs; RunState dispatches to the current one.
//
// Update runs, every frame the game is not paused: the blink, then exactly one of the flinch (held
// still), the stun (the knock-back slide, then standing) or the state machine (UpdateState unless
// dead, UpdateAnimation, LateStateHook, RunState).
class AI_Base : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    using StateHandler = void (AI_Base::*)();

    static constexpr int DeathState = 0;
    static constexpr int IdleState = 1;
    static constexpr int AttackState = 2;
    static constexpr int MoveState = 3;

    explicit AI_Base(OrvelEngine::GameObject* owner);
    ~AI_Base() override = default;

    // Fills the four states the table still lacks (entries already there stay), resets the timers and
    // the blink, and enters the idle state.
    void Awake() override;
    // Takes the player and the enemy's own components; the blink's normal colour is the graphic's now.
    void Start() override;
    void Update() override;

    // Knock-back away from the hit point (a random way when the enemy stands on it) and, unless the
    // object is tagged "cannotstun", a stun; nothing while already stunned.
    virtual void TakeHit(const OrvelEngine::Vector2& hitPoint);
    // Starts the red hit blink.
    virtual void StartHitBlink();
    virtual void OnDeathState();  // handler of state 0: counts the kill and destroys the object
    virtual void OnIdleState();   // handler of state 1; nothing here
    virtual void OnAttackState(); // handler of state 2: 100 damage to the live player
    virtual void OnMoveState();   // handler of state 3: unless stunned, the chase at Speed
    // Runs the handler the table holds for state; nothing when it holds none (or an empty one).
    virtual void RunState();
    // Decides transitions; nothing here.
    virtual void UpdateState();
    // Chooses the animation of the state; nothing here.
    virtual void UpdateAnimation();
    // Runs after UpdateAnimation; nothing here.
    virtual void LateStateHook();

    // A copy with the registered settings, the status flags, moveDirection, the state table and
    // state; everything found or counted starts over.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // Points moveDirection at the live player, along the agent's path while the way straight there is
    // blocked, and turns the enemy to face the player. Without a usable path the enemy goes idle
    // (state 1) and keeps its direction.
    void ChasePlayer();
    // Whether the grid walk from the enemy's node to the target's node (diagonal first, then
    // straight) meets no blocked node; the enemy's own node is tested, the target's is not. False,
    // with a warning, when either point is off the grid.
    bool HasStraightPath(const OrvelEngine::Vector2& target);
    // One coin from CoinPrefab at the enemy's position, under its parent, valued from CoinMinValue
    // and CoinMaxValue and pushed a random way.
    void DropCoin();

    // Speed of the knock-back TakeHit gives (a velocity, not a force).
    static constexpr float KnockbackSpeed = 6000.0f;

    // The Player on the player's object, taken in Start. It can end before the enemy does: test
    // Player::instance for a live player before every use.
    Player* player = nullptr;
    stde::observer_ptr<OrvelEngine::Animator> animator;          // own Animator (or that of the child "Body"), taken in Start
    stde::observer_ptr<OrvelEngine::Transform> selfTransform;    // own Transform, taken in Start
    stde::observer_ptr<OrvelEngine::Rigidbody2D> rigidbody;      // own body; all movement sets its velocity
    stde::observer_ptr<OrvelEngine::Collider2D> collider;        // own collider, taken in Start
    stde::observer_ptr<OrvelEngine::AI::NavMeshAgent> navAgent;  // own navigation agent, when present
    OrvelEngine::AudioSource* audioSource = nullptr;             // own AudioSource, taken in Start; null when none
    OrvelEngine::UI::AnimatedImage* graphic = nullptr;           // own sprite image, the target of the hit blink; null when none
    stde::observer_ptr<Health> health;                           // own Health, taken in Start; its hit points decide death
    Status status;                                               // flag Buffed, Flinch (held still) and Stunned (no state runs)
    OrvelEngine::Vector2 moveDirection;                          // direction the move state drives along
    OrvelEngine::Vector2 knockbackVelocity;                      // velocity given by the last knock-back
    stde::shared_ptr<OrvelEngine::Prefab> CoinPrefab;            // coin dropped on death; may be empty
    stde::shared_ptr<OrvelEngine::Prefab> PoofPrefab;            // effect spawned on death; may be empty
    System::Collections::Generic::Dictionary<int, StateHandler> stateTable; // state -> handler, filled in Awake
    int state = 0;                 // 0 death, 1 idle, 2 attack, 3 move; 1 once awake
    String AreaClearName;          // stored in files; nothing reads it
    float Damage = 0.0f;           // damage of the default attack
    float Speed = 0.0f;            // move speed
    float KnockbackCD = 0.0f;      // seconds of knock-back push after a hit
    float knockbackTimer = 0.0f;   // counts KnockbackCD down
    float StunDuration = 0.0f;     // seconds of stun after a hit
    float stunTimer = 0.0f;        // counts StunDuration down
    float flinchTimer = 0.0f;      // length of the next flinch: 0.5 once awake, 0.1 after each flinch
    int CoinMaxValue = 0;          // largest value of the dropped coin
    int CoinMinValue = 0;          // smallest value of the dropped coin
    OrvelEngine::Color normalColor; // colour of graphic taken in Start; white until then
    float blinkTime = 0.0f;        // progress of the current blink half, 0 to 1
    bool blinkActive = false;      // a hit blink is running (tint towards red and back)
    bool blinkReturning = false;   // the blink is in its second half, back to normalColor

protected:
    // The working state a clone carries besides the registered fields (a subclass's clone too).
    void CopyEnemyStateTo(AI_Base& copy) const;
    // Sets the body's velocity; nothing when the body is gone.
    void SetVelocity(const OrvelEngine::Vector2& velocity);

private:
    void UpdateHitBlink(float deltaTime);
};
