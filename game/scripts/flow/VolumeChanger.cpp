/*
 * Changes the master volume by a fixed step per click, saves the result and moves a marker along a
 * bar. Start subscribes OnClick to the button and places the marker once, so it is right before
 * the first click. The audio manager holds the volume in force; the record and the bar both follow
 * what it reports.
 */
#include "game/scripts/flow/VolumeChanger.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/menus/ButtonClick.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"

namespace Game
{
namespace Movra
{
VolumeChanger::VolumeChanger(OrvelEngine::GameObject* owner)
    : Script(owner), clickListener(new Listener<void, VolumeChanger>(&VolumeChanger::OnClick, this))
{
}

stde::shared_ptr<OrvelEngine::Component> VolumeChanger::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void VolumeChanger::Start()
{
    SubscribeToButtonClick(*this, clickListener);
    UpdateVolumeBar();
}

void VolumeChanger::OnClick()
{
    OrvelEngine::Audio::AudioManager* audio = OrvelEngine::Audio::AudioManager::instance;
    if (audio == nullptr)
        return;
    // requestedVolume may leave the valid range: 0.95 plus a step of 0.1 asks for 1.05.
    requestedVolume = audio->GetMasterVolume() + volChangePerClick;
    audio->SetMasterVolume(requestedVolume);
    if (OrvelEngine::Records::instance != nullptr)
    {
        // Read back from the manager rather than taken from requestedVolume, so the record gets
        // the volume after clamping. It must therefore come after SetMasterVolume.
        OrvelEngine::Records::SetFloat(RecordKeys::Volume, audio->GetMasterVolume());
        OrvelEngine::Records::Save();
    }
    UpdateVolumeBar();
}

void VolumeChanger::UpdateVolumeBar()
{
    OrvelEngine::Audio::AudioManager* audio = OrvelEngine::Audio::AudioManager::instance;
    OrvelEngine::GameObject* bar = OrvelEngine::GameObject::Find("VolBar");
    OrvelEngine::GameObject* low = OrvelEngine::GameObject::Find("VolBarMin");
    OrvelEngine::GameObject* high = OrvelEngine::GameObject::Find("VolBarMax");
    if (audio == nullptr || bar == nullptr || low == nullptr || high == nullptr)
        return;
    // Local positions are mixed, so the three objects need the same parent space. With the ends at
    // x -100 and 100, a volume of 0.25 puts the bar at -50.
    const OrvelEngine::Vector2 from = low->transform()->localPosition();
    const OrvelEngine::Vector2 to = high->transform()->localPosition();
    bar->transform()->SetLocalPosition(from + (to - from) * audio->GetMasterVolume());
}
} // namespace Movra
} // namespace Game

RTTR_REGISTRATION
{
    RegisterGameScript<Game::Movra::VolumeChanger>("VolumeChanger", GameScriptPools::VolumeChanger)
        .property("volChangePerClick", &Game::Movra::VolumeChanger::volChangePerClick);
}
