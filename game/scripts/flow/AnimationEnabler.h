#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace Game
{
// Enables its game object's Animator once enableTime seconds of scaled time have passed. With an
// enableTime of 0 or less the countdown never runs and the Animator stays as it is. A game object
// holds at most one.
class AnimationEnabler : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit AnimationEnabler(OrvelEngine::GameObject* owner);
    ~AnimationEnabler() override = default;

    const char* GetUniqueTypeName() const override;
    // A copy with enableTime and elapsed, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Update() override;

    float enableTime = 0.0f; // seconds before the Animator is enabled
    float elapsed = 0.0f;    // seconds counted so far
};
} // namespace Game
