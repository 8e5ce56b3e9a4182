/*
 * Publishes one audio source through a static observer, so other code can reach it by
 * GetAudioSource without knowing the game object.
 */
#include "game/menus/SFXAudio.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
// Shared by all instances; it observes the source and does not keep it alive.
stde::observer_ptr<System::Object> SFXAudio::audioSource;

SFXAudio::SFXAudio(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> SFXAudio::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void SFXAudio::Awake()
{
    OrvelEngine::AudioSource* found = gameObject->GetComponent<OrvelEngine::AudioSource>();
    // Assigned even when nothing was found, which withdraws a source published earlier.
    audioSource = found != nullptr ? found->observer_from_this() : stde::observer_ptr<System::Object>();
}

OrvelEngine::AudioSource* SFXAudio::GetAudioSource()
{
    // The observer is typed as a plain object, so the cast restores the type; null passes through
    // as null.
    return dynamic_cast<OrvelEngine::AudioSource*>(Observers::Live(audioSource));
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::SFXAudio>("SFXAudio", 79);
}
