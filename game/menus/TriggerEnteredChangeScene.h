#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

// A trigger zone that changes the scene through the scene transition when anything enters it.
class TriggerEnteredChangeScene : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit TriggerEnteredChangeScene(OrvelEngine::GameObject* owner);
    ~TriggerEnteredChangeScene() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Whatever entered is not examined.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    String sceneName; // scene to change to (registered)
};
