#pragma once
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Sprite.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace BossTests
{
using namespace ArenaTests;

// The arena with a player stand-in of 1000 hit points, its statistics, and a body its knockbacks
// push; "bosses/blast" is the explosion the attack objects leave (a bare object named "Blast").
class BossFixture : public ArenaFixture
{
protected:
    explicit BossFixture(const Vector2& playerStart = Vector2(0.0f, 0.0f)) : ArenaFixture(playerStart)
    {
        playerObject->AddTag("player");
        playerHealth = AddHealth(playerObject, 1000.0f);
        player->Rigidbody = playerObject->rigidbody2D->observer_from_this<Rigidbody2D>();
        player->KnockbackCooldown = 0.2f;
        statistics = ObjectPool<PlayerStatistics>::Create(playerObject);
        Unhook(*statistics);
        PlayerStatistics::instance = statistics->observer_from_this<PlayerStatistics>();
        blast = WritePrefab("bosses/blast", R"({"name": "Blast", "activeSelf": true, "components": [
            {"name": "Transform"}]})");
        TakeLog();
    }

    ~BossFixture() override { PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>(); }

    // A Health as creation by name makes it, of maxHealth hit points (full once awake).
    static Health* AddHealth(GameObject* g, float maxHealth)
    {
        Health* health = g->AddComponent<Health>();
        health->Reset();
        health->MaxHealth = maxHealth;
        health->CurrentHealth = maxHealth;
        return health;
    }

    // The player's hit points lost so far.
    float DamageTaken() const { return 1000.0f - playerHealth->CurrentHealth; }

    // The children of the enemies' root named name.
    int Spawned(const char* name) const
    {
        int count = 0;
        for (int i = 0; i < manager->enemiesRoot->childCount(); ++i)
            if (manager->enemiesRoot->GetChild(i)->gameObject->name() == name)
                ++count;
        return count;
    }

    Health* playerHealth = nullptr;
    stde::shared_ptr<PlayerStatistics> statistics;
    stde::shared_ptr<OrvelEngine::Prefab> blast;
};
} // namespace BossTests
