/*
 * Pins the registration of the hazard scripts and of several guns with their bullets: field names
 * and order, starting numbers, pool capacity and complete cloning. Both tests pass class names to
 * RegistrationChecks, which looks each one up in rttr and creates it through CreateGameScript, so
 * a class has to be known to both under the same name.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/Barrel.h"
#include "game/scripts/combat/DeafshotBullet.h"
#include "game/scripts/combat/DeathLineBullet.h"
#include "game/scripts/combat/SawRing.h"
#include "game/scripts/combat/Spawner.h"
#include "game/scripts/combat/TeatimeBullet.h"
#include "game/scripts/combat/TeatimeSplash.h"
#include "game/scripts/player/Deafshot.h"
#include "game/scripts/player/DeathLine.h"
#include "game/scripts/player/EngravedShotgun.h"
#include "game/scripts/player/Teatime.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace HazardRegistrationTests
{
using OrvelEngine::AudioClip;
using OrvelEngine::Component;
using OrvelEngine::Prefab;

class HazardsAndGunsRegistrationTest : public SceneTests::AssetSceneFixture
{
protected:
    HazardsAndGunsRegistrationTest() : AssetSceneFixture(&CreateGameScript) {}
};

TEST_F(HazardsAndGunsRegistrationTest, EachClassRegistersItsFieldsInFileOrderWithItsDefaultsAndPool)
{
    // The last string joins, in field order, those of the class's own values that convert to
    // float. For Spawner, "1 2 1 0" is timeBetweenSpawnsMin, timeBetweenSpawnsMax, warningDuration
    // and maxSpawn; the prefab fields between them are skipped. EngravedShotgun likewise has five
    // fields but four numbers, since ShotgunAudio adds none.
    RegistrationChecks::ExpectRegistered({
        {"Spawner", {"timeBetweenSpawnsMin", "timeBetweenSpawnsMax", "warningDuration", "spawnPoof", "enemyA", "enemyB", "enemyC", "maxSpawn"},
         ObjectPool<Spawner>::capacity, 512, "1 2 1 0"},
        {"Barrel", {"DropObject", "ExplodePrefab", "CoinMinValue", "CoinMaxValue"}, ObjectPool<Barrel>::capacity, 4095, "0 0"},
        {"SawRing", {"Damage"}, ObjectPool<SawRing>::capacity, 255, "0"},
        {"EngravedShotgun", {"MinSpeed", "MaxSpeed", "Spread", "ShotgunAudio", "Pellets"}, ObjectPool<EngravedShotgun>::capacity, 79, "0 0 0 0"},
        {"Deafshot", {"MinSpeed", "MaxSpeed", "Spread", "Pellets"}, ObjectPool<Deafshot>::capacity, 79, "0 0 0 0"},
        {"DeathLine", {"CriticalChance", "FadeFactor"}, ObjectPool<DeathLine>::capacity, 255, "0 0"},
        {"Teatime", {"MaxAngle", "AngleSpeed"}, ObjectPool<Teatime>::capacity, 8, "0 0"},
        {"DeafshotBullet", {"switchInterval", "sideSpeed", "knockBackSpeed"}, ObjectPool<DeafshotBullet>::capacity, 128, "0 0 0"},
        {"DeathLineBullet", {"CriticalMultiplier", "InstantKillChance", "InstantKillThreshold"}, ObjectPool<DeathLineBullet>::capacity, 255, "0 0 0"},
        {"TeatimeBullet", {}, ObjectPool<TeatimeBullet>::capacity, 256, ""},
        {"TeatimeSplash", {"hpRegen", "damage", "speedMultiplier"}, ObjectPool<TeatimeSplash>::capacity, 1024, "0 0 0"},
    });
    // SweepUp is not among the names Teatime registers itself, so the table above cannot see its
    // default. The temporary pointer keeps the object alive until the value has been read.
    EXPECT_TRUE(ObjectPool<Teatime>::Create(Root("Gun"))->SweepUp);
}

TEST_F(HazardsAndGunsRegistrationTest, EveryCloneCarriesEveryRegisteredFieldOfItsClassAndBases)
{
    // Values depend on a property's position: a float in third place gets 3.5 and one in fourth
    // place 4.5, so a clone that swapped them would fail. A field whose type the helper cannot
    // fill also fails, which means a new field type needs a branch there first. This list is
    // separate from the table above, so a new class must be added to both.
    RegistrationChecks::ExpectClonesCarryEveryField(
        {"Spawner", "Barrel", "SawRing", "EngravedShotgun", "Deafshot", "DeathLine", "Teatime", "DeafshotBullet", "DeathLineBullet", "TeatimeBullet", "TeatimeSplash"},
        RegistrationChecks::MadeAssets());
}
} // namespace HazardRegistrationTests
