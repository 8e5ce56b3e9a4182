#include <string>
#include <vector>

#include "core/ObjectPool.h"
#include "engine/animation/Animator.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/player/BulletGun.h"
#include "game/scripts/player/EternityPistol.h"
#include "tests/game/scripts/player/GunPrefabFixture.h"

namespace GameScriptTests
{
// Guns read from prefab files, with a fire point 5 units right of the gun and a muzzle flash, aiming
// at the mouse through the main camera at the origin.
class WeaponTest : public GunPrefabFixture
{
protected:
    WeaponTest()
    {
        // A screen as high as the camera's view, so a pixel of the cursor is a world unit.
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(200, 200);
        holder = Root("Holder");
        Load();
        Frame();
        Input::SetMousePosition(Vector2(100.0f, 0.0f));
    }

    ~WeaponTest() override
    {
        Player::godModeEnabled = false;
        OrvelEngine::Screen::Destroy();
    }

    std::vector<Bullet*> Bullets() const
    {
        std::vector<Bullet*> bullets;
        OrvelEngine::Transform* root = manager->bulletsRoot;
        for (int i = 0; root->GetChild(i) != nullptr; ++i)
            if (Bullet* bullet = root->GetChild(i)->gameObject->GetComponent<Bullet>())
                bullets.push_back(bullet);
        return bullets;
    }

    // What the player's update does while the fire button is held: the gun fires, then the frame runs.
    static void HoldFire(Weapon* gun, float dt)
    {
        gun->Fire();
        Frame(dt);
    }

    static constexpr const char* PlainGun =
        R"({"AmmoMax": 1, "BulletPrefab": "combat/bullet", "FireRate": 4, "Damage": 10, "DamageMax": 20, "BulletSpeed": 100})";

};

TEST_F(WeaponTest, AFireRateOfFourShootsEveryQuarterSecondFromTheFirstFrameAndNotAtTimeScaleZero)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    EXPECT_FLOAT_EQ(gun->FireRate, 4.0f);
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i)
    {
        HoldFire(gun, 0.125f);
        counts.push_back(static_cast<int>(Bullets().size()));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 2, 3, 3}));

    // The shot already due still leaves; after it the clock stands still.
    OrvelEngine::Time::instance->timeScale = 0.0f;
    for (int i = 0; i < 10; ++i)
        HoldFire(gun, 0.125f);
    EXPECT_EQ(Bullets().size(), 4u);
}

TEST_F(WeaponTest, AFireRateOfZeroNeverFires)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", R"({"BulletPrefab": "combat/bullet", "FireRate": 0})");
    for (int i = 0; i < 10; ++i)
        HoldFire(gun, 0.5f);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(WeaponTest, ThePlainGunCountsRoundsPastZeroAndThePistolNeverDoesAndShowsItsFlash)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    EternityPistol* pistol = Gun<EternityPistol>("EternityPistol", PlainGun);
    EXPECT_EQ(gun->Ammo, 1);
    EXPECT_EQ(pistol->Ammo, 57005);
    // The flash is hidden by the first update, since no animation plays.
    EXPECT_FALSE(gun->MuzzleFlareAnimator->enabled);
    EXPECT_FALSE(pistol->MuzzleFlareImage->enabled);

    gun->Fire();
    pistol->Fire();
    EXPECT_FALSE(gun->MuzzleFlareAnimator->enabled);
    EXPECT_TRUE(pistol->MuzzleFlareAnimator->enabled);
    EXPECT_TRUE(pistol->MuzzleFlareImage->enabled);
    for (int i = 0; i < 8; ++i)
    {
        Frame(0.25f);
        gun->Fire();
        pistol->Fire();
    }
    EXPECT_EQ(gun->Ammo, -8);
    EXPECT_EQ(pistol->Ammo, 57005);
    EXPECT_EQ(Bullets().size(), 18u);
}

