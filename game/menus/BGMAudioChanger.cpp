/*
 * Start compares its own clip with the one on the shared BGMAudio source and swaps it in, restarts
 * it or leaves it running; the three registered fields steer that choice.
 */
#include "game/menus/BGMAudioChanger.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/BGMAudio.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
BGMAudioChanger::BGMAudioChanger(OrvelEngine::GameObject* owner)
    : Script(owner), restartIfSameClip(false), volume(false)
{
}

void BGMAudioChanger::Reset()
{
    // The constructor leaves this false, which Start turns into volume 0.0, so the default of full
    // volume depends on this call.
    volume = true;
}

stde::shared_ptr<OrvelEngine::Component> BGMAudioChanger::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void BGMAudioChanger::Awake()
{
}

void BGMAudioChanger::Start()
{
    OrvelEngine::AudioSource* music = BGMAudio::GetAudioSource();
    if (music == nullptr)
        return;
    // The resources cache hands out one object per clip name, so the same name is the same object.
    if (music->GetClip() != audioClip)
    {
        music->SetClip(audioClip);
        // Set only along with a new clip: a restart of the same clip keeps the volume the source
        // already has.
        music->SetVolume(volume ? 1.0f : 0.0f);
        music->Play();
    }
    else if (restartIfSameClip)
        music->Play();
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::BGMAudioChanger;
    RegisterGameScript<BGMAudioChanger>("BGMAudioChanger", 10)
        .property("restartIfSameClip", &BGMAudioChanger::restartIfSameClip)
        .property("audioClip", &BGMAudioChanger::audioClip)
        .property("volume", &BGMAudioChanger::volume);
}
