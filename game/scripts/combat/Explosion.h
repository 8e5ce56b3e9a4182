#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class CircleCollider2D;
}
class CameraShake;

// A blast that grows by ExpansionRate per second, collider and sprite together, and hurts the
// player once, with a camera kick, however long the player stays in it.
class Explosion : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Explosion(OrvelEngine::GameObject* owner);
    ~Explosion() override = default;

    // A copy with both registered settings, not started; it has not hit.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    void Start() override;
    // Grows every frame, also while the game is paused (the scaled time is 0 then).
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    stde::observer_ptr<CameraShake> ShakeTarget;              // the main camera's shake, taken in Start; empty without one
    stde::observer_ptr<OrvelEngine::CircleCollider2D> Circle; // own collider as a circle, taken in Start
    float Damage = 0.0f;                                      // what the player loses, once
    float ExpansionRate = 0.0f;                               // radius gained per second
    bool HasHit = false;                                      // the player was hurt already
};
