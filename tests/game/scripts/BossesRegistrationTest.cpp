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

    static const std::vector<const char*>& Names()
    {
        static const std::vector<const char*> names = {"Apollyon", "ApollyonPillar", "ForceFieldBarrier", "ICU", "StormBolt",
                                                       "Shockwave", "DreadnaughtMKII"};
        return names;
    }
};

TEST_F(BossesRegistrationTest, EachClassRegistersItsFieldsInFileOrderWithItsPool)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> fields;
        std::int64_t capacity;
        std::int64_t expected;
    };
    const Case cases[] = {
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
    };
    for (const Case& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.name);
        ASSERT_TRUE(type.is_valid()) << c.name;
        EXPECT_NE(CreateGameScript(c.name, *Root(c.name)), nullptr) << c.name;
        EXPECT_EQ(RegistrationChecks::OwnNames(type), c.fields) << c.name;
        EXPECT_EQ(c.capacity, c.expected) << c.name;
    }
}

TEST_F(BossesRegistrationTest, EveryCloneCarriesEveryRegisteredField)
{
    File::WriteAllText("assets/registration/thing.prefab",
                       R"({"name": "Thing", "activeSelf": true, "components": [{"name": "Transform"}]})");
    const stde::shared_ptr<Prefab> prefab = OrvelEngine::Resources::Load<Prefab>("registration/thing");
    const stde::shared_ptr<OrvelEngine::AudioClip> clip(new OrvelEngine::AudioClip("registration/bang"));
    const stde::shared_ptr<OrvelEngine::Sprite> sprite(new OrvelEngine::Sprite("registration/picture"));
    TakeLog();
    for (const char* name : Names())
    {
        Component* component = CreateGameScript(name, *Root(name));
        ASSERT_NE(component, nullptr) << name;
        const rttr::type type = rttr::type::get_by_name(name);
        EXPECT_TRUE(RegistrationChecks::FillEveryField(component, type, {prefab, sprite, clip}).empty()) << name;
        const stde::shared_ptr<Component> copy = component->Clone(*Root("Copy"));
        ASSERT_TRUE(copy) << name;
        RegistrationChecks::ExpectSameFields(component, copy.get(), type, name);
    }
}
} // namespace BossRegistrationTests
