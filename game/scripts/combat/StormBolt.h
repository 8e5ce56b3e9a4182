#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Animator;
class AudioClip;
class AudioSource;
} // namespace OrvelEngine

// A boss's lightning strike at the player's position: a warning animation and a looping warning
// sound for WarningDuration seconds, then the "Strike" layer and its sound. After the warning the
// trigger hurts a player standing in it by Damage per second and pushes it lightly at every physics
// step of contact, also after the strike's image has gone. It never ends by itself.
class StormBolt : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit StormBolt(OrvelEngine::GameObject* owner);
    ~StormBolt() override = default;

    // A copy with the registered settings (WarningDuration as it now stands), not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Times the warning animation to last the warning and starts the warning sound.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    stde::observer_ptr<OrvelEngine::Animator> animator;   // own Animator, taken in Start
    OrvelEngine::AudioSource* audioSource = nullptr;      // own AudioSource, taken in Start; null when none
    float WarningDuration = 0.0f;                         // seconds of warning; counted down in place (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioWarning; // looping sound of the warning (registered)
    stde::shared_ptr<OrvelEngine::AudioClip> AudioStrike;  // sound of the strike (registered)
    float Damage = 0.0f;                                  // damage per second of contact after the warning (registered)
};
