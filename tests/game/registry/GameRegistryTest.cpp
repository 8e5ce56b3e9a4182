/*
 * Compares the script factory and the reflection registry with two hand-written tables: the stored
 * fields of each game class and the pool capacity behind each factory name. One test creates
 * components until a pool's block is used up, another reads names and fields from rttr, and a
 * third fills the fields of an original, clones it and compares the two. The tables are the
 * expected side, so a change to a class, a field or a pool has to be made here as well. Names on
 * the not-built list are skipped by these loops.
 */
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/runtime/AudioClip.h"
#include "engine/runtime/Sprite.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/Prefab.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/StormHazard.h"
#include "game/scripts/flow/AnimatedVignette.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/flow/WeaponSelector.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"
#if __has_include("game/scripts/enemies/Twin_Souls.h")
#include "game/scripts/enemies/Twin_Souls.h"
// Records that the header was found, so that the test of the statics can choose between checking
// the class and checking that it is listed as not built.
#define KM_HAS_TWIN_SOULS 1
#endif

// The whole game registry at once: every name of the script factory, every registered game class
// with its stored fields, the statics, and a clone of every class.
namespace GameRegistryTests
{
using OrvelEngine::Component;
using OrvelEngine::GameObject;
using Names = std::vector<std::string>;

// Names whose classes are not built into the program yet. A name leaves this list when its class
// lands: the tests fail while a listed name has a creator or a registration.
const std::set<std::string> NotBuiltYet = {
};

// Looks at the list alone. A name that exists nowhere also counts as built and then fails in the
// test that looks it up, so a misspelt table entry does not go unnoticed.
bool Built(const std::string& name)
{
    return NotBuiltYet.count(name) == 0;
}

// The registered game classes in registration order, each with the fields it stores itself, in
// file order (a subclass's files list its bases' fields first).
struct GameClass
{
    // The key for rttr and for the script factory alike, so it must match the registered spelling
    // exactly.
    const char* name;
    // Compared as an ordered list: a missing, extra, renamed or moved field fails. An empty list
    // is a claim too, namely that the class registers no field of its own.
    Names fields;
};
// Field names are plain strings and keep odd spellings such as "hp regen", with its space. The
// number of rows is checked against 96 further down, so a new class needs a row here and a new
// count there.
const GameClass GameClasses[] = {
    {"Apollyon", {"ICUPrefab", "StormBoltPrefab", "ShockwavePrefab", "CDMult", "ICUCD", "StormBoltCD", "ShockwaveCD",
                  "ShieldDuration", "TriggerDistance", "AudioICU", "AudioRoar", "AudioInitiate", "AudioShutdown",
                  "AudioDeath", "ForceFieldName"}},
    {"ApollyonPillar", {"MoveCD", "MoveFactor", "CorruptSprite", "NonCorruptSprite", "StandAlone", "StreakName"}},
    {"ForceFieldBarrier", {}},
    {"ICU", {"Speed", "Damage", "UpdateCD", "Acceleration", "ExplosionPrefab"}},
    {"Shockwave", {"Speed", "Damage", "ScaleInc"}},
    {"StormBolt", {"WarningDuration", "AudioWarning", "AudioStrike", "Damage"}},
    {"Explosion", {"ExpansionRate", "Damage"}},
    {"Twin_Souls", {"grab_n_smash_cd", "default_attk_cd", "max_dist_", "melee_dist_", "trigger_dist_", "damage_",
                    "warning_prefab_", "WarningFlare", "poof_audio_", "Idle", "Movement", "Melee", "Death"}},
    {"Lucida_Right_Arm", {"damage_", "speed_", "sweep_radius_", "ratio_", "max_warn_duration_"}},
    {"Lucida_Right_Hand", {"Open", "Close", "Flight"}},
    {"Polyps", {"ExplosionPrefab", "MinDistance", "ExpansionRate", "BlinkDuration", "MaxRadius"}},
    {"DumDum", {"AttackCD", "MinDistance"}},
    {"Shoggoth", {"FireRate", "BulletSpeed", "IsMini", "ShoggothBullet", "ShoggothPrefab", "MinDistance"}},
    {"BuffModifier", {"BuffDuration", "damageBuff", "speedBuff"}},
    {"AI_Base", {"Speed", "Damage", "KnockbackCD", "StunDuration", "CoinPrefab", "PoofPrefab", "AreaClearName",
                 "CoinMinValue", "CoinMaxValue"}},
    {"DrawerEquippedSlot", {"recordsKey", "emptySprite"}},
    {"WeaponEquipper", {"slotId", "ghostDisplay", "weaponDisplay", "ghostColor", "normalColor"}},
    {"WeaponSelector", {"prefabPath"}},
    {"Barrel", {"DropObject", "ExplodePrefab", "CoinMinValue", "CoinMaxValue"}},
    {"BraidBash", {"Damage"}},
    {"CaptureZone", {"AreaClearName", "ImpedeFactor", "DecayRate", "CaptureRate"}},
    {"Coin", {"MinValue", "MaxValue", "CoinType", "KachingPrefab"}},
    {"CoinBag", {"Coins_"}},
    {"FollowPlayer", {"lerpSpeed", "boundArea", "unitsFront", "halfBound"}},
    {"GameManager", {"nextLevel", "currentLevel", "disableBag", "initialInputDisableDuration"}},
    {"Health", {"FloatingText", "FloatingTextSpread", "FloatingTextSpeed", "MaxHealth", "DamageReductionFactor"}},
    {"Player", {"Tutorial", "DashDuration", "DashCooldown", "BraidBashCooldown", "KnockbackCooldown", "AreaClearName",
                "DeathScreenName", "DashSpeed", "Health100Portrait", "Health75Portrait", "Health50Portrait",
                "Health25Portrait", "DashAudio", "FootStepsAudio", "BraidBashAudio", "PlayerSpeed", "BraidBashPrefab"}},
    {"Spawner", {"timeBetweenSpawnsMin", "timeBetweenSpawnsMax", "warningDuration", "spawnPoof", "enemyA", "enemyB",
                 "enemyC", "maxSpawn"}},
    {"AnimationEnabler", {"enableTime"}},
    {"CreditsScroller", {}},
    {"SplashScript", {"nextScene", "duration"}},
    {"VolumeChanger", {"volChangePerClick"}},
    {"Bullet", {"BulletStatus", "Damage", "EnemyBullet", "CanHitPlayer", "FloatingText", "FloatingTextSpread",
                "FloatingTextSpeed", "BulletImpact"}},
    {"DivinePunishmentBullet", {}},
    {"EquinoxBullet", {"lightBullet", "FragmentDamage", "FragmentDamageMax", "FragmentSpeed", "Fragments", "SplitSFX"}},
    {"DivinePunishment", {"SlowFactor", "ChargeDuration"}},
    {"EngravedShotgun", {"MinSpeed", "MaxSpeed", "Spread", "ShotgunAudio", "Pellets"}},
    {"Equinox", {}},
    {"EternityPistol", {}},
    {"Weapon", {"AmmoMax", "BulletPrefab", "HUDPortrait", "FireRate", "Damage", "DamageMax", "BulletSpeed"}},
    {"WeaponLoadout", {"EternityPistolPrefab"}},
    {"StormHazard", {"DPS"}},
    {"DropItem", {"ItemType", "ItemValue", "ItemSpawn", "MinAttractDistance"}},
    {"PlayerStatistics", {"ComboTimer"}},
    {"BlackHoleBullet", {"Damage", "DamageMax"}},
    {"Singularity", {}},
    {"DialogueMsg", {"dialogue", "leftGuy", "rightGuy", "leftLayer", "rightLayer", "nextMsg", "leftVanishes",
                     "rightVanishes"}},
    {"Lucina_Left_Hand", {"point_blank_damage_", "max_interval_", "max_wave_", "shotgun_dist_", "teatime_dist_"}},
    {"Lucina_Shotgun", {}},
    {"Lucina_Deathline", {"damage_"}},
    {"Lucina_Teatime", {"max_duration_"}},
    {"Lucina_Teatime_Splash", {"hp regen"}},
    {"DeathLine", {"CriticalChance", "FadeFactor"}},
    {"DeathLineBullet", {"CriticalMultiplier", "InstantKillChance", "InstantKillThreshold"}},
    {"Dialogue", {"timeBetweenChars", "firstMsg"}},
    {"DialogueTrigger", {"dialogue"}},
    {"ScreamEffect", {"OffsetX", "OffsetY"}},
    {"Scream", {"Speed", "BuffSize"}},
    {"Songstress", {"coolDown", "MinDistance", "ScreamSpawn", "ScreamEffect"}},
    {"VictoryScreen", {"DmgTakenMultiplier", "DmgDealtMultiplier", "TimeMultiplier", "ComboMultiplier",
                       "CoinsMultiplier", "KilledMultiplier", "D", "C", "B", "A", "S", "SS", "SSS"}},
    {"RPCBullet", {"SlowFactor"}},
    {"RocketPropelledChainsaw", {}},
    {"Interactable", {}},
    {"TeatimeBullet", {}},
    {"Teatime", {"MaxAngle", "AngleSpeed"}},
    {"Deafshot", {"MinSpeed", "MaxSpeed", "Spread", "Pellets"}},
    {"DeafshotBullet", {"switchInterval", "sideSpeed", "knockBackSpeed"}},
    {"BulletGun", {}},
    {"InstantiateOnDestroy", {"prefab", "customParent"}},
    {"DashOPepper", {"MinSpeed", "MaxSpeed", "Spread"}},
    {"InteractTrigger", {"prefab"}},
    {"Scarlet", {"HealthThreshold", "HealthSteal", "DamageMultiplier", "SpeedMultiplier"}},
    {"ScarletBullet", {"AmmoAmount"}},
    {"PowerUpHandler", {"AttackMultiplier", "DamageReduction", "SpeedMultiplier", "TimeScale", "AttackDuration",
                        "DefenceDuration", "SpeedDuration", "BulletSpeed", "BulletAmount", "RedRingBullet",
                        "HeavenDuration", "Damage", "DamageMax", "AttSprite", "DefSprite", "SpdSprite", "HeavenSprite",
                        "RedRingSprite", "HourglassSprite", "HourglassDuration", "RRODSFX", "HeavenSFX", "RRODFireSFX",
                        "HourglassSFX"}},
    {"ComboText", {"ComboThreshold1", "ComboThreshold2", "ComboThreshold3", "ComboThreshold4", "ComboThreshold5",
                   "OverkillSFX", "BulletShowtimeSFX", "BulletHellSFX", "ComboQueenSFX", "HOESFX"}},
    {"TeatimeSplash", {"hpRegen", "damage", "speedMultiplier"}},
    {"CurveInterpolate", {"Loop", "SpeedFactor", "EaseInSpeedFactor", "EaseOutSpeedFactor", "EaseOutPoint",
                          "EaseInPointEnd", "UnscaledTime"}},
    {"MainMenuKaboomAnimation", {"Interval", "Decrement", "Acceleration"}},
    {"CameraShake", {}},
    {"ClickedWindowOpen", {"close", "window"}},
    {"InteractableWindowPopper", {"windowPopper"}},
    {"InteractableChangeScene", {"sceneName"}},
    {"AmpereBullet", {}},
    {"AmperesAudacity", {"Targets"}},
    {"SawRing", {"Damage"}},
    {"DreadnaughtMKII", {"IdleCD", "SeekCD", "MissilePrefab", "MissileAmount", "MinDistance", "SeekingSFX", "LoopSFX",
                         "FireSFX"}},
    {"DumDumAttackRing", {}},
    {"TransformResizeGrow", {}},
    {"AnimatedVignette", {}},
    {"PausingWindow", {}},
    {"TransparentOnEnter", {"Transparency"}},
    {"RewardAnimationSequence", {"ProgressBarName", "RewardsScreenName", "WeaponDisplayName"}},
    {"RewardsScreen", {"MaxScore", "Duration", "DingName1", "DingName2", "DingName3", "Threshold1", "Threshold2",
                       "Threshold3", "RewardName1", "RewardName2", "RewardName3", "UnlockedWeapon1", "UnlockedWeapon2",
                       "UnlockedWeapon3", "DisplayRingName1", "DisplayRingName2", "DisplayRingName3"}},
    {"DefeatDescription", {}},
    {"Cinematic", {"targetDummy", "letterbox", "startTime", "goingTime", "thereTime", "returnTime", "endTime",
                   "setActiveOnDestroy", "cinematicId", "orthoSizeScale", "canSkip"}},
    {"EquinoxFragBullet", {"enableColliderAfterDuration", "DamageMin", "DamageMax"}},
};

// The most live objects of each class the script factory creates.
const std::map<std::string, std::int64_t> PoolCapacities = {
    // The game scripts.
    {"Lucida_Right_Arm", 2},
    {"Apollyon", 4}, {"CoinBag", 4}, {"CreditsScroller", 4}, {"GameManager", 4}, {"Lucida_Right_Hand", 4},
    {"Lucina_Deathline", 4}, {"Lucina_Shotgun", 4},
    {"DivinePunishment", 8}, {"Teatime", 8},
    {"CaptureZone", 10}, {"TS_Spawned_Collider", 10},
    {"ApollyonPillar", 16}, {"DefeatDescription", 16},
    {"BraidBash", 79}, {"BulletGun", 79}, {"DashOPepper", 79}, {"Deafshot", 79}, {"DrawerEquippedSlot", 79},
    {"EngravedShotgun", 79}, {"Equinox", 79}, {"EternityPistol", 79}, {"Explosion", 79}, {"Player", 79},
    {"Polyps", 79}, {"Shockwave", 79}, {"SplashScript", 79}, {"StormBolt", 79}, {"VolumeChanger", 79},
    {"Weapon", 79}, {"WeaponEquipper", 79}, {"WeaponLoadout", 79}, {"WeaponSelector", 79},
    {"AnimationEnabler", 128}, {"Coin", 128}, {"DeafshotBullet", 128}, {"DivinePunishmentBullet", 128},
    {"AmpereBullet", 255}, {"AmperesAudacity", 255}, {"AnimatedVignette", 255}, {"BlackHoleBullet", 255},
    {"BuffModifier", 255}, {"CameraShake", 255}, {"Cinematic", 255}, {"ClickedWindowOpen", 255}, {"ComboText", 255},
    {"CurveInterpolate", 255}, {"DeathLine", 255}, {"DeathLineBullet", 255}, {"Dialogue", 255}, {"DialogueMsg", 255},
    {"DialogueTrigger", 255}, {"DreadnaughtMKII", 255}, {"DropItem", 255}, {"DumDum", 255}, {"DumDumAttackRing", 255},
    {"EquinoxFragBullet", 255}, {"FollowPlayer", 255}, {"ForceFieldBarrier", 255}, {"Health", 255},
    {"InteractTrigger", 255}, {"InteractableChangeScene", 255}, {"InteractableWindowPopper", 255},
    {"Lucina_Left_Hand", 255}, {"Lucina_Teatime", 255}, {"Lucina_Teatime_Splash", 255},
    {"MainMenuKaboomAnimation", 255}, {"PausingWindow", 255}, {"PlayerStatistics", 255}, {"PowerUpHandler", 255},
    {"RPCBullet", 255}, {"RewardAnimationSequence", 255}, {"RewardsScreen", 255}, {"RocketPropelledChainsaw", 255},
    {"SawRing", 255}, {"Scarlet", 255}, {"ScarletBullet", 255}, {"Scream", 255}, {"ScreamEffect", 255},
    {"Shoggoth", 255}, {"Singularity", 255}, {"Songstress", 255}, {"TransformResizeGrow", 255},
    {"TransparentOnEnter", 255}, {"Twin_Souls", 255}, {"VictoryScreen", 255},
    {"AI_Base", 256}, {"EquinoxBullet", 256}, {"TeatimeBullet", 256},
    {"InstantiateOnDestroy", 512}, {"Spawner", 512},
    {"TeatimeSplash", 1024},
    {"ICU", 1279},
    {"Bullet", 1455},
    {"Barrel", 4095},
    // The menu behaviours and the test player.
    {"BGMAudio", 4}, {"ClickedQuitGame", 4}, {"DontDestroyOnLoad", 4},
    {"ClickedTimeScaleSetter", 8},
    {"BGMAudioChanger", 10},
    {"ClickedChangeScene", 32}, {"FollowCursor", 32},
    {"FullscreenToggler", 79}, {"RecordsActivator", 79}, {"RecordsSaver", 79}, {"ResetData", 79},
    {"RotatingEntity", 79}, {"SFXAudio", 79}, {"SceneTransition", 79}, {"WindowedResizer", 79}, {"TestPlayer", 79},
    {"ButtonSounder", 128}, {"ClickedColorSetter", 128}, {"ClickedSpriteSetter", 128}, {"ClickedTextSetter", 128},
    {"CursorParallax", 128}, {"OnEnablePlayAudio", 128},
    {"BasicGameWindow", 255}, {"MultiSpriteAnimator", 255}, {"PointerEnterSetActive", 255},
    {"PointerExitSetActive", 255}, {"RecordsClickedChangeSceneSetter", 255}, {"SetActiveAfterSeconds", 255},
    {"TriggerEnteredChangeScene", 255}, {"WindowPopper", 255}, {"WindowStack", 255},
    {"ClickedSetActive", 512},
    {"DestroyAfter", 4095},
};

// Searches from the front and returns the first match, or null when the name is unknown. The
// factory table has one more entry than it has distinct names, so for the repeated name the later
// entry is never returned. The result points into the factory's table and is not the caller's to
// free.
const GameScriptFactory::Entry* FactoryEntry(const std::string& name)
{
    const GameScriptFactory::Entry* entries = GameScriptFactory::Names();
    for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
        if (name == entries[i].name)
            return &entries[i];
    return nullptr;
}

class GameRegistryTest : public SceneTests::AssetSceneFixture
{
protected:
    // Gives the base fixture the same creation function that the tests call directly.
    GameRegistryTest() : AssetSceneFixture(&CreateGameScript) {}

