#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class AudioClip;
}

namespace Game
{
// Switches the music when its scene starts: a different clip replaces the playing one at full
// volume (or silent, with volume clear); the clip that already plays keeps running unless
// restartIfSameClip asks for a restart.
class BGMAudioChanger : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit BGMAudioChanger(OrvelEngine::GameObject* owner);
    ~BGMAudioChanger() override = default;

    // A file without "volume" gives full volume.
    void Reset() override;
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    void Awake() override;
    void Start() override;

    stde::shared_ptr<OrvelEngine::AudioClip> audioClip; // the scene's music; null leaves the source without one (registered)
    bool restartIfSameClip; // the clip already playing starts again from its beginning (registered)
    bool volume;            // the new clip plays at 1.0 when set, at 0.0 when clear (registered)
};
} // namespace Game
