#pragma once
#include "core/Dictionary.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "game/scripts/enemies/AI_Base.h"

namespace OrvelEngine
{
class AudioClip;
class Prefab;
namespace UI
{
class Image;
}
} // namespace OrvelEngine
class Lucida_Right_Arm;
class Lucina_Left_Hand;
class MultiSpriteAnimator;

// The walking twin boss. It waits, untouchable, until the player comes within trigger_dist_; then it
// idles, walks towards the player (max_dist_ world units at most, and never into melee range), and
// attacks through attackTable by attackKind: the grab (0: it backs off to where it engaged, its
// right hand flies at the player after a warning and drags a caught player back for a point-blank
// shotgun blast), the melee swipe of the right arm (2) and a volley of the left hand's guns (3).
// When it dies it plays its death animation, counts the kill and, 3 s later, the score scene
// "scenes/scoreTwins" is asked for.
//
// Its object tree: the children "Body" (Animator and MultiSpriteAnimator with the layers
// "IdleFront", "IdleBack", "HorizontalWalkFront", "HorizontalWalkBack", "VerticalWalkFront",
// "VerticalWalkBack", "MeleeFront", "MeleeBack", "DeathFront", "DeathBack"), "LensFlare", "PoofL"
// and "PoofR" (Animators); a Lucida_Right_Arm, a Lucina_Left_Hand and a TS_Spawned_Collider among its
// descendants; in the scene "BossHealthBar" with the images "Fill" and "FillRed". A missing piece
// leaves its reference empty and the steps that need it are skipped.
class Twin_Souls : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    using AttackHandler = void (Twin_Souls::*)();

    static constexpr int GrabAttackKind = 0;
    static constexpr int MeleeAttackKind = 2;
    static constexpr int ShootAttackKind = 3;
    static constexpr int NoAttack = 4;

    explicit Twin_Souls(OrvelEngine::GameObject* owner);
    ~Twin_Souls() override = default;

    // The enemy's Awake, the two attack clocks, the attack table (entries already there stay), the
    // body's sprite animator and the lens flare; the boss becomes instance.
    void Awake() override;
    // The enemy's Start, the arm, the left hand, the boss health bar and the poofs; no damage is taken
    // and the collider is off until the boss engages.
    void Start() override;
    // Before engaging, only the test for the player's approach; then the health bar, the state
    // machine and the two attack clocks. Nothing while paused.
    void Update() override;

    void OnIdleState() override;   // counts the idle time
    void OnMoveState() override;   // one frame of a walk
    void OnAttackState() override; // the attackTable entry of attackKind; nothing for a kind without one
    void OnDeathState() override;  // once the death animation is over: the kill and the delayed score scene
    // The O key held deals the boss 9999999 damage every frame. Then, from idle only: the grab when
    // its clock is ready, else melee or guns when theirs is, else a walk after idleLimit seconds.
    void UpdateState() override;
    // The death animation, or the idle pose turned to the player's side; nothing during a grab.
    void UpdateAnimation() override;

    // A copy with the enemy's and the boss's registered settings; what it finds or counts starts over.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // Puts the left hand over the body, facing right (front), or behind it, mirrored.
    void TurnHand(Lucina_Left_Hand* hand, const bool& front);

    void GrabAttack();  // one frame of the grab (attack 0)
    void MeleeAttack(); // one frame of the melee swipe (attack 2)
    void ShootAttack(); // one frame of the gun volley (attack 3)

    float grab_n_smash_cd = 0.0f;     // seconds between grabs (registered)
    float default_attk_cd = 0.0f;     // seconds between the other attacks (registered)
    float grabTimer = 0.0f;           // seconds until a grab is ready; ready below 1e-6
    float defaultAttackTimer = 0.0f;  // seconds until melee or guns are ready; ready below 1e-6
    float max_dist_ = 0.0f;           // world units of one walk (registered)
    float walkDistance = 0.0f;        // world units walked in the current walk
    float melee_dist_ = 0.0f;         // the player this close or closer means melee, and ends a walk (registered)
    float trigger_dist_ = 0.0f;       // the boss engages when the player comes closer (registered)
    float damage_ = 0.0f;             // stored; no behaviour reads it (registered)
    float idleTime = 0.0f;            // seconds idle since the last walk
    float idleLimit = 0.0f;           // idle seconds before a walk; 2 once awake
    float redBarRate = 0.0f;          // fill per second the red health bar drains by; 0.018 once awake
    bool engaged = false;             // the boss has engaged the player
    int attackKind = 0;               // 0 grab, 2 melee, 3 guns, 4 none
    OrvelEngine::Vector2 walkStart;   // position at the last walk step
    System::Collections::Generic::Dictionary<int, AttackHandler> attackTable; // attackKind -> handler, filled in Awake
    stde::observer_ptr<Lucida_Right_Arm> rightArm;                 // the first among the descendants, from Start
    stde::observer_ptr<Lucina_Left_Hand> leftHand;                 // the first among the descendants, from Start
    stde::observer_ptr<OrvelEngine::UI::Image> healthFill;         // "Fill" under "BossHealthBar"
    stde::observer_ptr<OrvelEngine::UI::Image> healthFillRed;      // "FillRed" under "BossHealthBar"
    stde::shared_ptr<OrvelEngine::Prefab> warning_prefab_;         // the flare shown at the hand before a grab; may be empty (registered)
    stde::observer_ptr<OrvelEngine::Transform> lensFlare;          // the child "LensFlare", from Awake
    stde::observer_ptr<MultiSpriteAnimator> bodyAnimator;          // the sprite animator of the child "Body", from Awake
    stde::shared_ptr<OrvelEngine::AudioClip> WarningFlare;         // the warning's sound (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> poof_audio_;          // stored; no behaviour reads it (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> Idle;                 // looping while idle (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> Movement;             // looping while walking (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> Melee;                // the swipe (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> Death;                // dying (registered)
    bool facingFront = false;                 // the player is level with or below the boss: the front layers
    bool animationChanged = false;            // the state changed and the pose must be refreshed
    OrvelEngine::Vector2 engagePosition;      // where the boss stood when it engaged
    OrvelEngine::Vector2 returnDirection;     // unit direction back to engagePosition during a grab
    float returnSpeed = 0.0f;                 // speed of that return; 500 once awake
    stde::observer_ptr<OrvelEngine::Animator> poofLeft;  // the Animator of the child "PoofL"
    stde::observer_ptr<OrvelEngine::Animator> poofRight; // the Animator of the child "PoofR"
    bool deathHandled = false;                // the kill is counted and the score scene on its way

    // The boss that awoke last; expired when there is none. Test it before every use.
    static stde::observer_ptr<Twin_Souls> instance;

