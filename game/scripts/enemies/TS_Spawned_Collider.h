#pragma once
#include "engine/scene/Script.h"

// An extra collider of the twin boss that breaks the barrels it touches, as if the boss had struck
// them (its object is tagged "boss", which the barrels answer to). Not registered: scenes name it
// only for the script factory.
class TS_Spawned_Collider : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit TS_Spawned_Collider(OrvelEngine::GameObject* owner);
    ~TS_Spawned_Collider() override = default;

    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
