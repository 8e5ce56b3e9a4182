/*
 * Checks that the twin boss, its hands, its guns and the extra collider are registered, pooled and
 * cloned as expected. The fixture passes CreateGameScript to the scene fixture as the factory that
 * turns a script's name into a component. The first test compares field names and pool sizes
 * without a prefab. The other two write JSON prefabs under assets, load them through Resources,
 * instantiate a copy and read its members back, so a value has to survive both loading and
 * copying. A file must be written before the load that names it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/Lucina_Teatime_Splash.h"
#include "game/scripts/enemies/Lucida_Right_Arm.h"
#include "game/scripts/enemies/Lucida_Right_Hand.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/enemies/TS_Spawned_Collider.h"
#include "game/scripts/enemies/Twin_Souls.h"
#include "game/scripts/player/Lucina_Deathline.h"
#include "game/scripts/player/Lucina_Shotgun.h"
#include "game/scripts/player/Lucina_Teatime.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/scripts/RegistrationChecks.h"

namespace TwinSoulsRegistrationTests
{
using OrvelEngine::GameObject;
using OrvelEngine::Prefab;

class TwinSoulsRegistrationTest : public SceneTests::AssetSceneFixture
{
protected:
    TwinSoulsRegistrationTest() : AssetSceneFixture(&CreateGameScript) {}
};

TEST_F(TwinSoulsRegistrationTest, EachClassRegistersItsFieldsInFileOrderAndHasItsPool)
{
    // A row holds the class name, its field names in the expected order, the pool's real capacity
    // and the expected one. Adding, renaming or moving a registered field, or resizing a pool,
    // means changing the row as well. The names are the class's own: Lucina_Shotgun has an empty
    // list although the guns test below stores five settings for it.
    RegistrationChecks::ExpectRegistered({
        {"Twin_Souls",
         {"grab_n_smash_cd", "default_attk_cd", "max_dist_", "melee_dist_", "trigger_dist_", "damage_",
          "warning_prefab_", "WarningFlare", "poof_audio_", "Idle", "Movement", "Melee", "Death"},
         ObjectPool<Twin_Souls>::capacity, 255},
        {"Lucida_Right_Arm", {"damage_", "speed_", "sweep_radius_", "ratio_", "max_warn_duration_"},
         ObjectPool<Lucida_Right_Arm>::capacity, 2},
        {"Lucida_Right_Hand", {"Open", "Close", "Flight"}, ObjectPool<Lucida_Right_Hand>::capacity, 4},
        {"Lucina_Left_Hand", {"point_blank_damage_", "max_interval_", "max_wave_", "shotgun_dist_", "teatime_dist_"},
         ObjectPool<Lucina_Left_Hand>::capacity, 255},
        {"Lucina_Shotgun", {}, ObjectPool<Lucina_Shotgun>::capacity, 4},
        {"Lucina_Deathline", {"damage_"}, ObjectPool<Lucina_Deathline>::capacity, 4},
        {"Lucina_Teatime", {"max_duration_"}, ObjectPool<Lucina_Teatime>::capacity, 255},
        {"Lucina_Teatime_Splash", {"hp regen"}, ObjectPool<Lucina_Teatime_Splash>::capacity, 255},
    }, true);
    // The extra collider is made by name but stores nothing: no registration gives it fields.
    EXPECT_EQ(ObjectPool<TS_Spawned_Collider>::capacity, 10);
    // Being known to the factory and having registered fields are separate matters: this name
    // yields a component whose type lists no names of its own.
    OrvelEngine::Component* extra = CreateGameScript("TS_Spawned_Collider", *Root("Extra"));
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->ToString(), "TS_Spawned_Collider");
    EXPECT_TRUE(RegistrationChecks::OwnNames(extra->get_type()).empty());
}

TEST_F(TwinSoulsRegistrationTest, ClonesCarryEveryStoredSettingOfTheBossItsHandsAndGuns)
{
    File::WriteAllText("assets/twins/flare.prefab",
                       R"({"name": "Flare", "activeSelf": true, "components": [{"name": "Transform"}]})");
    // The flare is named by its path without the assets folder and the extension, the same form
    // that Load takes below. Speed and StunDuration are missing from the Twin_Souls row above, so
    // they cover settings from outside its own list. The eight numbers stored for Twin_Souls all
    // differ, so two swapped fields would show up.
    File::WriteAllText("assets/twins/boss.prefab", R"({"name": "Boss", "activeSelf": false, "components": [
        {"name": "Transform"},
        {"name": "Twin_Souls", "fields": {"Speed": 90, "StunDuration": 0.5, "grab_n_smash_cd": 7, "default_attk_cd": 3,
            "max_dist_": 150, "melee_dist_": 60, "trigger_dist_": 450, "damage_": 12, "warning_prefab_": "twins/flare"}},
        {"name": "Lucida_Right_Arm", "fields": {"damage_": 15, "speed_": 2, "sweep_radius_": 300, "ratio_": 0.25,
            "max_warn_duration_": 2}},
        {"name": "Lucina_Left_Hand", "fields": {"point_blank_damage_": 80, "max_interval_": 0.3, "max_wave_": 4,
            "shotgun_dist_": 150, "teatime_dist_": 250}},
        {"name": "Lucina_Teatime_Splash", "fields": {"hpRegen": 0.2, "hp regen": 0.3, "damage": 10, "speedMultiplier": 0.5}}]})");
    const stde::shared_ptr<Prefab> prefab = OrvelEngine::Resources::Load<Prefab>("twins/boss");
    // Ends the test on a failed load, because the lines below need a real prefab to copy.
    ASSERT_TRUE(prefab);
    GameObject* copy = Prefab::Instantiate(prefab, nullptr);
    ASSERT_NE(copy, nullptr);

    const Twin_Souls* twins = copy->GetComponent<Twin_Souls>();
    ASSERT_NE(twins, nullptr);
    EXPECT_FLOAT_EQ(twins->Speed, 90.0f);
    EXPECT_FLOAT_EQ(twins->StunDuration, 0.5f);
    EXPECT_FLOAT_EQ(twins->grab_n_smash_cd, 7.0f);
    EXPECT_FLOAT_EQ(twins->default_attk_cd, 3.0f);
    EXPECT_FLOAT_EQ(twins->max_dist_, 150.0f);
    EXPECT_FLOAT_EQ(twins->melee_dist_, 60.0f);
    EXPECT_FLOAT_EQ(twins->trigger_dist_, 450.0f);
    EXPECT_FLOAT_EQ(twins->damage_, 12.0f);
    // The JSON holds a path as text; a set pointer shows that it was turned into a loaded prefab.
    EXPECT_TRUE(twins->warning_prefab_);

    const Lucida_Right_Arm* arm = copy->GetComponent<Lucida_Right_Arm>();
    EXPECT_FLOAT_EQ(arm->damage_, 15.0f);
    EXPECT_FLOAT_EQ(arm->speed_, 2.0f);
    EXPECT_FLOAT_EQ(arm->sweep_radius_, 300.0f);
    EXPECT_FLOAT_EQ(arm->ratio_, 0.25f);
    EXPECT_FLOAT_EQ(arm->max_warn_duration_, 2.0f);

    const Lucina_Left_Hand* hand = copy->GetComponent<Lucina_Left_Hand>();
    EXPECT_FLOAT_EQ(hand->point_blank_damage_, 80.0f);
    EXPECT_FLOAT_EQ(hand->max_interval_, 0.3f);
    EXPECT_EQ(hand->max_wave_, 4);
    EXPECT_FLOAT_EQ(hand->shotgun_dist_, 150.0f);
    EXPECT_FLOAT_EQ(hand->teatime_dist_, 250.0f);

    // Both keys write one member; "hp regen" is read last.
    const Lucina_Teatime_Splash* splash = copy->GetComponent<Lucina_Teatime_Splash>();
    // The JSON gives 0.2 under hpRegen and 0.3 under "hp regen", so reading 0.2 here would mean
    // that the order of the two had changed.
    EXPECT_FLOAT_EQ(splash->hpRegen, 0.3f);
    EXPECT_FLOAT_EQ(splash->damage, 10.0f);
    EXPECT_FLOAT_EQ(splash->speedMultiplier, 0.5f);
}

TEST_F(TwinSoulsRegistrationTest, TheBossGunsCarryTheirKindsSettingsAndStayUnconverted)
{
    // Of the settings stored here, just damage_ and max_duration_ appear in the rows of the first
    // test; the rest check what a gun holds beyond its own list.
    File::WriteAllText("assets/twins/guns.prefab", R"({"name": "Guns", "activeSelf": false, "components": [
        {"name": "Transform"},
        {"name": "Lucina_Shotgun", "fields": {"FireRate": 4, "MinSpeed": 100, "MaxSpeed": 200, "Spread": 10, "Pellets": 6}},
        {"name": "Lucina_Deathline", "fields": {"CriticalChance": 0.5, "FadeFactor": 2, "damage_": 40}},
        {"name": "Lucina_Teatime", "fields": {"MaxAngle": 15, "AngleSpeed": 3, "max_duration_": 2}}]})");
    const stde::shared_ptr<Prefab> prefab = OrvelEngine::Resources::Load<Prefab>("twins/guns");
    GameObject* copy = Prefab::Instantiate(prefab, nullptr);
    ASSERT_NE(copy, nullptr);
    const Lucina_Shotgun* shotgun = copy->GetComponent<Lucina_Shotgun>();
    EXPECT_FLOAT_EQ(shotgun->FireRate, 4.0f);
    EXPECT_FLOAT_EQ(shotgun->MinSpeed, 100.0f);
    EXPECT_FLOAT_EQ(shotgun->MaxSpeed, 200.0f);
    EXPECT_FLOAT_EQ(shotgun->Spread, 10.0f);
    EXPECT_EQ(shotgun->Pellets, 6u);
    const Lucina_Deathline* line = copy->GetComponent<Lucina_Deathline>();
    EXPECT_FLOAT_EQ(line->CriticalChance, 0.5f);
    EXPECT_FLOAT_EQ(line->FadeFactor, 2.0f);
    EXPECT_FLOAT_EQ(line->damage_, 40.0f);

    // Awaking scales the sweep into working members and forces the spray to 5 s; a clone of the
    // awake gun carries the stored sweep, so its own Awake scales it once.
    Lucina_Teatime* tea = copy->GetComponent<Lucina_Teatime>();
    // The prefab is stored inactive and the test calls Awake itself. The stored max_duration_ of 2
    // gives way to 5, and a MaxAngle of 15 becomes a SweepMaxAngle of 60, four times as much.
    tea->Awake();
    EXPECT_FLOAT_EQ(tea->max_duration_, 5.0f);
    EXPECT_FLOAT_EQ(tea->SweepMaxAngle, 60.0f);
    GameObject* again = Root("Again");
    // Cloning after Awake is what gives the check its value: a scaled number written back into a
    // stored setting would be copied along.
    auto twice = stde::static_pointer_cast<Lucina_Teatime>(tea->Clone(*again));
    ASSERT_TRUE(twice);
    twice->Awake();
    // MaxAngle still reads 15 after one Awake on the source and one on the clone. Had the first
    // Awake overwritten it, the clone would have started from 60 and reached 240. In the same way
    // an AngleSpeed of 3 gives a SweepSpeed of 30 and not 300.
    EXPECT_FLOAT_EQ(twice->MaxAngle, 15.0f);
    EXPECT_FLOAT_EQ(twice->SweepMaxAngle, 60.0f);
    EXPECT_FLOAT_EQ(twice->SweepSpeed, 30.0f);
}
} // namespace TwinSoulsRegistrationTests
