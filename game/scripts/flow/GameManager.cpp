#include "game/scripts/flow/GameManager.h"

#include "core/ObjectPool.h"
#include "game/scripts/GameScriptPools.h"

OBJECT_POOL(GameManager, GameScriptPools::GameManager);

stde::observer_ptr<GameManager> GameManager::instance;

GameManager::GameManager(OrvelEngine::GameObject* owner) : Script(owner)
{
}

bool GameManager::IsPaused()
{
    return !instance.expired() && instance->paused;
}

stde::shared_ptr<OrvelEngine::Component> GameManager::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<GameManager> copy = ObjectPool<GameManager>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<OrvelEngine::Component>();
    // The manager's copy is the one script whose copy starts enabled whatever the original's switch.
    CopyStateTo(*copy);
    copy->enabled = true;
    copy->disableBag = disableBag;
    copy->nextLevel = nextLevel;
    copy->currentLevel = currentLevel;
    copy->initialInputDisableDuration = initialInputDisableDuration;
    return copy;
}
