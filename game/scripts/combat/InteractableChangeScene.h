#pragma once
#include "core/String.h"
#include "game/scripts/combat/Interactable.h"

// A door: using it changes to sceneName through the scene transition.
class InteractableChangeScene : public Interactable
{
    RTTR_ENABLE(Interactable)

public:
    explicit InteractableChangeScene(OrvelEngine::GameObject* owner);
    ~InteractableChangeScene() override = default;

    // A copy with sceneName, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // The music at 0.4 during the transition, 1.0 and the time scale 1.0 after it.
    void Interact() override;

    String sceneName; // the scene changed to
};
