#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class AudioSource;
}

namespace Game
{
// Marks the game object whose audio source plays the interface sounds and publishes that source;
// the last one to awake wins. The button sounder plays through it.
class SFXAudio : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit SFXAudio(OrvelEngine::GameObject* owner);
    ~SFXAudio() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Publishes the first audio source of its game object (none: no sound-effects source).
    void Awake() override;

    // The sound-effects source; null when none was published or it was destroyed since.
    static OrvelEngine::AudioSource* GetAudioSource();

    static stde::observer_ptr<System::Object> audioSource; // the published source; empty or expired: none
};
} // namespace Game
