#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// Spins at a constant speed of scaled time; it stops while the time scale is 0.
class RotatingEntity : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit RotatingEntity(OrvelEngine::GameObject* owner);
    ~RotatingEntity() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;

    float speed; // degrees per second of scaled time, counter-clockwise (registered)
};
} // namespace Game
