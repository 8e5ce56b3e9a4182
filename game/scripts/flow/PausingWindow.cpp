/*
 * Ties the pause screen's visibility to the music level and to one pause in GameManager's count.
 * Neither Open nor Close checks the current state, so callers must alternate them: from a count of
 * 0, two Opens and one Close leave it at 1 and the game paused.
 */
#include "game/scripts/flow/PausingWindow.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/flow/MusicVolume.h"

PausingWindow::PausingWindow(OrvelEngine::GameObject* owner) : Behavior(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> PausingWindow::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void PausingWindow::Open()
{
    gameObject->SetActive(true);
    SetMusicVolume(DimmedMusicVolume);
    GameManager::AddPause();
}

void PausingWindow::Close()
{
    GameManager::RemovePause();
    SetMusicVolume(FullMusicVolume);
    gameObject->SetActive(false);
}

RTTR_REGISTRATION
{
    RegisterGameScript<PausingWindow>("PausingWindow", GameScriptPools::PausingWindow);
}
