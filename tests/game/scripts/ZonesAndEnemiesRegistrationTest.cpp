/*
 * Checks the registration of the zone, trigger, camera and enemy scripts: their field names and
 * order, their pool sizes, and that clones keep the registered fields. The fixture passes
 * CreateGameScript on as the factory, and the shared RegistrationChecks helpers do the comparing
 * from lists of class names. The first test also covers a type that reflection knows but the
 * factory refuses. The two lists are separate, so a script with fields has to be entered in both.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/CaptureZone.h"
#include "game/scripts/combat/Explosion.h"
#include "game/scripts/combat/FollowPlayer.h"
#include "game/scripts/combat/InstantiateOnDestroy.h"
#include "game/scripts/combat/InteractTrigger.h"
#include "game/scripts/combat/InteractableChangeScene.h"
#include "game/scripts/combat/InteractableWindowPopper.h"
#include "game/scripts/combat/TransformResizeGrow.h"
#include "game/scripts/combat/TransparentOnEnter.h"
#include "game/scripts/enemies/DumDum.h"
#include "game/scripts/enemies/DumDumAttackRing.h"
#include "game/scripts/enemies/Polyps.h"
#include "game/scripts/enemies/Scream.h"
#include "game/scripts/enemies/ScreamEffect.h"
#include "game/scripts/enemies/Shoggoth.h"
#include "game/scripts/enemies/Songstress.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace ZoneRegistrationTests
{
using OrvelEngine::Component;
using OrvelEngine::GameObject;

class ZonesAndEnemiesRegistrationTest : public SceneTests::AssetSceneFixture
{
protected:
    ZonesAndEnemiesRegistrationTest() : AssetSceneFixture(&CreateGameScript) {}
};

TEST_F(ZonesAndEnemiesRegistrationTest, EachClassRegistersItsFieldsInFileOrderAndHasItsPool)
{
    // Field names need to be distinct just within one class: MinDistance occurs in four of these
    // rows, and prefab in two. Songstress even has a field with the name of another class,
    // ScreamEffect. The capacities differ by script, from 10 for CaptureZone to 512 for
    // InstantiateOnDestroy, so a row cannot be copied without checking its last number.
    RegistrationChecks::ExpectRegistered({
        {"InteractableChangeScene", {"sceneName"}, ObjectPool<InteractableChangeScene>::capacity, 255},
        {"InteractableWindowPopper", {"windowPopper"}, ObjectPool<InteractableWindowPopper>::capacity, 255},
        {"InteractTrigger", {"prefab"}, ObjectPool<InteractTrigger>::capacity, 255},
        {"CaptureZone", {"AreaClearName", "ImpedeFactor", "DecayRate", "CaptureRate"}, ObjectPool<CaptureZone>::capacity, 10},
        {"TransparentOnEnter", {"Transparency"}, ObjectPool<TransparentOnEnter>::capacity, 255},
        {"InstantiateOnDestroy", {"prefab", "customParent"}, ObjectPool<InstantiateOnDestroy>::capacity, 512},
        {"TransformResizeGrow", {}, ObjectPool<TransformResizeGrow>::capacity, 255},
        {"CameraShake", {}, ObjectPool<CameraShake>::capacity, 255},
        {"FollowPlayer", {"lerpSpeed", "boundArea", "unitsFront", "halfBound"}, ObjectPool<Game::FollowPlayer>::capacity, 255},
        {"Explosion", {"ExpansionRate", "Damage"}, ObjectPool<Explosion>::capacity, 79},
        {"DumDum", {"AttackCD", "MinDistance"}, ObjectPool<DumDum>::capacity, 255},
        {"DumDumAttackRing", {}, ObjectPool<DumDumAttackRing>::capacity, 255},
        {"Polyps", {"ExplosionPrefab", "MinDistance", "ExpansionRate", "BlinkDuration", "MaxRadius"}, ObjectPool<Polyps>::capacity, 79},
        {"Shoggoth", {"FireRate", "BulletSpeed", "IsMini", "ShoggothBullet", "ShoggothPrefab", "MinDistance"}, ObjectPool<Shoggoth>::capacity, 255},
        {"Songstress", {"coolDown", "MinDistance", "ScreamSpawn", "ScreamEffect"}, ObjectPool<Songstress>::capacity, 255},
        {"Scream", {"Speed", "BuffSize"}, ObjectPool<Scream>::capacity, 255},
        {"ScreamEffect", {"OffsetX", "OffsetY"}, ObjectPool<ScreamEffect>::capacity, 255},
    });
    // The abstract base is registered without fields and cannot be created.
    EXPECT_TRUE(RegistrationChecks::OwnNames(rttr::type::get_by_name("Interactable")).empty());
    // Reflection knowing a name does not make it creatable: the lookup above uses the registered
    // type, while the factory answers null for it.
    EXPECT_EQ(CreateGameScript("Interactable", *Root("Door")), nullptr);
}

TEST_F(ZonesAndEnemiesRegistrationTest, EveryCloneCarriesEveryRegisteredField)
{
    // TransformResizeGrow, CameraShake and DumDumAttackRing are left out; their rows above list no
    // fields of their own to carry. A script that gains its first field should be added here. The
    // helper gets the made prefab and null for the other two assets.
    RegistrationChecks::ExpectClonesCarryEveryField(
        {"InteractableChangeScene", "InteractableWindowPopper", "InteractTrigger", "CaptureZone", "TransparentOnEnter", "InstantiateOnDestroy", "FollowPlayer", "Explosion", "DumDum", "Polyps", "Shoggoth", "Songstress", "Scream", "ScreamEffect"},
        {RegistrationChecks::MadeAssets().prefab, nullptr, nullptr});
}
} // namespace ZoneRegistrationTests
