#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

// A zone in the level that opens a dialogue when the player walks into it, then removes itself.
class DialogueTrigger : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DialogueTrigger(OrvelEngine::GameObject* owner);
    ~DialogueTrigger() override = default;

    // A copy with the registered setting.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Only the live player's game object sets it off.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    String dialogue; // name of the game object holding the Dialogue to open (registered)
};
