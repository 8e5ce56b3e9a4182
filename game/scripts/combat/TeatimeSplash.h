#pragma once
#include "core/HashSet.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

class AI_Base;

// The puddle a tea bullet leaves: enemies inside its trigger move at speedMultiplier times their
// speed, and once a second each of them takes damage while the player heals by hpRegen of the
// player's maximum health, once per enemy inside. The puddle has no lifetime of its own.
class TeatimeSplash : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // Speed factors closer to 0 than this would zero the enemies' speed for good (the undo divides
    // by the factor): such a splash leaves speeds alone.
    static constexpr float SmallestSpeedFactor = 0.000001f;

    explicit TeatimeSplash(OrvelEngine::GameObject* owner);
    ~TeatimeSplash() override = default;

    // A copy with the registered settings, not started; nobody is inside it.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Moves the puddle in front of its siblings.
    void Start() override;
    // Counts the tick clock down on scaled time; the first tick comes on the first frame.
    void Update() override;
    // An enemy enters: it is counted inside and slowed.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    // An enemy leaves: it is no longer inside and its speed is restored.
    void OnTriggerExit(OrvelEngine::GameObject& other) override;

    // One tick: the heal and the damage for every enemy still inside; the gone ones leave the set.
    void TickEnemies();

    float damage = 0.0f;          // damage per tick to each enemy inside (registered)
    float hpRegen = 0.0f;         // fraction of the player's MaxHealth healed per enemy per tick (registered)
    float speedMultiplier = 0.0f; // factor on the Speed of the enemies inside (registered)
    float TickTimer = 0.0f;       // seconds to the next tick; restarts at 1
    System::Collections::Generic::HashSet<stde::observer_ptr<AI_Base>> Inside; // the enemies inside

    // Whether the warning about an unusable speed factor was given; once per run.
    static bool speedWarningGiven;

protected:
    // The AI_Base of an enemy (tagged "enemy"), or null.
    static AI_Base* EnemyOf(OrvelEngine::GameObject& other);
    // Drops the entries whose enemy has ended: a new enemy can take a dead one's pool slot, and
    // would otherwise match the dead one's entry.
    void ForgetEnded();
    // Multiplies the enemy's Speed by factor, unless speedMultiplier is too close to 0 to be undone.
    void ScaleSpeed(AI_Base& enemy, float factor);
};