    // A game object of no scene, owned by the test.
    static stde::shared_ptr<GameObject> Host(const std::string& name)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        // The object is made without the Root helper, so its transform is added by hand before a
        // script is attached.
        g->AddTransform();
        return g;
    }
};

TEST_F(GameRegistryTest, TheListOfClassesNotBuiltYetIsCurrent)
{
    for (const std::string& name : NotBuiltYet)
    {
        const GameScriptFactory::Entry* entry = FactoryEntry(name);
        // Stops the test for an unknown name, since the next line reads through the entry.
        ASSERT_NE(entry, nullptr) << name << " is no factory name";
        EXPECT_EQ(entry->create, nullptr) << name << " is built: take it off the list";
        EXPECT_FALSE(rttr::type::get_by_name(name).is_valid()) << name << " is registered: take it off the list";
    }
}

TEST_F(GameRegistryTest, EveryFactoryNameCreatesItsClassFromAPoolOfItsOwnCapacity)
{
    // A set removes repeats. 129 entries with 128 different names mean that one name is in the
    // factory table twice; both numbers are fixed so that an added or lost entry is noticed.
    std::set<std::string> distinct;
    for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
        distinct.insert(GameScriptFactory::Names()[i].name);
    ASSERT_EQ(GameScriptFactory::NameCount, 129u);
    ASSERT_EQ(distinct.size(), 128u);
    // Together with the count check in the loop below this works in both directions: no capacity
    // without a factory name, and no factory name without a capacity.
    for (const auto& pool : PoolCapacities)
        EXPECT_EQ(distinct.count(pool.first), 1u) << pool.first << " is no factory name";

    for (const std::string& name : distinct)
    {
        ASSERT_EQ(PoolCapacities.count(name), 1u) << name;
        if (!Built(name))
            continue;
        const std::int64_t capacity = PoolCapacities.at(name);
        // Creations while they land in the pool's own block, each on a host of its own where the
        // class allows one per game object; the next one comes from ordinary memory.
        std::vector<stde::shared_ptr<GameObject>> hosts{Host(name)};
        // Counts the objects that got a key below the capacity. For "Lucida_Right_Arm" with 2, two
        // creations are counted, the third gets a key of 2 or more and ends the loop, and the
        // count stays at 2.
        std::int64_t created = 0;
        bool onePerObject = false;
        // The bound allows one creation beyond the capacity. If no key ever reaches the capacity,
        // the loop still ends, with a count of capacity + 1 that fails the comparison below.
        while (created <= capacity)
        {
            // Still false on the first pass, which uses the host made above. From the second pass
            // on, a class limited to one per object gets a fresh host, while other classes pile up
            // on the same one.
            if (onePerObject)
                hosts.push_back(Host(name));
            Component* component = CreateGameScript(name, *hosts.back());
            ASSERT_NE(component, nullptr) << name;
            std::int64_t key = -1;
            std::uint64_t salt = 0;
            // Fills in the slot key. It must succeed even for the object past the block, because
            // it is that object's key which ends the loop.
            ASSERT_TRUE(System::FindPooledObjectKey(component, key, salt)) << name;
            if (key >= capacity)
                break;
            if (created == 0)
            {
                // Names are checked on the first object only; the remaining ones serve the count.
                EXPECT_EQ(component->ToString(), name);
                EXPECT_EQ(System::Reflection::GetTypeName(component->get_type()), name);
                // A class that reports a unique type name allows one instance per game object, so
                // a second creation on the same host would not give a new component.
                onePerObject = component->GetUniqueTypeName() != nullptr;
            }
            ++created;
        }
        EXPECT_EQ(created, capacity) << name;
        // The hosts hold the components, so letting go of them empties the pool before the
        // creation that follows.
        hosts.clear();
        // Every slot came back.
        EXPECT_NE(CreateGameScript(name, *Host(name)), nullptr) << name;
    }
    TakeLog();
}

