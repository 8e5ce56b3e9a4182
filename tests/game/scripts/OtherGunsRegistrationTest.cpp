/*
 * Pins the registration of a further group of guns and bullets, together with two flow scripts,
 * Cinematic and CurveInterpolate. One test compares each class's own field names and pool capacity
 * with a table, and the other fills a component of each class and compares it with its clone. The
 * tables hold only the expectations; the lookup, creation and comparison happen in
 * RegistrationChecks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/AmpereBullet.h"
#include "game/scripts/combat/BlackHoleBullet.h"
#include "game/scripts/combat/DivinePunishmentBullet.h"
#include "game/scripts/combat/EquinoxBullet.h"
#include "game/scripts/combat/EquinoxFragBullet.h"
#include "game/scripts/combat/RPCBullet.h"
#include "game/scripts/combat/ScarletBullet.h"
#include "game/scripts/flow/Cinematic.h"
#include "game/scripts/flow/CurveInterpolate.h"
#include "game/scripts/player/AmperesAudacity.h"
#include "game/scripts/player/DashOPepper.h"
#include "game/scripts/player/DivinePunishment.h"
#include "game/scripts/player/Equinox.h"
#include "game/scripts/player/RocketPropelledChainsaw.h"
#include "game/scripts/player/Scarlet.h"
#include "game/scripts/player/Singularity.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace OtherGunsRegistrationTests
{
using OrvelEngine::Component;

class OtherGunsRegistrationTest : public SceneTests::AssetSceneFixture
{
protected:
    OtherGunsRegistrationTest() : AssetSceneFixture(&CreateGameScript) {}
};

TEST_F(OtherGunsRegistrationTest, EachClassRegistersItsFieldsInFileOrderAndHasItsPool)
{
    // Names are compared as whole vectors, so a missing, extra or reordered field fails the row.
    // An empty list, as for Equinox, states that the class registers nothing itself; inherited
    // properties are filtered out by their declaring type. These rows give no defaults string, so
    // starting values are not compared. A name that rttr does not know, or that the factory cannot
    // create, ends the helper at once and leaves the later rows unchecked.
    RegistrationChecks::ExpectRegistered({
        {"Equinox", {}, ObjectPool<Equinox>::capacity, 79},
        {"Singularity", {}, ObjectPool<Singularity>::capacity, 255},
        {"RocketPropelledChainsaw", {}, ObjectPool<RocketPropelledChainsaw>::capacity, 255},
        {"AmperesAudacity", {"Targets"}, ObjectPool<AmperesAudacity>::capacity, 255},
        {"Scarlet", {"HealthThreshold", "HealthSteal", "DamageMultiplier", "SpeedMultiplier"}, ObjectPool<Scarlet>::capacity, 255},
        {"DashOPepper", {"MinSpeed", "MaxSpeed", "Spread"}, ObjectPool<DashOPepper>::capacity, 79},
        {"DivinePunishment", {"SlowFactor", "ChargeDuration"}, ObjectPool<DivinePunishment>::capacity, 8},
        {"AmpereBullet", {}, ObjectPool<AmpereBullet>::capacity, 255},
        {"DivinePunishmentBullet", {}, ObjectPool<DivinePunishmentBullet>::capacity, 128},
        {"EquinoxBullet", {"lightBullet", "FragmentDamage", "FragmentDamageMax", "FragmentSpeed", "Fragments", "SplitSFX"},
         ObjectPool<EquinoxBullet>::capacity, 256},
        {"EquinoxFragBullet", {"enableColliderAfterDuration", "DamageMin", "DamageMax"}, ObjectPool<EquinoxFragBullet>::capacity, 255},
        {"RPCBullet", {"SlowFactor"}, ObjectPool<RPCBullet>::capacity, 255},
        {"ScarletBullet", {"AmmoAmount"}, ObjectPool<ScarletBullet>::capacity, 255},
        {"BlackHoleBullet", {"Damage", "DamageMax"}, ObjectPool<BlackHoleBullet>::capacity, 255},
        {"Cinematic", {"targetDummy", "letterbox", "startTime", "goingTime", "thereTime", "returnTime", "endTime",
                       "setActiveOnDestroy", "cinematicId", "orthoSizeScale", "canSkip"}, ObjectPool<Cinematic>::capacity, 255},
        {"CurveInterpolate", {"Loop", "SpeedFactor", "EaseInSpeedFactor", "EaseOutSpeedFactor", "EaseOutPoint",
                              "EaseInPointEnd", "UnscaledTime"}, ObjectPool<CurveInterpolate>::capacity, 255},
    });
}

TEST_F(OtherGunsRegistrationTest, EveryCloneCarriesEveryRegisteredFieldOfItsClassAndBases)
{
    // Inherited properties count here, so classes with an empty list above still have their base
    // fields filled and compared. A bool is flipped from its current value, so a clone left at the
    // default is noticed. MadeAssets runs once for the whole list, and prefabs, sprites and clips
    // are compared by pointer: a clone must share the asset, not hold a duplicate of it.
    RegistrationChecks::ExpectClonesCarryEveryField(
        {"Equinox", "Singularity", "RocketPropelledChainsaw", "AmperesAudacity", "Scarlet", "DashOPepper", "DivinePunishment", "AmpereBullet", "DivinePunishmentBullet", "EquinoxBullet", "EquinoxFragBullet", "RPCBullet", "ScarletBullet", "BlackHoleBullet", "Cinematic", "CurveInterpolate"},
        RegistrationChecks::MadeAssets());
}
} // namespace OtherGunsRegistrationTests
