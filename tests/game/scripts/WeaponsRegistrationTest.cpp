/*
 * Checks that the weapon scripts, from the guns to the selection and equipment slots, are
 * registered with the expected fields and pool sizes, and that clones keep those fields. Both
 * tests pass class names to the shared RegistrationChecks helpers, while the fixture supplies
 * CreateGameScript as the factory. A new weapon script has to be entered by name in both lists to
 * be covered.
 */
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
    // The class names are plain even for scripts that live in Game::Movra; the namespace appears
    // just where a pool's type is spelled out.
    RegistrationChecks::ExpectRegistered({
        {"BulletGun", {}, ObjectPool<BulletGun>::capacity, 79},
        {"EternityPistol", {}, ObjectPool<EternityPistol>::capacity, 79},
        {"WeaponLoadout", {"EternityPistolPrefab"}, ObjectPool<WeaponLoadout>::capacity, 79},
        {"WeaponSelector", {"prefabPath"}, ObjectPool<Game::Movra::WeaponSelector>::capacity, 79},
        {"WeaponEquipper", {"slotId", "ghostDisplay", "weaponDisplay", "ghostColor", "normalColor"},
         ObjectPool<Game::Movra::WeaponEquipper>::capacity, 79},
        {"DrawerEquippedSlot", {"recordsKey", "emptySprite"}, ObjectPool<Game::Movra::DrawerEquippedSlot>::capacity, 79},
    });
    // At most one selector per game object.
    GameObject* button = Root("Button");
    EXPECT_NE(CreateGameScript("WeaponSelector", *button), nullptr);
    // The refusal comes back as null, so code that makes scripts by name has to be ready for it.
    EXPECT_EQ(CreateGameScript("WeaponSelector", *button), nullptr);
}

TEST_F(WeaponsRegistrationTest, EveryCloneCarriesEveryRegisteredField)
{
    RegistrationChecks::Assets assets = RegistrationChecks::MadeAssets();
    assets.clip = nullptr;
    // Weapon and Bullet are in this list without having a row in the table above. The helper
    // receives the made assets with the clip taken out.
    RegistrationChecks::ExpectClonesCarryEveryField(
        {"Weapon", "BulletGun", "EternityPistol", "WeaponLoadout", "WeaponSelector", "WeaponEquipper", "DrawerEquippedSlot", "Bullet"},
        assets, false);
}
} // namespace WeaponRegistrationTests