TEST_F(GameRegistryTest, EveryGameClassIsRegisteredUnderItsNameWithItsFieldsInFileOrder)
{
    std::set<std::string> names;
    for (const GameClass& c : GameClasses)
    {
        // Done before the built check, so the total of 96 covers the whole table, including rows
        // that are skipped. A row entered twice would make the total fall short.
        names.insert(c.name);
        const rttr::type type = rttr::type::get_by_name(c.name);
        if (!Built(c.name))
            continue;
        // An invalid type has no fields to compare, so the test ends here with the class name
        // instead of a misleading list difference.
        ASSERT_TRUE(type.is_valid()) << c.name;
        EXPECT_EQ(RegistrationChecks::OwnNames(type), c.fields) << c.name;
        EXPECT_TRUE(type.is_derived_from(rttr::type::get<OrvelEngine::Behavior>())) << c.name;
    }
    EXPECT_EQ(names.size(), 96u);
    // Two registered classes are never created; one created class is never registered.
    EXPECT_EQ(FactoryEntry("Interactable"), nullptr);
    // With no factory entry this class is missing from the capacity table too, so its pool size is
    // checked on the next line.
    EXPECT_EQ(FactoryEntry("StormHazard"), nullptr);
    EXPECT_EQ(ObjectPool<StormHazard>::capacity, 79);
    // The registry learns the extra collider's type once one has been made (its name is what its
    // copies are saved under), but no registration gives it anything to store.
    const rttr::type extra = rttr::type::get_by_name("TS_Spawned_Collider");
    // Whether the type is known yet depends on whether something in this process has already made
    // one. Accepting both cases keeps the test independent of the order in which tests run.
    EXPECT_TRUE(!extra.is_valid() || RegistrationChecks::OwnNames(extra).empty());
    // Both have to be registered as enumerations, since the clone test looks up their values and
    // names through rttr.
    for (const char* enumeration : {"CoinType", "DropType"})
        EXPECT_TRUE(rttr::type::get_by_name(enumeration).is_enumeration()) << enumeration;
    // The test player has a pool capacity but no row in the class table, so its two fields are
    // checked here.
    EXPECT_EQ(RegistrationChecks::OwnNames(rttr::type::get_by_name("TestPlayer")), (Names{"force", "arrowKeys"}));
}

