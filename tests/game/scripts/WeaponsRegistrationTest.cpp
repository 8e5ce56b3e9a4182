#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/flow/DrawerEquippedSlot.h"
#include "game/scripts/flow/WeaponEquipper.h"
#include "game/scripts/flow/WeaponSelector.h"
#include "game/scripts/player/BulletGun.h"
#include "game/scripts/player/EternityPistol.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace WeaponRegistrationTests
{
using OrvelEngine::Color;
using OrvelEngine::Component;
using OrvelEngine::GameObject;
using OrvelEngine::Prefab;
using OrvelEngine::Sprite;

class WeaponsRegistrationTest : public SceneTests::AssetSceneFixture
{
protected:
    WeaponsRegistrationTest() : AssetSceneFixture(&CreateGameScript) {}
};

TEST_F(WeaponsRegistrationTest, EachClassRegistersItsFieldsInFileOrderAndHasItsPool)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> fields;
        std::int64_t capacity;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"BulletGun", {}, ObjectPool<BulletGun>::capacity, 79},
        {"EternityPistol", {}, ObjectPool<EternityPistol>::capacity, 79},
        {"WeaponLoadout", {"EternityPistolPrefab"}, ObjectPool<WeaponLoadout>::capacity, 79},
        {"WeaponSelector", {"prefabPath"}, ObjectPool<Game::Movra::WeaponSelector>::capacity, 79},
        {"WeaponEquipper", {"slotId", "ghostDisplay", "weaponDisplay", "ghostColor", "normalColor"},
         ObjectPool<Game::Movra::WeaponEquipper>::capacity, 79},
        {"DrawerEquippedSlot", {"recordsKey", "emptySprite"}, ObjectPool<Game::Movra::DrawerEquippedSlot>::capacity, 79},
    };
    for (const Case& c : cases)
    {
        const rttr::type type = rttr::type::get_by_name(c.name);
        ASSERT_TRUE(type.is_valid()) << c.name;
        EXPECT_EQ(RegistrationChecks::OwnNames(type), c.fields) << c.name;
        EXPECT_EQ(c.capacity, c.expected) << c.name;
        EXPECT_NE(CreateGameScript(c.name, *Root(c.name)), nullptr) << c.name;
    }
    // At most one selector per game object.
    GameObject* button = Root("Button");
    EXPECT_NE(CreateGameScript("WeaponSelector", *button), nullptr);
    EXPECT_EQ(CreateGameScript("WeaponSelector", *button), nullptr);
}

TEST_F(WeaponsRegistrationTest, EveryCloneCarriesEveryRegisteredField)
{
    File::WriteAllText("assets/registration/thing.prefab",
                       R"({"name": "Thing", "activeSelf": true, "components": [{"name": "Transform"}]})");
    const stde::shared_ptr<Prefab> prefab = OrvelEngine::Resources::Load<Prefab>("registration/thing");
    const stde::shared_ptr<Sprite> sprite(new Sprite("registration/picture"));
    TakeLog();
    for (const char* name : {"Weapon", "BulletGun", "EternityPistol", "WeaponLoadout", "WeaponSelector",
                             "WeaponEquipper", "DrawerEquippedSlot", "Bullet"})
    {
        GameObject* original = Root(name);
        Component* component = CreateGameScript(name, *original);
        ASSERT_NE(component, nullptr) << name;
        const rttr::type type = rttr::type::get_by_name(name);
        RegistrationChecks::FillEveryField(component, type, {prefab, sprite, nullptr});
        const stde::shared_ptr<Component> copy = component->Clone(*Root("Copy"));
        ASSERT_TRUE(copy) << name;
        RegistrationChecks::ExpectSameFields(component, copy.get(), type, name);
    }
}
} // namespace WeaponRegistrationTests
