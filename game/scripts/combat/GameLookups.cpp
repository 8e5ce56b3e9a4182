#include "game/scripts/combat/GameLookups.h"

#include "engine/scene/GameObject.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/PlayerStatistics.h"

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

Health* PlayerHealth()
{
    return Player::instance.expired() ? nullptr : Player::instance->gameObject->GetComponent<Health>();
}

void HurtPlayer(float damage)
{
    if (!PlayerStatistics::instance.expired())
        PlayerStatistics::instance->AddDamageTaken(damage);
    if (Health* health = PlayerHealth())
        health->TakeDamage(damage, false);
}

void CountKill()
{
    if (!PlayerStatistics::instance.expired())
        PlayerStatistics::instance->AddKill();
}
} // namespace GameLookups
