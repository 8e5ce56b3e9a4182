#pragma once
#include "core/SharedPtr.h"
#include "game/scripts/enemies/AI_Base.h"

namespace OrvelEngine
{
class Prefab;
}

// A support enemy: it follows the enemy whose path to its goal is shortest (itself when alone), and
// when close to it screams: the camera shakes, a Scream ring spreads from it and buffs the enemies it
// touches, and the Songstress waits coolDown seconds before the next. Without a navigation agent of
// its own and nobody to follow, or with a leader outside the physics grid, it cowers.
// The scream runs through the animator: "ScreamStart", then the ring and "ScreamEnd", then "Move".
class Songstress : public AI_Base
{
    RTTR_ENABLE(AI_Base)

public:
    explicit Songstress(OrvelEngine::GameObject* owner);
    ~Songstress() override = default;

    // A copy with the registered settings, screamTimer and turnThreshold.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The AI_Base Start, the agent sent towards the live player, and "Cower".
    void Start() override;
    void Update() override;
    // The scream itself: the camera kick and the ring.
    void OnAttackState() override;
    // A poof and a kill counted (no coin); then it goes.
    void OnDeathState() override;
    // Following the leader, turning, and starting a scream when close to it.
    void OnMoveState() override;
    // Nothing in state 2 (Update drives the scream); the AI_Base dispatch otherwise.
    void RunState() override;
    // Outside state 2: 3 while it stands inside the physics grid, else 1.
    void UpdateState() override;

    float coolDown = 0.0f;    // seconds between screams
    float MinDistance = 0.0f; // it screams when the leader is closer than this
    stde::shared_ptr<OrvelEngine::Prefab> ScreamSpawn;  // the ring; may be empty
    stde::shared_ptr<OrvelEngine::Prefab> ScreamEffect; // the effect at the start of a scream; may be empty
    float screamTimer = 0.0f;    // seconds of cooldown left; counts down
    float turnThreshold = 0.3f;  // horizontal distance to the leader beyond which it turns to face it
};
