#pragma once
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

class Lucida_Right_Hand;
class Lucina_Left_Hand;
class Twin_Souls;

// The twin boss's right arm: it flies its hand out to where the player stood, drags a caught player
// back towards the arm for the left hand's point-blank shot, and deals the melee swipe. It has no
// update of its own; the boss's attacks drive it frame by frame.
//
// armState: 0 flight out (or a swipe running), 1 pull back, 2 warning, 3 point-blank shot running,
// 4 waiting while the boss backs off, 5 at rest (attack over).
class Lucida_Right_Arm : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    static constexpr int FlightOut = 0;
    static constexpr int PullBack = 1;
    static constexpr int Warning = 2;
    static constexpr int PointBlank = 3;
    static constexpr int Waiting = 4;
    static constexpr int Rest = 5;

    explicit Lucida_Right_Arm(OrvelEngine::GameObject* owner);
    ~Lucida_Right_Arm() override = default;

    void Awake() override;
    // The boss, the left hand and the hand of the child "Hand"; the swipe's reach 400, the warning
    // 1 s whatever is stored, and the arm 200 units below the boss.
    void Start() override;

    // One frame of a flight out or a pull back (a dragged player follows the hand).
    void UpdateReach();
    // Times the grab from the boss's warning: the hand opens at half max_warn_duration_ and flies at
    // the player at max_warn_duration_.
    void StartWarning();
    // One frame of the melee swipe: a player within reach is hit once in the second half of the body's
    // animation, pushed away in any case; at the animation's end the arm is at rest.
    void UpdateSwipe();

    // A copy with the registered settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float damage_ = 0.0f;            // damage of the swipe (registered)
    float speed_ = 0.0f;             // progress per second of a flight or a pull back (registered)
    float sweep_radius_ = 0.0f;      // reach of the swipe; 400 from Start (registered)
    float ratio_ = 0.0f;             // progress, 0 to 1, of the current flight or pull back (registered)
    float max_warn_duration_ = 0.0f; // seconds from the warning to the flight; 1 from Start (registered)
    bool hitDealt = false;           // the current swipe has hit
    stde::observer_ptr<Lucida_Right_Hand> hand;    // the hand of the child "Hand"
    OrvelEngine::Vector2 target;     // where the flight goes
    bool holding = false;            // the hand holds the player
    int armState = 0;                // see above
    stde::observer_ptr<Twin_Souls> twin;            // the boss among the ancestors
    stde::observer_ptr<Lucina_Left_Hand> leftHand;  // the boss's left hand
    OrvelEngine::Vector2 restPosition; // where the current flight or pull back started
    float swipeTime = 0.0f;          // seconds into the current swipe

private:
    // The hand's world position follows a flight from restPosition to to.
    void MoveHand(const OrvelEngine::Vector2& to);
    // The end of a pull back: with the player, the left hand turns the shotgun on the player.
    void EndPullBack();
};
