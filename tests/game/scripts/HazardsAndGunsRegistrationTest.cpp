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
    struct Case
    {
        const char* name;
        std::vector<std::string> fields; // its own, in file order
        std::string defaults;            // its own fields as a new object holds them
        std::int64_t capacity;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"Spawner", {"timeBetweenSpawnsMin", "timeBetweenSpawnsMax", "warningDuration", "spawnPoof", "enemyA", "enemyB", "enemyC", "maxSpawn"},
         "1 2 1 0", ObjectPool<Spawner>::capacity, 512},
        {"Barrel", {"DropObject", "ExplodePrefab", "CoinMinValue", "CoinMaxValue"}, "0 0", ObjectPool<Barrel>::capacity, 4095},
        {"SawRing", {"Damage"}, "0", ObjectPool<SawRing>::capacity, 255},
        {"EngravedShotgun", {"MinSpeed", "MaxSpeed", "Spread", "ShotgunAudio", "Pellets"}, "0 0 0 0", ObjectPool<EngravedShotgun>::capacity, 79},
        {"Deafshot", {"MinSpeed", "MaxSpeed", "Spread", "Pellets"}, "0 0 0 0", ObjectPool<Deafshot>::capacity, 79},
        {"DeathLine", {"CriticalChance", "FadeFactor"}, "0 0", ObjectPool<DeathLine>::capacity, 255},
        {"Teatime", {"MaxAngle", "AngleSpeed"}, "0 0", ObjectPool<Teatime>::capacity, 8},
        {"DeafshotBullet", {"switchInterval", "sideSpeed", "knockBackSpeed"}, "0 0 0", ObjectPool<DeafshotBullet>::capacity, 128},
        {"DeathLineBullet", {"CriticalMultiplier", "InstantKillChance", "InstantKillThreshold"}, "0 0 0", ObjectPool<DeathLineBullet>::capacity, 255},
        {"TeatimeBullet", {}, "", ObjectPool<TeatimeBullet>::capacity, 256},
        {"TeatimeSplash", {"hpRegen", "damage", "speedMultiplier"}, "0 0 0", ObjectPool<TeatimeSplash>::capacity, 1024},
    };
    for (const Case& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.name);
        ASSERT_TRUE(type.is_valid()) << c.name;
        Component* component = CreateGameScript(c.name, *Root(c.name));
        ASSERT_NE(component, nullptr) << c.name;
        std::vector<std::string> names;
        std::string defaults;
        for (const rttr::property& p : type.get_properties())
        {
            if (p.get_declaring_type() != type)
                continue;
            names.push_back(p.get_name().to_string());
            const rttr::variant value = p.get_value(component);
            if (value.can_convert<float>())
                defaults += (defaults.empty() ? "" : " ") + value.to_string();
        }
        EXPECT_EQ(names, c.fields) << c.name;
        EXPECT_EQ(defaults, c.defaults) << c.name;
        EXPECT_EQ(c.capacity, c.expected) << c.name;
    }
    EXPECT_TRUE(ObjectPool<Teatime>::Create(Root("Gun"))->SweepUp);
}

TEST_F(HazardsAndGunsRegistrationTest, EveryCloneCarriesEveryRegisteredFieldOfItsClassAndBases)
{
    File::WriteAllText("assets/registration/thing.prefab",
                       R"({"name": "Thing", "activeSelf": true, "components": [{"name": "Transform"}]})");
    const stde::shared_ptr<Prefab> prefab = OrvelEngine::Resources::Load<Prefab>("registration/thing");
    const stde::shared_ptr<AudioClip> clip(new AudioClip("registration/bang"));
    const stde::shared_ptr<OrvelEngine::Sprite> sprite(new OrvelEngine::Sprite("registration/picture"));
    TakeLog();
    for (const char* name : {"Spawner", "Barrel", "SawRing", "EngravedShotgun", "Deafshot", "DeathLine", "Teatime",
                             "DeafshotBullet", "DeathLineBullet", "TeatimeBullet", "TeatimeSplash"})
    {
        Component* component = CreateGameScript(name, *Root(name));
        ASSERT_NE(component, nullptr) << name;
        const rttr::type type = rttr::type::get_by_name(name);
        // Every field of these classes can hold a value of its own.
        EXPECT_TRUE(RegistrationChecks::FillEveryField(component, type, {prefab, sprite, clip}).empty()) << name;
        const stde::shared_ptr<Component> copy = component->Clone(*Root("Copy"));
        ASSERT_TRUE(copy) << name;
        RegistrationChecks::ExpectSameFields(component, copy.get(), type, name);
    }
}
} // namespace HazardRegistrationTests
