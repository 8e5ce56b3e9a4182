#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
}

// An enemy spawner: while the player stands in its circle trigger, it counts physics time, and every
// timeBetweenSpawnsMin seconds it puts a warning effect at a random point of its circle and, after
// warningDuration, one of its enemy prefabs at that point. It removes itself on the spawn that
// reaches maxSpawn (at Start when maxSpawn is 0). The delayed enemy is created by a coroutine of the
// game manager, so it still comes when the spawner is gone by then.
class Spawner : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Spawner(OrvelEngine::GameObject* owner);
    ~Spawner() override = default;

    // A copy with the registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Reads the radius, draws the first interval (or removes a spawner without a quota) and lists
    // the enemy prefabs that are set.
    void Start() override;
    // One physics step of the player inside the area.
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    float SpawnTimer = 0.0f;             // physics seconds the player spent inside since the last spawn; kept while outside
    float NextSpawn = 0.0f;              // SpawnTimer must pass this for the next spawn
    float Radius = 0.0f;                 // radius of the own circle collider, read at Start; 0 without one
    int Spawned = 0;                     // enemies spawned so far
    float timeBetweenSpawnsMin = 1.0f;   // seconds between spawns (registered)
    float timeBetweenSpawnsMax = 2.0f;   // stored; no rule reads it (registered)
    float warningDuration = 1.0f;        // seconds from the warning effect to the enemy (registered)
    stde::shared_ptr<OrvelEngine::Prefab> spawnPoof; // the warning effect; may be empty (registered)
    stde::shared_ptr<OrvelEngine::Prefab> enemyA;    // enemy prefabs, each may be empty (registered)
    stde::shared_ptr<OrvelEngine::Prefab> enemyB;
    stde::shared_ptr<OrvelEngine::Prefab> enemyC;
    System::Collections::Generic::List<stde::shared_ptr<OrvelEngine::Prefab>> Enemies; // the set ones, A, B, C, from Start
    int maxSpawn = 0;                    // quota; 0 removes the spawner at Start (registered)

private:
    void Spawn();
};
