/*
 * Runs a dialogue box as a window: Start activates the first message and hands the box to the
 * window stack, Open takes one pause and Close gives it back. The messages advance themselves and
 * end the dialogue through the same stack.
 */
#include "game/scripts/flow/Dialogue.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/flow/MusicVolume.h"

Dialogue::Dialogue(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Dialogue::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Dialogue::Start()
{
    if (OrvelEngine::GameObject* first = OrvelEngine::GameObject::Find(firstMsg))
        first->SetActive(true);
    WindowStack::Push(this);
}

void Dialogue::Update()
{
    // Set again each frame, so another script's change of volume does not last while the dialogue
    // is active.
    SetMusicVolume(DimmedMusicVolume);
}

void Dialogue::OnDestroy()
{
    SetMusicVolume(FullMusicVolume);
}

void Dialogue::Open()
{
    gameObject->SetActive(true);
    GameManager::AddPause();
}

void Dialogue::Close()
{
    // Gives back exactly the one pause that Open added, since pauses are counted.
    GameManager::RemovePause();
    gameObject->Destroy();
}

RTTR_REGISTRATION
{
    RegisterGameScript<Dialogue>("Dialogue", GameScriptPools::Dialogue)
        .property("timeBetweenChars", &Dialogue::timeBetweenChars)
        .property("firstMsg", &Dialogue::firstMsg);
}
