#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

// A damage area kept for the files that store one: it is registered with its damage per second and
// has no behaviour, and the script factory never creates it.
class StormHazard : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit StormHazard(OrvelEngine::GameObject* owner);
    ~StormHazard() override = default;

    // A copy with DPS, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    float DPS = 0.0f; // damage per second, stored only
};
