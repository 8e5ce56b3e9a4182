#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

// The running figures of a level: damage dealt and taken, kills, the running combo of hits and the
// best combo. Every change is written to the records at once ("TotalDamageDealt",
// "TotalDamageTaken", "TotalKilled", "MaxCombo"), where the victory screen reads them. Reporters go
// through instance, which the player's Start sets; they test it for life first.
class PlayerStatistics : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit PlayerStatistics(OrvelEngine::GameObject* owner);
    ~PlayerStatistics() override = default;

    // A copy with ComboTimer; the figures start at zero.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Every figure back to zero; ComboTimer stays.
    void Awake() override;
    // The combo clock: a combo whose time ran out ends, and the combo text starts fading.
    void Update() override;

    // One hit for the combo. A hit on a combo whose time ran out before the clock noticed only closes
    // it (nothing is shown); otherwise the combo grows, the combo text pops and shows "x<count>".
    // "MaxCombo" is written either way.
    void AddComboHit();
    void AddDamageDealt(float amount);
    void AddDamageTaken(float amount);
    void AddKill();

    float TotalDamageDealt = 0.0f; // damage dealt this level
    float TotalDamageTaken = 0.0f; // damage taken this level
    float ComboTimer = 0.0f;       // seconds a combo lasts after its last hit
    float ComboTimeLeft = 0.0f;    // seconds until the running combo ends; counts down to 0
    int MaxCombo = 0;              // best combo of the level; never decreases within it
    int Combo = 0;                 // hits in the running combo; 0 when none runs
    int TotalKilled = 0;           // enemies killed this level

    // The statistics the reporters use: those on the player's object, set by the player's Start;
    // expired when there are none.
    static stde::observer_ptr<PlayerStatistics> instance;
};