// A static that refers to no object, kept as an observer or as a plain pointer.
template <class T>
bool Empty(const stde::observer_ptr<T>& ref)
{
    return ref.expired();
}
// The declared type of the static picks the overload, so the check on Twin_Souls::instance
// compiles whether the class keeps an observer or a plain pointer.
template <class T>
bool Empty(T* const& ref)
{
    return ref == nullptr;
}

// These statics belong to the whole process. The test therefore also fails when an earlier one
// leaves such an object alive or a selected path behind.
TEST_F(GameRegistryTest, TheGameStaticsStartEmpty)
{
    EXPECT_TRUE(AnimatedVignette::current.expired());
    EXPECT_TRUE(GameManager::instance.expired());
    EXPECT_TRUE(WindowStack::instance.expired());
    EXPECT_EQ(Game::Movra::WeaponSelector::selectedPrefabPath, "");
#ifdef KM_HAS_TWIN_SOULS
    EXPECT_TRUE(Empty(Twin_Souls::instance));
#else
    // Without the header the class cannot be checked, so its name must then be on the not-built
    // list. This keeps a missing header from passing unnoticed.
    EXPECT_FALSE(Built("Twin_Souls"));
#endif
}

// Registration checks' filler, plus the kinds only a few classes store: enumerations and fixed
// arrays of ints.
std::vector<std::string> FillEveryStoredField(Component* component, const rttr::type& type,
                                        const RegistrationChecks::Assets& assets)
{
    // Collects the names that neither the shared filler nor the two cases below could set. The
    // caller expects it to come back empty.
    std::vector<std::string> unset;
    // The shared filler runs once and returns the fields it could not handle, so the loop body
    // sees only those.
    for (const std::string& name : RegistrationChecks::FillEveryField(component, type, assets))
    {
        const rttr::property p = type.get_property(name);
        bool set = false;
        if (p.get_type().is_enumeration())
        {
            const auto values = p.get_type().get_enumeration().get_values();
            // Takes the last registered value. An enumeration without values cannot be set and is
            // reported as unset.
            set = !values.empty() && p.set_value(component, *values.rbegin());
        }
        else if (p.get_type().is_array())
        {
            // The variant holds its own copy of the array. Changes made through the view reach the
            // component only when the variant is written back with set_value at the end of this
            // branch.
            rttr::variant value = p.get_value(component);
            rttr::variant_sequential_view view = value.create_sequential_view();
            set = view.is_valid();
            // Elements get 3, 4, 5 and so on, so two swapped or uncopied elements show up in the
            // comparison. The loop stops at the first element that refuses its value, and the
            // field then counts as unset.
            for (std::size_t i = 0; set && i < view.get_size(); ++i)
                set = view.set_value(i, static_cast<int>(3 + i));
            set = set && p.set_value(component, value);
        }
        if (!set)
            unset.push_back(name);
    }
    return unset;
}

