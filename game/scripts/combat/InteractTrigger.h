#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
}

// Shows a prompt while the player stands in its trigger: prefab appears at the trigger when the
// player enters and goes when the player leaves or the trigger is destroyed.
class InteractTrigger : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit InteractTrigger(OrvelEngine::GameObject* owner);
    ~InteractTrigger() override = default;

    // A copy with the prompt prefab, not started; it shows no prompt.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The player entering shows the prompt; nothing without a prefab.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerExit(OrvelEngine::GameObject& other) override;
    void OnDestroy() override;

    stde::shared_ptr<OrvelEngine::Prefab> prefab;     // the prompt; may be empty
    stde::observer_ptr<OrvelEngine::GameObject> Prompt; // the prompt shown now; empty or expired when none

private:
    void RemovePrompt();
};
