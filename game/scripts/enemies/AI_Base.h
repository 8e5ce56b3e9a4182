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
// 3 move) whose handlers sit in stateTable, plus knock-back, stun and the hit blink. Each enemy
// replaces the handlers and the transition rule it needs; RunState dispatches to the current one.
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

    // Knock-back away from the hit point.
    virtual void TakeHit(const OrvelEngine::Vector2& hitPoint);
    // Starts the red hit blink.
    virtual void StartHitBlink();
    virtual void OnDeathState();  // handler of state 0
    virtual void OnIdleState();   // handler of state 1; nothing here
    virtual void OnAttackState(); // handler of state 2
    virtual void OnMoveState();   // handler of state 3
    // Runs the handler the table holds for state; nothing when it holds none (or an empty one).
    virtual void RunState();
    // Decides transitions; nothing here.
    virtual void UpdateState();
    // Chooses the animation of the state; nothing here.
    virtual void UpdateAnimation();
    // Runs after UpdateAnimation; nothing here.
    virtual void LateStateHook();

    // A copy with the registered settings; everything found or counted starts over.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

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
    // Copies what Clone copies into a copy of a subclass.
    void CopyEnemyTo(AI_Base& copy) const;
};
