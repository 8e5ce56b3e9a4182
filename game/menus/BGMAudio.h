#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class AudioSource;
}

namespace Game
{
// Marks the game object whose audio source plays the music and publishes that source; the last one
// to awake wins. Everything that changes the music (the scene transition, the pause screen, the
// dialogue box, the music changer) reaches it through GetAudioSource.
class BGMAudio : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit BGMAudio(OrvelEngine::GameObject* owner);
    ~BGMAudio() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Publishes the first audio source of its game object (none: no music source).
    void Awake() override;

    // The music source; null when none was published or it was destroyed since.
    static OrvelEngine::AudioSource* GetAudioSource();

    static stde::observer_ptr<System::Object> source; // the published source; empty or expired: none
};
} // namespace Game
