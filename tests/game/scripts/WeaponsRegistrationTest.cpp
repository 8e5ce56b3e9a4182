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

    static std::vector<std::string> OwnNames(const rttr::type& type)
    {
        std::vector<std::string> names;
        for (const rttr::property& p : type.get_properties())
            if (p.get_declaring_type() == type)
                names.push_back(p.get_name().to_string());
        return names;
    }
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
        EXPECT_EQ(OwnNames(type), c.fields) << c.name;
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
        int index = 0;
        for (const rttr::property& p : type.get_properties())
        {
            ++index;
            const rttr::type field = p.get_type();
            if (field == rttr::type::get<float>())
                p.set_value(component, 0.5f + static_cast<float>(index));
            else if (field == rttr::type::get<int>())
                p.set_value(component, 7 + index);
            else if (field == rttr::type::get<bool>())
                p.set_value(component, !p.get_value(component).get_value<bool>());
            else if (field == rttr::type::get<String>())
                p.set_value(component, String("text" + std::to_string(index)));
            else if (field == rttr::type::get<Color>())
                p.set_value(component, Color(0.1f * static_cast<float>(index), 0.2f, 0.3f, 0.4f));
            else if (field == rttr::type::get<stde::shared_ptr<Prefab>>())
                p.set_value(component, prefab);
            else if (field == rttr::type::get<stde::shared_ptr<Sprite>>())
                p.set_value(component, sprite);
        }
        const stde::shared_ptr<Component> copy = component->Clone(*Root("Copy"));
        ASSERT_TRUE(copy) << name;
        Component* copied = copy.get();
        for (const rttr::property& p : type.get_properties())
        {
            const rttr::variant a = p.get_value(component);
            const rttr::variant b = p.get_value(copied);
            const rttr::type field = p.get_type();
            const std::string where = std::string(name) + "." + p.get_name().to_string();
            if (field == rttr::type::get<stde::shared_ptr<Prefab>>())
            {
                EXPECT_EQ(a.get_value<stde::shared_ptr<Prefab>>().get(), b.get_value<stde::shared_ptr<Prefab>>().get()) << where;
            }
            else if (field == rttr::type::get<stde::shared_ptr<Sprite>>())
            {
                EXPECT_EQ(a.get_value<stde::shared_ptr<Sprite>>().get(), b.get_value<stde::shared_ptr<Sprite>>().get()) << where;
            }
            else if (field == rttr::type::get<Color>())
            {
                EXPECT_EQ(a.get_value<Color>().r, b.get_value<Color>().r) << where;
            }
            else if (field != rttr::type::get_by_name("Status"))
            {
                EXPECT_EQ(a.to_string(), b.to_string()) << where;
            }
        }
    }
}
} // namespace WeaponRegistrationTests