private:
    // Plays clip on the boss's audio source; nothing without one.
    void PlaySound(const stde::shared_ptr<OrvelEngine::AudioClip>& clip, bool loop);
    // Sets the body animator's speed, then plays its layer (so a backwards clip starts at its end).
    void PlayBody(const char* layer, float speed);
    // The Animator of the body's sprite animator; null without one.
    OrvelEngine::Animator* BodyAnimation() const;
    // The player stands level with or below the boss (true without a live player).
    bool PlayerLevelOrBelow() const;
    // The walk's layer for the facing, its speed signed by the boss's horizontal velocity.
    void PlayHorizontalWalk();
    // The idle pose of the facing at speed 1.
    void PlayIdlePose();
    // The fight begins: the boss becomes hittable, its health bar shows.
    void Engage();
    void StartGrab();
    void StartMeleeOrGuns();
    void StartWalk();
    // What ends every attack and walk: idle again, with its looping sound.
    void BackToIdle();
    // The warning 0.8 s into a grab: the flare at the hand, the sound, and the hand's flight timed.
    void GrabWarning();
    void UpdateHealthBar();
    // Steering as the chase does it (the route while the straight way is blocked), but a boss without
    // a usable path keeps its direction and stays in its walk.
    void SteerTowardsPlayer();
};
