/*
 * Runs seven of the player's guns through real prefab files, physics and frames, and checks what
 * each shot leaves behind: ammunition, health, velocities, impacts and charge timers. A test
 * writes its bullet prefab first, then makes the gun from a file that names that bullet, adds its
 * targets, loads the scene and fires. Shots are found again as children of the manager's bullets
 * root, which is how the helpers count and inspect them. The player's own update never runs here,
 * so tests call the gun's Fire themselves and set the mouse button by hand. Time moves only
 * through Frame and Frames, and the expected numbers follow from steps of 0.02 s.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Image.h"
#include "core/ObjectPool.h"
#include "game/scripts/combat/BlackHoleBullet.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/EquinoxBullet.h"
#include "game/scripts/combat/EquinoxFragBullet.h"
#include "game/scripts/combat/RPCBullet.h"
#include "game/scripts/combat/ScarletBullet.h"
#include "game/scripts/player/BulletGun.h"
#include "game/scripts/player/DashOPepper.h"
#include "game/scripts/player/DivinePunishment.h"
#include "game/scripts/player/Equinox.h"
#include "game/scripts/player/RocketPropelledChainsaw.h"
#include "game/scripts/player/Scarlet.h"
#include "game/scripts/player/Singularity.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/game/scripts/player/GunPrefabFixture.h"

namespace GameScriptTests
{
using OrvelEngine::KeyCode;

// The player's other guns, read from prefab files (so each is a clone of its file's template) with a
// fire point 5 units right of the gun and a muzzle flash, aiming at the mouse at (100, 0) through the
// main camera at the origin; a player (health 100) stands at (0, -300), out of the line of fire.
class OtherGunsTest : public GunPrefabFixture
{
protected:
    // Builds the world in dependency order: the screen before the mouse is placed on it, the
    // player and its health before the scene is loaded, and one frame so that everything is
    // started before a test makes its gun.
    OtherGunsTest()
    {
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(200, 200);
        holder = Root("Holder");
        playerObject = Root("Player");
        playerObject->transform()->SetPosition(Vector2(0.0f, -300.0f));
        // The player script is held here, cut off from its object's hooks: only its fields matter.
        player = ObjectPool<Player>::Create(playerObject);
        // With each listener dropped, neither awakening nor contacts reach the script, so nothing
        // but the guns and the tests changes its fields.
        player->awakeListener.reset();
        player->colliderEnterListener.reset();
        player->triggerEnterListener.reset();
        player->triggerStayListener.reset();
        player->triggerExitListener.reset();
        // Set by hand because the script's own awakening is cut off; code that looks the player up
        // through the instance finds this one.
        Player::instance = player->observer_from_this<Player>();
        playerHealth = playerObject->AddComponent<Health>();
        playerHealth->Reset();
        playerHealth->MaxHealth = 100.0f;
        Load();
        Frame();
        Input::SetMousePosition(Vector2(100.0f, 0.0f));
    }

    // Runs before the base fixtures are torn down. The flag and the loadout instance are static
    // and would otherwise carry over into the next test.
    ~OtherGunsTest() override
    {
        Player::godModeEnabled = false;
        WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>();
        OrvelEngine::Screen::Destroy();
    }

    // A bullet prefab: a body with a circle of radius 2 (a trigger when asked) and the script kind
    // with these fields besides the impact "combat/impact".
    static void BulletPrefab(const std::string& name, const std::string& kind, const std::string& fields,
                             bool trigger = false)
    {
        // The fields are bare members without braces, unlike those given to Gun, which are a whole
        // object. The comma is added only when there are some: an empty string gives
        // {"BulletImpact": "combat/impact"}, while "AmmoAmount": 0.5 is appended after a comma. A
        // comma with nothing behind it would not be valid JSON.
        WritePrefab(name, R"({"name": ")" + kind + R"(", "activeSelf": true, "components": [
                        {"name": "Transform"}, {"name": "Rigidbody2D"},
                        {"name": "CircleCollider2D", "fields": {"radius": 2, "isTrigger": )" +
                              std::string(trigger ? "true" : "false") + R"(}},
                        {"name": ")" + kind + R"(", "fields": {"BulletImpact": "combat/impact")" +
                              (fields.empty() ? "" : ", " + fields) + R"(}}]})");
    }

    // The scripts of kind T among the children of the bullets root.
    template <class T>
    std::vector<T*> Shots() const
    {
        // A snapshot in child order. Objects already marked destroyed can still hang under the
        // root, so they are left out. The pointers are plain and own nothing: take a new list
        // after frames in which a shot may have ended.
        std::vector<T*> found;
        // The walk has no child count to go by; it ends at the first index for which GetChild
        // gives null.
        OrvelEngine::Transform* root = manager->bulletsRoot;
        for (int i = 0; root->GetChild(i) != nullptr; ++i)
            if (T* shot = root->GetChild(i)->gameObject->GetComponent<T>())
                if (!shot->gameObject->destroyed)
                    found.push_back(shot);
        return found;
    }

    int Impacts() const
    {
        // Counts what hangs under the root at this moment, by object name, so it is not a running
        // total. Tests that need a change compare two calls.
        int n = 0;
        for (const std::string& name : ChildNames(manager->bulletsRoot))
            n += name == "Impact" ? 1 : 0;
        return n;
    }

    static Vector2 VelocityOf(const OrvelEngine::Component* script)
    {
        // The script's object must carry a Rigidbody2D; the result of the lookup is used
        // unchecked.
        return script->gameObject->GetComponent<Rigidbody2D>()->GetVelocity();
    }

    // What the player's update does while the fire button is held: the gun fires, then the frame runs.
    static void HoldFire(Weapon* gun, float dt = 0.02f)
    {
        // The button goes down before Fire so that the gun's own update in the same frame also
        // sees it held. It is not released here: a test that lets go sets the key state to false
        // itself.
        Input::SetKeyState(KeyCode::MouseLeft, true);
        gun->Fire();
        Frame(dt);
    }

    GameObject* playerObject = nullptr;
    // Holds the only ownership the fixture has of the script, which was made in the pool and not
    // added as a component. Player::instance merely observes it, so this must live as long as a
    // gun may use the player.
    stde::shared_ptr<Player> player;
    // Unlike the player script, a real component of playerObject, owned by it.
    Health* playerHealth = nullptr;
};

// Follows one shot through its three stages: the flight to the enemy, the split, and the life of
// single fragments up to the delayed collider and the impact on stopping.
TEST_F(OtherGunsTest, AnEquinoxBulletSplitsOnAnEnemyIntoFragmentsAndDealsNoDamageItself)
{
    // Fragments come out of the prefab without a working collider, so they pass the enemy they split on.
    WritePrefab("gunstests/fragment", R"({"name": "Fragment", "activeSelf": true, "components": [
                    {"name": "Transform"}, {"name": "Rigidbody2D"},
                    {"name": "CircleCollider2D", "fields": {"radius": 2, "isEnabled": false}},
                    {"name": "EquinoxFragBullet", "fields": {"BulletImpact": "combat/impact", "DamageMin": 3,
                        "DamageMax": 4, "enableColliderAfterDuration": 0.1}}]})");
    // The body is solid, so it collides with the enemy. Four fragments at speed 50 give the table
    // of velocities expected below.
    BulletPrefab("gunstests/equinoxbullet", "EquinoxBullet",
                 R"("lightBullet": "gunstests/fragment", "Fragments": 4, "FragmentSpeed": 50)");
    // The gun's damage of 10 to 20 is far from zero on purpose of the check: an enemy still at 100
    // shows that none of it was dealt.
    Equinox* gun = Gun<Equinox>("Equinox", R"({"AmmoMax": 5, "BulletPrefab": "gunstests/equinoxbullet",
        "FireRate": 1, "Damage": 10, "DamageMax": 20, "BulletSpeed": 200})");
    GameObject* enemy = Target("Enemy", "enemy", Vector2(50.0f, 0.0f), 100.0f);
    Load();

    gun->Fire();
    EXPECT_EQ(gun->Ammo, 4);
    EXPECT_TRUE(gun->MuzzleFlareAnimator->enabled);
    // From the fire point at x = 5 to the enemy's centre at 50 is 45 units, 0.225 s at speed 200,
    // so about 11 frames at most. The limit of 20 ends the wait if no split comes.
    for (int i = 0; i < 20 && Shots<EquinoxFragBullet>().empty(); ++i)
        Frame();
    EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->CurrentHealth, 100.0f);
    EXPECT_TRUE(Shots<EquinoxBullet>().empty());
    // The bullet does name an impact prefab, yet a split leaves none.
    EXPECT_EQ(Impacts(), 0);

    // The fragments leave at equal angles from +x, roll their damage and turn solid after the delay.
    const std::vector<EquinoxFragBullet*> fragments = Shots<EquinoxFragBullet>();
    ASSERT_EQ(fragments.size(), 4u);
    // Fragment i leaves at i x 90 degrees: 0, 90, 180 and 270. The comparison allows 1e-3 because
    // sine and cosine of these angles are not exactly 0 in floating point.
    const Vector2 expected[] = {Vector2(50.0f, 0.0f), Vector2(0.0f, 50.0f), Vector2(-50.0f, 0.0f), Vector2(0.0f, -50.0f)};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(VelocityOf(fragments[i]).x, expected[i].x, 1e-3f);
        EXPECT_NEAR(VelocityOf(fragments[i]).y, expected[i].y, 1e-3f);
    }
    EquinoxFragBullet* fragment = fragments[1];
    Frame();
    EXPECT_GE(fragment->Damage, 3.0f);
    EXPECT_LE(fragment->Damage, 4.0f);
    // The qualified name reads the base class's DamageMax, to show that the limit stored for the
    // fragment also reaches the field the base bullet works with.
    EXPECT_FLOAT_EQ(fragment->Bullet::DamageMax, 4.0f);
    EXPECT_FALSE(fragment->gameObject->collider2D->enabled);
    // The delay of 0.1 s is five frames of 0.02 s. With the frame above, six have passed, so the
    // collider is checked once well before the delay and once just after it.
    Frames(5);
    EXPECT_TRUE(fragment->gameObject->collider2D->enabled);

    // A fragment that stops ends with an impact.
    const int impacts = Impacts();
    // Another fragment than the one watched above, since this one is destroyed. The impacts are
    // counted first, so that only new ones satisfy the last check.
    GameObject* stopped = fragments[2]->gameObject;
    stopped->GetComponent<Rigidbody2D>()->SetVelocity(Vector2(0.0f, 0.0f));
    Frame();
    EXPECT_TRUE(stopped->destroyed);
    EXPECT_GT(Impacts(), impacts);
}

TEST_F(OtherGunsTest, ScarletCostsBloodAboveTheThresholdAndHitsHarderBelowIt)
{
    // One shot each. In the formulas f is the fraction of health left after the cost is taken, not
    // before.
    struct Case
    {
        const char* what;
        float threshold;
        float health;       // before the shot
        float healthAfter;  // after it
        float damageFactor; // 0.5 / f x (3 - 1) + 1, limited to 1..3
        float speedFactor;  // 0.5 / f x (2 - 1) + 1, limited to 1..2
    };
    // First row: 100 - 10 leaves f = 0.9, so the damage factor is 0.5 / 0.9 x 2 + 1 = 2.11 and the
    // speed factor 1.56. Second row: f = 0.5 gives exactly the limits 3 and 2. Third row: 8 of 100
    // is above the threshold 0.05, so the cost is taken and f becomes -0.02; dividing by that
    // would give a negative factor, and the limits are expected instead.
    const Case cases[] = {
        {"full health: the shot costs 10", 0.5f, 100.0f, 90.0f, 0.5f / 0.9f * 2.0f + 1.0f, 0.5f / 0.9f + 1.0f},
        {"at the threshold: free and full", 0.5f, 50.0f, 50.0f, 3.0f, 2.0f},
        {"the cost takes the last hit points: full, not undefined", 0.05f, 8.0f, -2.0f, 3.0f, 2.0f},
    };
    BulletPrefab("gunstests/scarletbullet", "ScarletBullet", R"("AmmoAmount": 0.5)");
    // Damage and DamageMax are equal, so the roll is fixed at 10 and a shot's damage shows the
    // factor alone. The threshold stored here is replaced in each case.
    Scarlet* gun = Gun<Scarlet>("Scarlet", R"({"AmmoMax": 5, "BulletPrefab": "gunstests/scarletbullet",
        "FireRate": 1000, "Damage": 10, "DamageMax": 10, "BulletSpeed": 100, "HealthThreshold": 0.05,
        "HealthSteal": 10, "DamageMultiplier": 3, "SpeedMultiplier": 2})");
    playerHealth->FloatingText.reset();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        gun->HealthThreshold = c.threshold;
        playerHealth->CurrentHealth = c.health;
        playerHealth->FloatingTextCooldown = 0.0f;
        // No frame runs between the cases, so the timer does not move by itself; it is set by hand
        // to let the gun fire again.
        gun->FireTimer = 1.0f;
        gun->Fire();
        EXPECT_FLOAT_EQ(playerHealth->CurrentHealth, c.healthAfter);
        EXPECT_FLOAT_EQ(gun->BloodDamageFactor, c.damageFactor);
        EXPECT_FLOAT_EQ(player->SpeedMultiplier, c.speedFactor);
        // Shots of earlier cases are still under the root, as no frame has moved or ended them;
        // the last child is the one just fired.
        EXPECT_FLOAT_EQ(Shots<ScarletBullet>().back()->Damage, 10.0f * c.damageFactor);
        EXPECT_EQ(gun->Ammo, 5); // blood, not rounds
    }
    // The last case left the player at double speed. Putting the gun away has to undo that, or the
    // boost would outlast the gun.
    gun->OnHolster();
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
}

// Three empty spare guns fill the slots, so each slot's ammunition afterwards is exactly what the
// hit gave it.
TEST_F(OtherGunsTest, AScarletBulletOnAnEnemyRefillsTheSecondAndThirdSlotsOnly)
{
    BulletPrefab("gunstests/scarletbullet", "ScarletBullet", R"("AmmoAmount": 0.5)");
    // A threshold of 1 makes the shot free at full health, and multipliers of 1 keep its damage at
    // 10, which takes the enemy from 100 to 90.
    Scarlet* gun = Gun<Scarlet>("Scarlet", R"({"BulletPrefab": "gunstests/scarletbullet", "FireRate": 1,
        "Damage": 10, "DamageMax": 10, "BulletSpeed": 200, "HealthThreshold": 1, "DamageMultiplier": 1,
        "SpeedMultiplier": 1})");
    BulletGun* guns[3] = {};
    // Held by the loadout but never awake: only its slots matter.
    WeaponLoadout* loadout = Root("Loadout", false)->AddComponent<WeaponLoadout>();
    // The loadout is inactive and will not register itself, so the instance is set here; the
    // fixture's destructor clears it.
    WeaponLoadout::instance = loadout->observer_from_this<WeaponLoadout>();
    for (int slot = 0; slot < 3; ++slot)
    {
        guns[slot] = Root("Spare", false)->AddComponent<BulletGun>();
        guns[slot]->AmmoMax = 10;
        guns[slot]->Ammo = 0;
    }
    loadout->WeaponSlot0 = guns[0];
    loadout->WeaponSlot1 = guns[1];
    loadout->WeaponSlot2 = guns[2];
    GameObject* enemy = Target("Enemy", "enemy", Vector2(50.0f, 0.0f), 100.0f);
    Load();

    // The shot covers 4 units a frame, and the 11 frames run here take it 44 units from x = 5,
    // enough to touch an enemy centred at 50.
    HoldFire(gun);
    Frames(10);
    EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->CurrentHealth, 90.0f);
    // AmmoAmount is a share of each gun's maximum: 0.5 x 10 = 5 rounds for the second and third
    // slots, none for the first.
    EXPECT_EQ(guns[0]->Ammo, 0);
    EXPECT_EQ(guns[1]->Ammo, 5);
    EXPECT_EQ(guns[2]->Ammo, 5);
    EXPECT_EQ(Impacts(), 1);
}

// The saw crawls through a 10-wide enemy at 2 units a second: a hit on entering, one a second while
// it stays, and a last one on leaving.
TEST_F(OtherGunsTest, TheSawGrindsThroughAnEnemyOnceASecondAndOnceMoreOnLeaving)
{
    // A trigger, so the saw passes through the enemy instead of bouncing off. SlowFactor 0.02
    // turns the speed of 100 into 2 while it cuts. The stored damage of 1 is below the gun's 10 to
    // 20, so the check on the hit shows that the gun's roll replaced it.
    BulletPrefab("gunstests/saw", "RPCBullet", R"("SlowFactor": 0.02, "Damage": 1)", true);
    RocketPropelledChainsaw* gun = Gun<RocketPropelledChainsaw>("RocketPropelledChainsaw",
        R"({"AmmoMax": 3, "BulletPrefab": "gunstests/saw", "FireRate": 1, "Damage": 10, "DamageMax": 20,
            "BulletSpeed": 100})");
    CameraShake* shake = GameObject::Find("Main Camera")->AddComponent<CameraShake>();
    GameObject* enemy = Target("Enemy", "enemy", Vector2(30.0f, 0.0f), 1000.0f);
    Health* health = enemy->GetComponent<Health>();
    Load();
    Frame();
    // Gun already ran two frames, before the camera had a shake, so the start is repeated by hand.
    gun->Start(); // takes the shake just added

    HoldFire(gun);
    // The shot sets the shake to 0.5 s, and the frame inside HoldFire has used up 0.02 s of it.
    EXPECT_FLOAT_EQ(shake->Remaining, 0.5f - 0.02f);
    const std::vector<RPCBullet*> saws = Shots<RPCBullet>();
    ASSERT_EQ(saws.size(), 1u);
    RPCBullet* saw = saws[0];
    EXPECT_FLOAT_EQ(saw->Speed, 100.0f);
    // The damage is rolled once per saw, so the checks below count in multiples of this value.
    // Even nine hits of 20 take only 180 of the enemy's 1000, so it outlives the saw's passage.
    const float hit = saw->Damage;
    EXPECT_GE(hit, 10.0f);

    for (int i = 0; i < 50 && health->CurrentHealth == 1000.0f; ++i)
        Frame();
    EXPECT_NEAR(health->CurrentHealth, 1000.0f - hit, 1e-3f);
    Frame();
    // Directions come from the engine's approximate square root: speeds within a few percent.
    EXPECT_NEAR(VelocityOf(saw).magnitude(), 2.0f, 0.1f);
    EXPECT_GT(Impacts(), 0);
    Frames(45); // 0.92 s: still in its cooldown
    EXPECT_NEAR(health->CurrentHealth, 1000.0f - hit, 1e-3f);
    // Now 1.12 s after the first hit: past the one-second cooldown once, but not twice.
    Frames(10);
    EXPECT_NEAR(health->CurrentHealth, 1000.0f - 2.0f * hit, 1e-3f);

    int frames = 0;
    // A speed of 50 lies between the slowed 2 and the free 100, so crossing it marks the exit. The
    // passage takes about 7 s, or 350 frames; the limit of 1000 only ends a saw that never gets
    // out.
    while (VelocityOf(saw).magnitude() < 50.0f && frames < 1000)
    {
        Frame();
        ++frames;
    }
    // About 14 units at 2 a second: the enter, six or seven stays and the exit, each one full hit.
    const float hits = (1000.0f - health->CurrentHealth) / hit;
    // A whole number of hits shows that no tick dealt a partial or scaled amount.
    EXPECT_NEAR(hits, std::round(hits), 1e-2f);
    EXPECT_GE(std::round(hits), 8.0f);
    EXPECT_LE(std::round(hits), 9.0f);
    // Leaving the enemy gives the saw its full speed back.
    EXPECT_NEAR(VelocityOf(saw).magnitude(), 100.0f, 5.0f);
}


// The black hole stays where it is fired (no bullet speed) at (5, 0), pulling within a trigger of
// radius 60 at 100 units per second squared.
TEST_F(OtherGunsTest, TheBlackHolePullsEnemiesEveryFrameAndHurtsThemOnceASecond)
{
    WritePrefab("gunstests/hole", R"({"name": "Hole", "activeSelf": true, "components": [
                    {"name": "Transform"}, {"name": "Rigidbody2D"},
                    {"name": "CircleCollider2D", "fields": {"radius": 60, "isTrigger": true}},
                    {"name": "RadialField", "fields": {"attract": true, "magnitude": 100}},
                    {"name": "BlackHoleBullet", "fields": {"Damage": 10, "DamageMax": 10}}]})");
    // The gun's 99 differs from the hole's stored 10, so the ticks of 10 below show that this
    // bullet keeps its own damage.
    Singularity* gun = Gun<Singularity>("Singularity", R"({"AmmoMax": 2, "BulletPrefab": "gunstests/hole",
        "FireRate": 1, "Damage": 99, "DamageMax": 99, "BulletSpeed": 0})");
    // Unlike the targets of the other tests, these can carry the "immovable" tag. Each gets a
    // body, a circle of radius 3 and a health of 100.
    const auto enemy = [](const char* name, const Vector2& at, bool immovable) {
        GameObject* g = Root(name);
        g->transform()->SetPosition(at);
        g->AddTag("enemy");
        if (immovable)
            g->AddTag("immovable");
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<OrvelEngine::CircleCollider2D>()->radius = 3.0f;
        Health* health = g->AddComponent<Health>();
        health->Reset();
        health->MaxHealth = 100.0f;
        return health;
    };
    // All three stand 40 units from the hole at (5, 0), well inside its radius of 60, so distance
    // cannot explain why the rock is spared. The two movable ones lie on opposite sides and must
    // get opposite velocities.
    Health* above = enemy("Above", Vector2(5.0f, 40.0f), false);
    Health* below = enemy("Below", Vector2(5.0f, -40.0f), false);
    Health* rock = enemy("Rock", Vector2(45.0f, 0.0f), true);
    Load();
    Frame();

    HoldFire(gun);
    EXPECT_EQ(gun->Ammo, 1);
    ASSERT_EQ(Shots<BlackHoleBullet>().size(), 1u);
    // Three frames after the shot. The directions are read this early because a pull of 100 covers
    // the 40 units in about 0.9 s, after which their signs would say nothing.
    Frames(2);
    // Both are pulled towards the hole and took one tick; the immovable one is left alone.
    EXPECT_LT(VelocityOf(above).y, 0.0f);
    EXPECT_GT(VelocityOf(below).y, 0.0f);
    EXPECT_FLOAT_EQ(above->CurrentHealth, 90.0f);
    EXPECT_FLOAT_EQ(below->CurrentHealth, 90.0f);
    EXPECT_FLOAT_EQ(rock->CurrentHealth, 100.0f);
    EXPECT_NEAR(VelocityOf(rock).magnitude(), 0.0f, 1e-6f);
    // About 0.66 s after the shot: still within the first second, so no new tick.
    Frames(30);
    EXPECT_FLOAT_EQ(above->CurrentHealth, 90.0f);
    // About 1.16 s after the shot: exactly one more tick of 10 is due.
    Frames(25);
    EXPECT_FLOAT_EQ(above->CurrentHealth, 80.0f);
    EXPECT_FLOAT_EQ(below->CurrentHealth, 80.0f);
}

// Covers an enemy that is captured by a contact and then destroyed before the hole's update has
// looked at it.
TEST_F(OtherGunsTest, ABlackHoleForgetsWhatItCapturedWhileTheGameWasPaused)
{
    WritePrefab("gunstests/hole", R"({"name": "Hole", "activeSelf": true, "components": [
                    {"name": "Transform"}, {"name": "Rigidbody2D"},
                    {"name": "CircleCollider2D", "fields": {"radius": 60, "isTrigger": true}},
                    {"name": "RadialField", "fields": {"attract": true, "magnitude": 100}},
                    {"name": "BlackHoleBullet", "fields": {"Damage": 10, "DamageMax": 10}}]})");
    // Placed without a gun. The hole and the victim are both left at their default position, so
    // they overlap from the start.
    GameObject* hole = OrvelEngine::Prefab::Instantiate(OrvelEngine::Resources::Load<OrvelEngine::Prefab>("gunstests/hole"),
                                                        manager->bulletsRoot);
    GameObject* victim = Root("Victim");
    victim->AddTag("enemy");
    victim->AddComponent<Rigidbody2D>();
    victim->AddComponent<OrvelEngine::CircleCollider2D>()->radius = 3.0f;
    Load();
    GameManager::AddPause();
    Frames(3); // contacts go on while paused; Update does not run
    BlackHoleBullet* script = hole->GetComponent<BlackHoleBullet>();
    // Several frames of contact leave a single entry for the one enemy.
    EXPECT_EQ(script->Captured.Count(), 1u);
    // The victim is destroyed, and a frame run, while the pause still holds, so its entry is stale
    // by the time the hole's update runs again.
    victim->Destroy();
    Frame();
    GameManager::RemovePause();
    Frame(); // the freed enemy is skipped, not touched
    EXPECT_EQ(script->Captured.Count(), 0u);
    EXPECT_FALSE(hole->destroyed);
}

TEST_F(OtherGunsTest, ThePepperGunChargesForASecondOfHoldingThenSprays)
{
    BulletPrefab("gunstests/pepper", "Bullet", "", true); // triggers: the spray does not jostle itself
    // A BulletSpeed of 999 lies far outside 50 to 60, so a shot that used it instead of the gun's
    // own range would fail the speed check.
    DashOPepper* gun = Gun<DashOPepper>("DashOPepper", R"({"AmmoMax": 50, "BulletPrefab": "gunstests/pepper",
        "FireRate": 10, "Damage": 1, "DamageMax": 2, "BulletSpeed": 999, "MinSpeed": 50, "MaxSpeed": 60,
        "Spread": 10})");
    for (int i = 0; i < 25; ++i) // 0.5 s of holding: only charging
        HoldFire(gun);
    EXPECT_TRUE(Shots<Bullet>().empty());
    Input::SetKeyState(KeyCode::MouseLeft, false);
    Frame();
    // This timer counts up from 0 towards ChargeTime; DivinePunishment's counts down from its
    // duration.
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 0.0f); // letting go loses the charge

    // 50 frames are the full second of charge, with no shot yet. Had the earlier half second been
    // kept, shots would already appear here.
    for (int i = 0; i < 50; ++i)
        HoldFire(gun);
    EXPECT_TRUE(Shots<Bullet>().empty());
    // One more second at 10 shots a second gives 10, with one either way for rounding in the
    // summed frame times.
    for (int i = 0; i < 50; ++i)
        HoldFire(gun);
    const std::vector<Bullet*> shots = Shots<Bullet>();
    EXPECT_GE(shots.size(), 9u);
    EXPECT_LE(shots.size(), 11u);
    EXPECT_FALSE(gun->MuzzleFlareAnimator->enabled);
    for (Bullet* shot : shots)
    {
        const Vector2 v = VelocityOf(shot);
        EXPECT_GE(v.magnitude(), 49.0f); // the aim's approximate unit length
        EXPECT_LE(v.magnitude(), 61.0f);
        // The aim is along +x, so the angle of the velocity is the deviation itself; 57.2958
        // converts radians to degrees. Spread 10 means up to 10 degrees to either side.
        EXPECT_LE(std::fabs(std::atan2(v.y, v.x)) * 57.2958f, 10.0f + 1e-3f);
    }
    gun->OnHolster();
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 0.0f);
}

// The charge timer starts at ChargeDuration and runs down while fire is held, so a value of 1 here
// means no charge at all.
TEST_F(OtherGunsTest, DivinePunishmentFiresOnceChargedSlowsThePlayerAndADashLosesTheCharge)
{
    DivinePunishment* gun = Gun<DivinePunishment>("DivinePunishment", R"({"AmmoMax": 50,
        "BulletPrefab": "combat/bullet", "FireRate": 5, "Damage": 1, "DamageMax": 2, "BulletSpeed": 10,
        "SlowFactor": 0.5, "ChargeDuration": 1})");
    player->SpeedMultiplier = 1.0f;
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 1.0f);
    // 45 frames are 0.9 s, just short of the charge.
    for (int i = 0; i < 45; ++i)
        HoldFire(gun);
    EXPECT_TRUE(Shots<Bullet>().empty());
    // Firing during a dash puts the timer back to its full second. Had the 0.9 s been kept, the
    // wait below would end after about 5 frames instead of 50.
    player->MoveState = Player::Dashing;
    HoldFire(gun);
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 1.0f);
    player->MoveState = Player::Idle;

    int frames = 0;
    while (Shots<Bullet>().empty() && frames < 100)
    {
        HoldFire(gun);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.02f, 1.0f, 0.05f); // charged after a second of holding
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 0.5f); // slowed on the frame after the shot
    EXPECT_EQ(gun->Ammo, 49);
    HoldFire(gun);
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
    // With the call above this makes 50 frames, one second at 5 shots a second: five more after
    // the first, or four if rounding delays the last.
    for (int i = 0; i < 49; ++i) // one shot every 0.2 s while held
        HoldFire(gun);
    EXPECT_GE(Shots<Bullet>().size(), 5u);
    EXPECT_LE(Shots<Bullet>().size(), 6u);
    Input::SetKeyState(KeyCode::MouseLeft, false);
    Frames(2);
    EXPECT_FLOAT_EQ(player->SpeedMultiplier, 1.0f);
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 1.0f);
}

// Every kind reads its stored settings and its prefab instance (a clone) keeps them.
TEST_F(OtherGunsTest, TheKindsKeepTheirStoredSettingsThroughAClone)
{
    Scarlet* scarlet = Gun<Scarlet>("Scarlet", R"({"HealthThreshold": 0.25, "HealthSteal": 3, "DamageMultiplier": 4,
        "SpeedMultiplier": 1.5, "FireRate": 2})");
    EXPECT_FLOAT_EQ(scarlet->HealthThreshold, 0.25f);
    EXPECT_FLOAT_EQ(scarlet->HealthSteal, 3.0f);
    EXPECT_FLOAT_EQ(scarlet->DamageMultiplier, 4.0f);
    EXPECT_FLOAT_EQ(scarlet->SpeedMultiplier, 1.5f);
    EXPECT_FLOAT_EQ(scarlet->FireRate, 2.0f); // the stored rate; the interval is a working value
    EXPECT_FLOAT_EQ(scarlet->FireInterval, 0.5f);
    DashOPepper* pepper = Gun<DashOPepper>("DashOPepper", R"({"MinSpeed": 1, "MaxSpeed": 2, "Spread": 3})");
    // Each setting gets its own decimal digit, 1 + 10 x 2 + 100 x 3 = 321, so one check catches a
    // missing value as well as two swapped ones.
    EXPECT_FLOAT_EQ(pepper->MinSpeed + 10.0f * pepper->MaxSpeed + 100.0f * pepper->Spread, 321.0f);
    // Not in the file: the default has to survive loading and cloning.
    EXPECT_FLOAT_EQ(pepper->ChargeTime, 1.0f);
    DivinePunishment* divine = Gun<DivinePunishment>("DivinePunishment", R"({"SlowFactor": 0.3, "ChargeDuration": 2})");
    EXPECT_FLOAT_EQ(divine->SlowFactor, 0.3f);
    EXPECT_FLOAT_EQ(divine->ChargeDuration, 2.0f);
    // The timer is a working value and not a stored setting; a distinct number shows that Clone
    // copies it too rather than starting it afresh.
    divine->ChargeTimer = 0.75f;
    const auto copy = divine->Clone(*Root("Copy"));
    EXPECT_FLOAT_EQ(static_cast<DivinePunishment&>(*copy).ChargeTimer, 0.75f);

    BulletPrefab("gunstests/e", "EquinoxBullet", R"("lightBullet": "combat/bullet", "FragmentDamage": 1,
        "FragmentDamageMax": 2, "FragmentSpeed": 3, "Fragments": 4, "SplitSFX": "")");
    BulletPrefab("gunstests/f", "EquinoxFragBullet", R"("enableColliderAfterDuration": 1, "DamageMin": 2, "DamageMax": 3)");
    BulletPrefab("gunstests/r", "RPCBullet", R"("SlowFactor": 0.25)");
    BulletPrefab("gunstests/s", "ScarletBullet", R"("AmmoAmount": 0.125)");
    const auto made = [](const char* name) {
        return OrvelEngine::Prefab::Instantiate(OrvelEngine::Resources::Load<OrvelEngine::Prefab>(name), nullptr);
    };
    const EquinoxBullet* e = made("gunstests/e")->GetComponent<EquinoxBullet>();
    EXPECT_TRUE(e->lightBullet);
    // The same digit scheme: 1 + 10 x 2 + 100 x 3 = 321. The fragment bullet below is checked in
    // the same way.
    EXPECT_FLOAT_EQ(e->FragmentDamage + 10.0f * e->FragmentDamageMax + 100.0f * e->FragmentSpeed, 321.0f);
    EXPECT_EQ(e->Fragments, 4u);
    EXPECT_TRUE(e->BulletImpact);
    const EquinoxFragBullet* f = made("gunstests/f")->GetComponent<EquinoxFragBullet>();
    EXPECT_FLOAT_EQ(f->enableColliderAfterDuration + 10.0f * f->DamageMin + 100.0f * f->DamageMax, 321.0f);
    EXPECT_FLOAT_EQ(made("gunstests/r")->GetComponent<RPCBullet>()->SlowFactor, 0.25f);
    EXPECT_FLOAT_EQ(made("gunstests/s")->GetComponent<ScarletBullet>()->AmmoAmount, 0.125f);
}

// The muzzle flash object's animator knows "ChargeUp" (0.5 s), "Firing" and "ChargeDown"; with a
// charge of 2 s the charge animation runs at a quarter speed.
TEST_F(OtherGunsTest, DivinePunishmentPlaysItsChargeOverOneChargeAndBackwardsWhenLetGo)
{
    DivinePunishment* gun = Gun<DivinePunishment>("DivinePunishment", R"({"AmmoMax": 50,
        "BulletPrefab": "combat/bullet", "FireRate": 5, "Damage": 1, "DamageMax": 2, "BulletSpeed": 10,
        "SlowFactor": 0.5, "ChargeDuration": 2})");
    // The controller is filled in memory with three clips of known length, so the speeds below can
    // be worked out exactly.
    stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller(
        new OrvelEngine::Animations::AnimatorController("assets/none.controller"));
    for (const char* name : {"ChargeUp", "Firing", "ChargeDown"})
    {
        OrvelEngine::Animations::AnimatorClipInfo layer;
        layer.name = name;
        layer.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/none.anim"));
        layer.clip->duration = 0.5f;
        controller->animatorClipInfos.Add(layer);
    }
    OrvelEngine::Animator& animator = *gun->MuzzleFlareAnimator;
    animator.SetController(controller);
    // The gun was first started without a controller. Starting it again lets it work out the speed
    // from the clip: 0.5 s of animation over 2 s of charge is 0.25.
    gun->Start();
    EXPECT_FLOAT_EQ(gun->ChargeSpeed, 0.25f);
    EXPECT_EQ(animator.GetCurrentLayerName(), "ChargeUp");

    for (int i = 0; i < 25; ++i)
        HoldFire(gun);
    EXPECT_FLOAT_EQ(animator.GetSpeed(), 0.25f);
    // 25 frames of 0.02 s take 0.5 s off the 2 s.
    EXPECT_NEAR(gun->ChargeTimer, 1.5f, 1e-3f);
    Input::SetKeyState(KeyCode::MouseLeft, false);
    Frame();
    EXPECT_FLOAT_EQ(animator.GetSpeed(), -0.125f); // the partial charge runs back at half speed
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 2.0f);

    // The charge was lost on letting go, so this takes the full 2 s again, about 100 frames.
    while (Shots<Bullet>().empty() && gun->Ammo > 0)
        HoldFire(gun);
    EXPECT_EQ(animator.GetCurrentLayerName(), "Firing");
    Input::SetKeyState(KeyCode::MouseLeft, false);
    Frame();
    // Letting go after a shot plays the separate "ChargeDown" clip, whereas letting go of a
    // partial charge ran "ChargeUp" backwards.
    EXPECT_EQ(animator.GetCurrentLayerName(), "ChargeDown");
    // Putting the gun away leaves it as it was after its start, uncharged and on "ChargeUp", and
    // hides the flash image.
    gun->OnHolster();
    EXPECT_EQ(animator.GetCurrentLayerName(), "ChargeUp");
    EXPECT_FLOAT_EQ(gun->ChargeTimer, 2.0f);
    // The image is only observed, so the test stops here if it is gone rather than reading through
    // it on the next line.
    ASSERT_FALSE(gun->FlareImage.expired());
    EXPECT_FALSE(gun->FlareImage->enabled);
}
} // namespace GameScriptTests