// The values of a field as text, element by element for an array.
std::string Shown(const rttr::property& p, Component* component)
{
    rttr::variant value = p.get_value(component);
    // Text by name makes a failed comparison readable.
    if (p.get_type().is_enumeration())
        return p.get_type().get_enumeration().value_to_name(value).to_string();
    // Other kinds give the same text for original and copy and so pass this comparison;
    // ExpectSameFields is what checks them.
    if (!p.get_type().is_array())
        return "";
    std::string shown;
    rttr::variant_sequential_view view = value.create_sequential_view();
    // The view hands out elements in a wrapper, which has to be taken off before the conversion to
    // text. An array of 3 and 4 becomes "3 4 ", with a space after the last element too.
    for (std::size_t i = 0; i < view.get_size(); ++i)
        shown += view.get_value(i).extract_wrapped_value().to_string() + " ";
    return shown;
}

TEST_F(GameRegistryTest, EveryCloneCarriesEveryRegisteredFieldAndTheEnabledFlag)
{
    // The file has to be on disk before the Load below, which finds it by its path without the
    // assets folder and the extension.
    File::WriteAllText("assets/registry/thing.prefab",
                       R"({"name": "Thing", "activeSelf": true, "components": [{"name": "Transform"}]})");
    const RegistrationChecks::Assets assets{OrvelEngine::Resources::Load<OrvelEngine::Prefab>("registry/thing"),
                                            stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite("registry/picture")),
                                            stde::shared_ptr<OrvelEngine::AudioClip>(new OrvelEngine::AudioClip("registry/bang"))};
    // Holds the one component that the test makes from its pool directly. It is declared outside
    // the loop because inside there is just a raw pointer, which would dangle if the owner were
    // gone.
    stde::shared_ptr<StormHazard> stormHazard;
    for (const GameClass& c : GameClasses)
    {
        const std::string name = c.name;
        // "Interactable" has no factory entry and is not created by hand here either, so there is
        // no original to clone.
        if (!Built(name) || name == "Interactable")
            continue;
        GameObject* original = Root(c.name);
        Component* component = nullptr;
        if (name == "StormHazard")
        {
            // Nothing creates one by name: a file stores it, and a copy of its object copies it.
            stormHazard = ObjectPool<StormHazard>::Create(original);
            component = stormHazard.get();
        }
        else
            component = CreateGameScript(name, *original);
        ASSERT_NE(component, nullptr) << name;
        const rttr::type type = rttr::type::get_by_name(name);
        // A field left at its default would look the same in a copy that forgot it, so the
        // comparison below means something only when the filler could set them all.
        EXPECT_TRUE(FillEveryStoredField(component, type, assets).empty()) << name;
        // The filler turned the enabled flag off; only the game manager's copy starts enabled
        // whatever the original's flag.
        auto* behavior = dynamic_cast<OrvelEngine::Behavior*>(component);
        ASSERT_NE(behavior, nullptr) << name;
        // Confirms the starting point: with the original switched off, an enabled copy can only be
        // the result of the clone's own rule.
        ASSERT_FALSE(behavior->IsEnabled()) << name;
        // The copy is attached to a separate object, so it cannot be confused with the original.
        const stde::shared_ptr<Component> copy = component->Clone(*Root("Copy"));
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(copy->ToString(), name);
        EXPECT_EQ(dynamic_cast<OrvelEngine::Behavior*>(copy.get())->IsEnabled(), name == "GameManager") << name;

        // The comparison below takes in the enabled flag. Setting the original to the value its
        // copy is expected to have, true for the game manager and false for the rest, keeps that
        // intended difference from being reported as a lost field.
        behavior->IsEnabled() = name == "GameManager";
        RegistrationChecks::ExpectSameFields(component, copy.get(), type, name);
        // Goes over inherited properties as well as the class's own, so enumerations and arrays
        // stored by a base class are compared too.
        for (const rttr::property& p : type.get_properties())
            EXPECT_EQ(Shown(p, copy.get()), Shown(p, component)) << name << "." << p.get_name();
    }
    TakeLog();
}
} // namespace GameRegistryTests
