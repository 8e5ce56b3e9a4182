#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class CircleCollider2D;
}

// The ring a Songstress's scream leaves: a trigger circle whose radius grows by Speed every frame
// (per frame, not per second) and that buffs each ordinary enemy it touches once: the enemy's
// BuffModifier boosts it and its TransformResizeGrow swells it up to BuffSize. Bosses, Songstresses
// and Dreadnaughts are never buffed.
class Scream : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Scream(OrvelEngine::GameObject* owner);
    ~Scream() override = default;

    // A copy with both registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Its circle becomes a trigger of radius 1; without a circle the ring neither grows nor touches.
    void Awake() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    float Speed = 0.0f;    // radius gained per frame
    float BuffSize = 0.0f; // the largest size factor of the swell given to a buffed enemy
    stde::observer_ptr<OrvelEngine::CircleCollider2D> ring; // own collider as a circle, from Awake
};
