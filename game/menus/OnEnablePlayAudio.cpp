/*
 * Starts the audio source on the same game object when the engine calls OnEnable.
 */
#include "game/menus/OnEnablePlayAudio.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
OnEnablePlayAudio::OnEnablePlayAudio(OrvelEngine::GameObject* owner) : Behavior(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> OnEnablePlayAudio::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void OnEnablePlayAudio::OnEnable()
{
    // The source is looked up at each enable and not cached, so one added or removed between two
    // enables is taken into account without a pointer going stale.
    if (OrvelEngine::AudioSource* source = gameObject->GetComponent<OrvelEngine::AudioSource>())
        source->Play();
}
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::OnEnablePlayAudio>("OnEnablePlayAudio", 128);
}
