#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

class AI_Base;

// A timed boost of an enemy's Damage and Speed, switched on by the script that grants it (a
// Songstress's scream) and taken back once BuffDuration has passed. A factor whose magnitude is below
// 1e-6 would wipe the value out (and dividing it back would not restore it): such a factor is left
// out of both the boost and its end, with a warning.
class BuffModifier : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit BuffModifier(OrvelEngine::GameObject* owner);
    ~BuffModifier() override = default;

    void Awake() override;
    // Target = the enemy on the same object.
    void Start() override;
    // Counts the boost down on scaled time and ends it when spent.
    void Update() override;

    // Switches the boost on: Buffed, BuffTimer = BuffDuration, the target's Damage x damageBuff and
    // Speed x speedBuff. A boost granted again while one runs multiplies again and restarts the timer;
    // the end takes back everything granted.
    void Apply();

    // A copy with the registered settings and the running boost.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<AI_Base> Target; // the boosted enemy, taken in Start
    bool Buffed = false;        // a boost runs
    float BuffTimer = 0.0f;     // seconds left of the boost, scaled time
    float BuffDuration = 0.0f;  // seconds a boost lasts
    float speedBuff = 0.0f;     // factor on the target's Speed
    float damageBuff = 0.0f;    // factor on the target's Damage
    float appliedDamage = 1.0f; // product of the damage factors granted by the running boost
    float appliedSpeed = 1.0f;  // product of the speed factors granted by the running boost

private:
    // factor, or 1 (with a warning) when its magnitude is below 1e-6.
    static float Usable(float factor, const char* name);
};
