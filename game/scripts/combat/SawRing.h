#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

// A saw hazard: hurts the player by Damage per second of contact with its trigger, for as long as
// the contact lasts. Each physics step of contact deals Damage times that step's length, so the
// rate holds at any frame rate and nothing is dealt while the game is paused.
class SawRing : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit SawRing(OrvelEngine::GameObject* owner);
    ~SawRing() override = default;

    // A copy with Damage, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    float Damage = 0.0f; // damage per second of contact (registered)
};
