/*
 * Awake keeps a non-owning reference to the audio source in one static slot, which GetAudioSource
 * resolves at each call, without needing a script instance.
 */
#include "game/menus/BGMAudio.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
stde::observer_ptr<System::Object> BGMAudio::source;

BGMAudio::BGMAudio(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> BGMAudio::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void BGMAudio::Awake()
{
    OrvelEngine::AudioSource* found = gameObject->GetComponent<OrvelEngine::AudioSource>();
    // Assigned even when none is found, so this clears what an earlier object published.
    source = found != nullptr ? found->observer_from_this() : stde::observer_ptr<System::Object>();
}

OrvelEngine::AudioSource* BGMAudio::GetAudioSource()
{
    // The slot holds the base type, hence the cast; dynamic_cast passes a null through as null.
    return dynamic_cast<OrvelEngine::AudioSource*>(Observers::Live(source));
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::BGMAudio>("BGMAudio", 4);
}
