#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class BoxCollider2D;
}

// A band the Apollyon sends out in a cross: it grows by ScaleInc per second (its box with it), flies
// on the velocity its launcher gave, hurts and hurls the player at every physics step of contact and
// vanishes at a "wall". It grows also while the game is paused, when the frame delta is 0.
class Shockwave : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Shockwave(OrvelEngine::GameObject* owner);
    ~Shockwave() override = default;

    // A copy with the registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Takes the box and its size at the start.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    float Speed = 0.0f;    // speed the launching boss gives it (registered)
    float Damage = 0.0f;   // damage of each step of contact with the player (registered)
    float ScaleInc = 0.0f; // growth of the local scale per second (registered)
    OrvelEngine::BoxCollider2D* box = nullptr; // own box, taken in Start; null when none
    float baseWidth = 0.0f;  // the box's width at Start
    float baseHeight = 0.0f; // the box's height at Start
};
