/*
 * Turns four pointer events into sounds: each handler passes its own clip to PlaySound, which puts
 * it on the one source that SFXAudio gives out and starts it.
 */
#include "game/menus/ButtonSounder.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/SFXAudio.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
ButtonSounder::ButtonSounder(OrvelEngine::GameObject* owner) : Script(owner)
{
}

const char* ButtonSounder::GetUniqueTypeName() const
{
    return "ButtonSounder";
}

stde::shared_ptr<OrvelEngine::Component> ButtonSounder::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ButtonSounder::PlaySound(const stde::shared_ptr<OrvelEngine::AudioClip>& clip)
{
    // Fetched anew for each event, so no pointer to the source is kept between events.
    OrvelEngine::AudioSource* sounds = SFXAudio::GetAudioSource();
    // An unset clip returns before SetClip, so it leaves the sound already playing alone instead
    // of cutting it off.
    if (clip == nullptr || sounds == nullptr)
        return;
    // Play takes no clip and starts what the source holds, so the clip has to be set first.
    sounds->SetClip(clip);
    sounds->Play();
}

void ButtonSounder::OnPointerClick(OrvelEngine::EventSystems::PointerEventData&)
{
    PlaySound(pointerclick);
}

void ButtonSounder::OnPointerDown(OrvelEngine::EventSystems::PointerEventData&)
{
    PlaySound(pointerdown);
}

void ButtonSounder::OnPointerEnter(OrvelEngine::EventSystems::PointerEventData&)
{
    PlaySound(pointerenter);
}

void ButtonSounder::OnPointerExit(OrvelEngine::EventSystems::PointerEventData&)
{
    PlaySound(pointerexit);
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::ButtonSounder;
    RegisterGameScript<ButtonSounder>("ButtonSounder", 128)
        .property("pointerclick", &ButtonSounder::pointerclick)
        .property("pointerdown", &ButtonSounder::pointerdown)
        .property("pointerenter", &ButtonSounder::pointerenter)
        .property("pointerexit", &ButtonSounder::pointerexit);
}