TEST_F(WeaponTest, TheDamageRollTakesTheMultiplierAndGodModeDoublesItButNotTheMaximum)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    gun->AttackMultiplier = 1.5f;
    struct Case
    {
        bool god;
        float low, high;
    };
    for (const Case& c : {Case{false, 15.0f, 30.0f}, Case{true, 30.0f, 60.0f}})
    {
        Player::godModeEnabled = c.god;
        for (int i = 0; i < 20; ++i)
        {
            const std::size_t before = Bullets().size();
            gun->Fire();
            ASSERT_EQ(Bullets().size(), before + 1);
            Bullet* bullet = Bullets().back();
            EXPECT_GE(bullet->Damage, c.low);
            EXPECT_LE(bullet->Damage, c.high);
            EXPECT_FLOAT_EQ(bullet->DamageMax, 20.0f);
            gun->FireTimer = gun->FireInterval;
        }
    }
}
TEST_F(WeaponTest, TheShotLeavesTheFirePointTowardsTheMouseAtTheBulletSpeed)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    gun->Fire();
    ASSERT_EQ(Bullets().size(), 1u);
    const Vector2 at = Bullets()[0]->transform()->position();
    EXPECT_FLOAT_EQ(at.x, 5.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    // The engine's square root is approximate, so the direction is only nearly of unit length.
    const Vector2 v = Bullets()[0]->gameObject->GetComponent<Rigidbody2D>()->GetVelocity();
    EXPECT_NEAR(v.x, 100.0f, 5.0f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);

    // A mouse right on the fire point gives a bullet that stands still.
    Input::SetMousePosition(Vector2(5.0f, 0.0f));
    Frame(0.25f);
    gun->Fire();
    ASSERT_EQ(Bullets().size(), 2u);
    const Vector2 still = Bullets()[1]->gameObject->GetComponent<Rigidbody2D>()->GetVelocity();
    EXPECT_EQ(still.x, 0.0f);
    EXPECT_EQ(still.y, 0.0f);

    // The cursor is taken in world units: on a screen twice as high, (100, 100) pixels lie at (50, 50).
    OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(400, 400);
    Input::SetMousePosition(Vector2(100.0f, 100.0f));
    gun->GetAimDirection(Vector2(5.0f, 0.0f));
    EXPECT_NEAR(gun->aimAngle, 48.01f, 0.05f);
}

TEST_F(WeaponTest, BeyondAFullBulletPoolTheShotStillFlies)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    GameObject* hoard = Root("Hoard");
    std::vector<stde::shared_ptr<Bullet>> held;
    while (ObjectPool<Bullet>::FreeCount() > 0)
        held.push_back(ObjectPool<Bullet>::Create(hoard));
    TakeLog();
    gun->Fire();
    ASSERT_EQ(Bullets().size(), 1u);
    EXPECT_EQ(ObjectPool<Bullet>::SlotIndex(Bullets()[0]), -1); // from ordinary memory
}

TEST_F(WeaponTest, ACloneOfALiveGunKeepsTheStoredRateAndConvertsItOnce)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    EXPECT_FLOAT_EQ(gun->FireInterval, 0.25f);
    GameObject* copy = GameObject::Instantiate(gun->gameObject, holder->transform());
    BulletGun* clone = copy->GetComponent<BulletGun>();
    ASSERT_NE(clone, nullptr);
    EXPECT_FLOAT_EQ(clone->FireRate, 4.0f);
    EXPECT_FLOAT_EQ(clone->FireInterval, 0.25f);
    EXPECT_EQ(clone->BulletPrefab, gun->BulletPrefab);
}

TEST_F(WeaponTest, HoldingFireShakesTheGunTowardsItsRecoilPositionAndBack)
{
    BulletGun* gun = Gun<BulletGun>("BulletGun", PlainGun);
    GameObject* playerObject = Root("Player");
    Player* player = playerObject->AddComponent<Player>();
    player->SetEnabled(false);
    Player::instance = player->observer_from_this<Player>();
    Frame();
    EXPECT_FLOAT_EQ(gun->transform()->localPosition().x, 0.0f);

    player->FireHeld = true;
    // The first update still spends the return half armed by the set-up.
    Frame();
    std::vector<float> xs;
    for (int i = 0; i < 14; ++i)
    {
        Frame();
        xs.push_back(gun->transform()->localPosition().x);
    }
    EXPECT_FLOAT_EQ(xs[0], 5.0f);
    EXPECT_FLOAT_EQ(xs[1], 7.5f);
    float highest = 0.0f;
    for (float x : xs)
        highest = x > highest ? x : highest;
    EXPECT_LE(highest, 10.0f);
    EXPECT_GT(highest, 9.9f);
    // Once there, it jumps back halfway towards rest.
    EXPECT_LT(xs.back(), 9.9f);
    EXPECT_FLOAT_EQ(gun->transform()->localPosition().y, gun->transform()->localPosition().x);
}
} // namespace GameScriptTests
