#pragma once
#include "core/String.h"
#include "engine/scene/Script.h"

// Shows or hides the named game object once, when more than seconds have passed since its first
// update (scaled time, or real time with unscaledTime). A target missing at that moment is not looked
// for again.
class SetActiveAfterSeconds : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit SetActiveAfterSeconds(OrvelEngine::GameObject* owner);
    ~SetActiveAfterSeconds() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Nothing: the count starts with the first update.
    void Awake() override;
    void Update() override;

    float elapsed;      // seconds counted so far; past seconds once it has fired
    String target;      // name or path of the game object to show or hide (registered)
    float seconds;      // delay (registered)
    bool setIsActive;   // the active state given to the target (registered)
    bool unscaledTime;  // count real time, also while the game is paused (registered)
};
