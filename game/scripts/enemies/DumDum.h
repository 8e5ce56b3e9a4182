#pragma once
#include "game/scripts/enemies/AI_Base.h"

// A melee walker: it chases the player while farther than MinDistance and hits the player on contact
// (through its child DumDumAttackRing) at most once every AttackCD seconds. It never leaves the idle
// state: its chase and its death run from its own Update.
class DumDum : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    explicit DumDum(OrvelEngine::GameObject* owner);
    ~DumDum() override = default;

    // A copy with the registered settings and both working timers.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;
    // The hit: Damage to the live player, unless the cooldown runs.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;
    // A coin, a poof, a kill counted; then the DumDum goes.
    void OnDeathState() override;

    float AttackCD = 0.0f;    // seconds between hits
    float MinDistance = 0.0f; // it walks only while farther than this from the player
    float attackTimer = 0.0f; // seconds of cooldown left; 0 at first, so the first cooldown ends at once
    bool attacked = false;    // a hit was dealt and the cooldown runs
};
