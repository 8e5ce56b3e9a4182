#pragma once
#include "game/scripts/combat/TeatimeSplash.h"

// The puddle the twin boss's tea leaves: the player standing in it walks at speedMultiplier times
// its speed (once for each puddle it stands in) and, every physics step, loses damage hit points per
// second while the boss heals by hpRegen of its maximum per second. Enemies are not counted inside.
// Files store hpRegen twice, also as "hp regen", which is read last.
class Lucina_Teatime_Splash : public TeatimeSplash
{
    RTTR_ENABLE(TeatimeSplash)

public:
    explicit Lucina_Teatime_Splash(OrvelEngine::GameObject* owner);
    ~Lucina_Teatime_Splash() override = default;

    // A copy with the registered settings and the tick clock, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The player steps in: its SpeedMultiplier is multiplied by speedMultiplier.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    // One physics step with the player inside: the boss heals, the player is hurt, both by the step's length.
    void OnTriggerStay(OrvelEngine::GameObject& other) override;
    // The player steps out: the slowing is undone.
    void OnTriggerExit(OrvelEngine::GameObject& other) override;

private:
    // A speedMultiplier too close to 0 could not be undone on leaving; such a puddle leaves the
    // player's speed alone (with one warning per run).
    bool SpeedFactorUsable() const;
};
