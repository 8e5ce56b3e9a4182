/*
 * Gives combat scripts null-tolerant access to the player, the level's roots and the statistics.
 * Each function checks its static observer on every call and stores nothing, so results follow the
 * current scene objects and should not be kept across frames.
 */
#include "game/scripts/combat/GameLookups.h"

#include "core/Observers.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/PlayerStatistics.h"

namespace GameLookups
{
bool IsPlayer(const OrvelEngine::GameObject& other)
{
    // The comparison is by address, so a child object of the player does not count as the player.
    return !Player::instance.expired() && Player::instance->gameObject == &other;
}

OrvelEngine::Transform* InstantiatedPrefabsRoot()
{
    GameManager* manager = Observers::Live(GameManager::instance);
    return manager != nullptr ? manager->instantiatedPrefabsRoot : nullptr;
}

OrvelEngine::Transform* BulletsRoot()
{
    GameManager* manager = Observers::Live(GameManager::instance);
    return manager != nullptr ? manager->bulletsRoot : nullptr;
}

OrvelEngine::Transform* EnemiesRoot()
{
    GameManager* manager = Observers::Live(GameManager::instance);
    return manager != nullptr ? manager->enemiesRoot : nullptr;
}

Health* PlayerHealth()
{
    Player* player = Observers::Live(Player::instance);
    return player != nullptr ? player->gameObject->GetComponent<Health>() : nullptr;
}

void HurtPlayer(float damage)
{
    // Statistics receive the full damage, before Health decides anything. A hit of 10 at a
    // reduction factor of 0.5 counts as 10 but costs 5 hit points, and a hit on an invulnerable
    // player is counted too.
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
