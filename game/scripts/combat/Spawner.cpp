/*
 * Counts the time the player spends in the trigger and turns it into delayed enemy spawns. Start
 * prepares the radius, the interval and the prefab list; OnTriggerStay advances the timer and
 * calls Spawn, which shows the effect, hands the enemy to a coroutine of the game manager and
 * counts towards the quota.
 */
#include "game/scripts/combat/Spawner.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "engine/scene/WaitForSeconds.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/flow/GameManager.h"

Spawner::Spawner(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Spawner::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Spawner::Start()
{
    // Any other collider shape leaves Radius at 0, and everything then spawns at the spawner's own
    // position.
    if (auto* circle = dynamic_cast<OrvelEngine::CircleCollider2D*>(gameObject->collider2D))
        Radius = circle->GetRadius();
    if (maxSpawn != 0)
        // Both bounds are the minimum: the interval is fixed, but the draw still advances the sequence.
        NextSpawn = OrvelEngine::Random::Range(timeBetweenSpawnsMin, timeBetweenSpawnsMin);
    else
        gameObject->Destroy();
    // Empty prefabs are left out so that a random index cannot land on one: with only A and C set,
    // the list holds two entries and the pick is 0 or 1.
    for (const stde::shared_ptr<OrvelEngine::Prefab>* enemy : {&enemyA, &enemyB, &enemyC})
        if (*enemy)
            Enemies.Add(*enemy);
}

void Spawner::OnTriggerStay(OrvelEngine::GameObject& other)
{
    if (!GameLookups::IsPlayer(other) || Enemies.Count() == 0)
        return;
    SpawnTimer += OrvelEngine::Time::GetFixedTimestep();
    // The timer must exceed the interval, not just reach it. With an interval of 1 s and steps of
    // 0.25 s, the spawn comes on the fifth step, at 1.25 s, and the surplus is dropped by the
    // reset.
    if (SpawnTimer > NextSpawn)
        Spawn();
}

void Spawner::Spawn()
{
    SpawnTimer = 0.0f;
    NextSpawn = OrvelEngine::Random::Range(timeBetweenSpawnsMin, timeBetweenSpawnsMin);
    const int pick = OrvelEngine::Random::Range(0, static_cast<int>(Enemies.Count()));
    // Drawn once and kept, so the effect and the later enemy share the same point.
    const OrvelEngine::Vector2 at = transform()->position() + OrvelEngine::Random::InsideUnitCircle() * Radius;
    OrvelEngine::Prefab::Instantiate(spawnPoof, GameLookups::EnemiesRoot(), at, false);
    if (!GameManager::instance.expired())
    {
        const stde::shared_ptr<OrvelEngine::Prefab> enemy = Enemies[static_cast<uint64_t>(pick)];
        const stde::shared_ptr<OrvelEngine::WaitForSeconds> warning(new OrvelEngine::WaitForSeconds(warningDuration));
        // The prefab and the point are captured by value and the spawner is not captured, because
        // it may be destroyed before the wait is over.
        GameManager::instance->StartCoroutine(warning, [enemy, at]() {
            OrvelEngine::GameObject* spawned =
                OrvelEngine::Prefab::Instantiate(enemy, GameLookups::EnemiesRoot(), at, false);
            if (spawned != nullptr)
                spawned->transform()->SetSiblingIndex(0);
            return stde::shared_ptr<OrvelEngine::Coroutine>();
        });
    }
    // Counted when the spawn is scheduled, before the enemy exists, and also when there is no game
    // manager to create it. A negative maxSpawn passes the test in Start and ends the spawner
    // after one spawn.
    ++Spawned;
    if (Spawned >= maxSpawn)
        gameObject->Destroy();
}

RTTR_REGISTRATION
{
    RegisterGameScript<Spawner>("Spawner", GameScriptPools::Spawner)
        .property("timeBetweenSpawnsMin", &Spawner::timeBetweenSpawnsMin)
        .property("timeBetweenSpawnsMax", &Spawner::timeBetweenSpawnsMax)
        .property("warningDuration", &Spawner::warningDuration)
        .property("spawnPoof", &Spawner::spawnPoof)
        .property("enemyA", &Spawner::enemyA)
        .property("enemyB", &Spawner::enemyB)
        .property("enemyC", &Spawner::enemyC)
        .property("maxSpawn", &Spawner::maxSpawn);
}
