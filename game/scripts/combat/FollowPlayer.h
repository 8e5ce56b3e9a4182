#pragma once
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Transform;
}

namespace Game
{
// A camera rig that trails the player. Bounded, it stays put while the player keeps within halfBound
// of it on each axis and is dragged along beyond; unbounded, it leads the player by unitsFront
// towards the mouse. Either way it eases towards its goal at lerpSpeed per second.
class FollowPlayer : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit FollowPlayer(OrvelEngine::GameObject* owner);
    ~FollowPlayer() override = default;

    // A copy with the four registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Start() override;
    void Update() override;

    stde::observer_ptr<OrvelEngine::Transform> Target; // the player's Transform, taken in Start; empty without a player
    OrvelEngine::Vector2 halfBound; // how far the player may stray on each axis before the rig follows
    bool boundArea = true;          // follow within halfBound; false: lead towards the mouse
    float unitsFront = 0.0f;        // lead distance towards the mouse when not bounded
    float lerpSpeed = 2.0f;         // fraction of the way to the goal covered per second (at most all of it)
};
} // namespace Game
