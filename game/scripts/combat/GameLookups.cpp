#include "game/scripts/combat/GameLookups.h"

#include "engine/scene/GameObject.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"

namespace GameLookups
{
bool IsPlayer(const OrvelEngine::GameObject& other)
{
    return !Player::instance.expired() && Player::instance->gameObject == &other;
}

OrvelEngine::Transform* InstantiatedPrefabsRoot()
{
    return GameManager::instance.expired() ? nullptr : GameManager::instance->instantiatedPrefabsRoot;
}

OrvelEngine::Transform* BulletsRoot()
{
    return GameManager::instance.expired() ? nullptr : GameManager::instance->bulletsRoot;
}

OrvelEngine::Transform* EnemiesRoot()
{
    return GameManager::instance.expired() ? nullptr : GameManager::instance->enemiesRoot;
}
} // namespace GameLookups
