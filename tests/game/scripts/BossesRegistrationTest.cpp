/*
 * Checks how the boss scripts and the objects they attack with are registered, pooled and copied.
 * Both tests only supply expectations and leave the checking to the RegistrationChecks helpers.
 * The first gives property names and pool sizes class by class, and the second asks for clones of
 * the same seven classes, so a class added to one list belongs in the other too.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/ForceFieldBarrier.h"
#include "game/scripts/combat/ICU.h"
#include "game/scripts/combat/Shockwave.h"
#include "game/scripts/combat/StormBolt.h"
#include "game/scripts/enemies/Apollyon.h"
#include "game/scripts/enemies/ApollyonPillar.h"
#include "game/scripts/enemies/DreadnaughtMKII.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace BossRegistrationTests
{
using OrvelEngine::Component;
using OrvelEngine::Prefab;

class BossesRegistrationTest : public SceneTests::AssetSceneFixture
{
protected:
    BossesRegistrationTest() : AssetSceneFixture(&CreateGameScript) {}
};

TEST_F(BossesRegistrationTest, EachClassRegistersItsFieldsInFileOrderWithItsPool)
{
    // A row holds the class name, its property names in the expected order, the capacity its pool
    // really has and the capacity wanted. Renaming or moving a registered field, or resizing a
    // pool, therefore means editing its row. ForceFieldBarrier has an empty list because it is
    // expected to add no fields of its own.
    RegistrationChecks::ExpectRegistered({
        {"Apollyon", {"ICUPrefab", "StormBoltPrefab", "ShockwavePrefab", "CDMult", "ICUCD", "StormBoltCD", "ShockwaveCD",
                      "ShieldDuration", "TriggerDistance", "AudioICU", "AudioRoar", "AudioInitiate", "AudioShutdown",
                      "AudioDeath", "ForceFieldName"},
         ObjectPool<Apollyon>::capacity, 4},
        {"ApollyonPillar", {"MoveCD", "MoveFactor", "CorruptSprite", "NonCorruptSprite", "StandAlone", "StreakName"},
         ObjectPool<ApollyonPillar>::capacity, 16},
        {"ForceFieldBarrier", {}, ObjectPool<ForceFieldBarrier>::capacity, 255},
        {"ICU", {"Speed", "Damage", "UpdateCD", "Acceleration", "ExplosionPrefab"}, ObjectPool<ICU>::capacity, 1279},
        {"StormBolt", {"WarningDuration", "AudioWarning", "AudioStrike", "Damage"}, ObjectPool<StormBolt>::capacity, 79},
        {"Shockwave", {"Speed", "Damage", "ScaleInc"}, ObjectPool<Shockwave>::capacity, 79},
        {"DreadnaughtMKII", {"IdleCD", "SeekCD", "MissilePrefab", "MissileAmount", "MinDistance", "SeekingSFX", "LoopSFX",
                             "FireSFX"},
         ObjectPool<DreadnaughtMKII>::capacity, 255},
    });
}

TEST_F(BossesRegistrationTest, EveryCloneCarriesEveryRegisteredField)
{
    // Classes are passed by name alone, without field lists, so a newly registered field needs no
    // edit here.
    RegistrationChecks::ExpectClonesCarryEveryField(
        {"Apollyon", "ApollyonPillar", "ForceFieldBarrier", "ICU", "StormBolt", "Shockwave", "DreadnaughtMKII"},
        RegistrationChecks::MadeAssets());
}
} // namespace BossRegistrationTests
