#pragma once
#include "engine/scene/Behavior.h"

namespace Game
{
// Plays the first audio source of its game object each time it becomes enabled while its game
// object is active, its first activation included.
class OnEnablePlayAudio : public OrvelEngine::Behavior
{
    RTTR_ENABLE(OrvelEngine::Behavior)

public:
    explicit OnEnablePlayAudio(OrvelEngine::GameObject* owner);
    ~OnEnablePlayAudio() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Without an audio source there is nothing to play.
    void OnEnable() override;
};
} // namespace Game
