#include <set>

#include "engine/ui/Image.h"
#include "game/scripts/combat/DeathLineBullet.h"
#include "game/scripts/combat/TeatimeSplash.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/player/Deafshot.h"
#include "game/scripts/player/DeathLine.h"
#include "game/scripts/player/EngravedShotgun.h"
#include "game/scripts/player/Teatime.h"
#include "tests/game/scripts/player/GunFixture.h"

namespace GameScriptTests
{
class GunKindsTest : public GunFixture
{
protected:
    // A shotgun of kind T with Spread 10, six pellets at 100 to 200 units per second, awake and
    // started.
    template <class T>
    T* Shotgun()
    {
        T* gun = Gun<T>("guns/pellet");
        gun->Spread = 10.0f;
        gun->Pellets = 6;
        gun->MinSpeed = 100.0f;
        gun->MaxSpeed = 200.0f;
        return gun;
    }

    // Fires one volley of gun into a sturdy enemy 40 units ahead and checks the fan and the hits.
    void CheckVolley(Weapon& gun, bool flash, int sounds)
    {
        GameObject* enemy = Target("Enemy", "enemy", Vector2(40.0f, 0.0f), 1000.0f);
        Load();
        Frame();
        gun.Fire();
        const std::vector<Bullet*> pellets = Shots();
        ASSERT_EQ(pellets.size(), 6u);
        std::set<float> damages;
        float total = 0.0f;
        for (Bullet* pellet : pellets)
        {
            const Vector2 v = VelocityOf(*pellet);
            EXPECT_NEAR(AngleOf(v), 0.0f, 10.0f);
            EXPECT_GE(v.magnitude(), 99.0f);
            EXPECT_LE(v.magnitude(), 201.0f);
            EXPECT_GE(pellet->Damage, 10.0f);
            EXPECT_LE(pellet->Damage, 20.0f);
            EXPECT_EQ(pellet->DamageMax, 20.0f);
            damages.insert(pellet->Damage);
            total += pellet->Damage;
        }
        EXPECT_GT(damages.size(), 1u); // each pellet rolls its own damage
        EXPECT_EQ(gun.Ammo, 9);        // one round per volley
        EXPECT_EQ(FlashShown(gun), flash);
        EXPECT_EQ(SoundsPlaying(), sounds);
        gun.Fire(); // the clock was reset: no second volley at once
        EXPECT_EQ(Shots().size(), 6u);
        Frames(20);
        EXPECT_TRUE(Shots().empty());
        EXPECT_NEAR(enemy->GetComponent<Health>()->CurrentHealth, 1000.0f - total, 0.01f);
    }
};

TEST_F(GunKindsTest, TheEngravedShotgunFiresAFanOfPelletsWithABangAndItsFlash)
{
    EngravedShotgun* gun = Shotgun<EngravedShotgun>();
    gun->gameObject->AddComponent<OrvelEngine::AudioSource>();
    gun->ShotgunAudio = tone;
    CheckVolley(*gun, true, 1);
}

TEST_F(GunKindsTest, TheDeafshotFiresTheFanSilentlyWithoutAFlash)
{
    CheckVolley(*Shotgun<Deafshot>(), false, 0);
}

TEST_F(GunKindsTest, AShotgunWithoutPelletsStillCostsARoundAndResetsItsClock)
{
    EngravedShotgun* gun = Shotgun<EngravedShotgun>();
    gun->Pellets = 0;
    Load();
    Frame();
    gun->Fire();
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(gun->Ammo, 9);
    EXPECT_EQ(gun->FireTimer, 0.0f);
}

// FadeFactor 2: a hold of 0.25 s charges half the line. FireRate 0 would keep any other gun silent.
class DeathLineTest : public GunKindsTest
{
protected:
    DeathLineTest()
    {
        gun = Gun<DeathLine>("guns/line");
        gun->FadeFactor = 2.0f;
        gun->CriticalChance = 0.8f;
        gun->FireRate = 0.0f;
        GameObject* line = Child(gun->gameObject, "RedLine");
        line->AddComponent<OrvelEngine::UI::Image>()->SetColor(OrvelEngine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        line->AddComponent<OrvelEngine::AudioSource>()->SetClip(tone);
    }

    // Holds the fire button for frames of a sixteenth of a second, then releases it.
    void HoldAndRelease(int frames)
    {
        Input::SetKeyState(KeyCode::MouseLeft, true);
        Frames(frames, 0.0625f);
        EXPECT_EQ(SoundsPlaying(), 1); // the charge sound, started once for the hold
        Input::SetKeyState(KeyCode::MouseLeft, false);
        TakeLog();
        Frame();
    }

    float LineAlpha() const { return gun->RedLineImage->GetColor().a; }

    DeathLine* gun = nullptr;
};

TEST_F(DeathLineTest, ReleasingAtHalfChargeFiresTheLineWithHalfTheCriticalChanceAndLosesTheCharge)
{
    Load();
    Frame();
    HoldAndRelease(4);
    const std::vector<Bullet*> shots = Shots();
    ASSERT_EQ(shots.size(), 1u);
    auto* line = dynamic_cast<DeathLineBullet*>(shots[0]);
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->CriticalChance, 0.4f);
    EXPECT_EQ(Text(TakeLog()), "LOG______ : 0.400000\n");
    EXPECT_NEAR(line->AimDirection.x, 1.0f, 0.05f); // the engine's square root is approximate
    EXPECT_EQ(line->ForceMagnitude, 500.0f);
    EXPECT_GE(line->Damage, 10.0f);
    EXPECT_LE(line->Damage, 20.0f);
    EXPECT_EQ(line->DamageMax, 20.0f);
    EXPECT_EQ(line->gameObject->rigidbody2D->mass, 1.0f);
    EXPECT_EQ(gun->Ammo, 9);
    EXPECT_TRUE(FlashShown(*gun));
    Frame();
    EXPECT_EQ(gun->Charge, 0.0f);
    EXPECT_EQ(LineAlpha(), 0.0f);
    EXPECT_EQ(SoundsPlaying(), 0);
}

TEST_F(DeathLineTest, ReleasingBelowHalfChargeFiresNothing)
{
    Load();
    Frame();
    HoldAndRelease(3);
    EXPECT_TRUE(Shots().empty());
    EXPECT_EQ(gun->Charge, 0.0f);
    EXPECT_EQ(LineAlpha(), 0.0f);
    EXPECT_EQ(gun->Ammo, 10);
}

TEST_F(DeathLineTest, TheLinePiercesEveryEnemyInItsWayAndFliesOn)
{
    std::vector<GameObject*> enemies;
    for (float x : {60.0f, 120.0f, 180.0f})
        enemies.push_back(Target("Enemy", "enemy", Vector2(x, 0.0f), 1000.0f));
    Load();
    Frame();
    HoldAndRelease(8);
    ASSERT_EQ(Shots().size(), 1u);
    Bullet* line = Shots()[0];
    Frames(60);
    ASSERT_EQ(Shots().size(), 1u); // still flying, past the third enemy
    EXPECT_GT(line->transform()->position().x, 200.0f);
    for (GameObject* enemy : enemies)
        EXPECT_FLOAT_EQ(enemy->GetComponent<Health>()->CurrentHealth, 1000.0f - line->Damage);
    // An impact for each enemy passed.
    EXPECT_EQ(ChildNames(manager->bulletsRoot), (std::vector<std::string>{"Shot", "Impact", "Impact", "Impact"}));
}

TEST_F(GunKindsTest, TheTeaSweepSpansFourTimesTheStoredAngleAroundTheAimAndDealsItsDamageUnrolled)
{
    Teatime* gun = Gun<Teatime>("guns/tea");
    gun->MaxAngle = 15.0f;   // a 60 degree sweep
    gun->AngleSpeed = 30.0f; // 300 degrees per second
    gun->FireRate = 1000.0f;
    gun->AmmoMax = 100;
    Player::godModeEnabled = true;
    Load();
    Frame();
    gun->AttackMultiplier = 2.0f;
    gun->MuzzleFlareAnimator->SetEnabled(false);
    gun->MuzzleFlareImage->SetEnabled(false);
    float lowest = 90.0f;
    float highest = -90.0f;
    for (int i = 0; i < 50; ++i)
    {
        gun->Fire();
        Frame();
    }
    Player::godModeEnabled = false;
    const std::vector<Bullet*> tea = Shots();
    ASSERT_EQ(tea.size(), 50u);
    for (Bullet* shot : tea)
    {
        const Vector2 v = VelocityOf(*shot);
        EXPECT_NEAR(v.magnitude(), 100.0f, 1.0f); // a fifth of BulletSpeed
        EXPECT_EQ(shot->Damage, 10.0f);
        lowest = std::min(lowest, AngleOf(v));
        highest = std::max(highest, AngleOf(v));
    }
    // From -30 to +30, overshooting by one 6 degree step at most.
    EXPECT_LT(lowest, -24.0f);
    EXPECT_GE(lowest, -36.1f);
    EXPECT_GT(highest, 24.0f);
    EXPECT_LE(highest, 36.1f);
    EXPECT_EQ(gun->Ammo, 50);
    EXPECT_FALSE(FlashShown(*gun));
    // The stored settings stay as the file has them, so a copy of the live gun sweeps the same.
    EXPECT_EQ(gun->MaxAngle, 15.0f);
    EXPECT_EQ(gun->AngleSpeed, 30.0f);
    auto* copy = dynamic_cast<Teatime*>(OrvelEngine::GameObject::Instantiate(gun->gameObject, nullptr)->GetComponent<Teatime>());
    Frame();
    EXPECT_EQ(copy->SweepMaxAngle, 60.0f);
    EXPECT_EQ(copy->SweepSpeed, 300.0f);
}

TEST_F(GunKindsTest, TeaOnAnEnemyLeavesASplashThatSlowsAndHurtsItAndHealsThePlayer)
{
    GameObject* enemyObject = Target("Enemy", "enemy", Vector2(40.0f, 0.0f), 100.0f);
    AI_Base* enemy = enemyObject->AddComponent<AI_Base>();
    enemy->Speed = 100.0f;
    GameObject* playerObject = Target("Player", "player", Vector2(0.0f, 500.0f), 100.0f);
    Player* player = playerObject->AddComponent<Player>();
    player->SetEnabled(false);
    Player::instance = player->observer_from_this<Player>();
    Teatime* gun = Gun<Teatime>("guns/tea");
    Load();
    Frame();
    playerObject->GetComponent<Health>()->CurrentHealth = 50.0f;
    gun->Fire();
    const float damage = Shots()[0]->Damage;
    Health* health = enemyObject->GetComponent<Health>();
    for (int i = 0; i < 30 && manager->enemiesRoot->childCount() == 0; ++i)
        Frame();
    ASSERT_EQ(ChildNames(manager->enemiesRoot), std::vector<std::string>{"Splash"});
    EXPECT_FLOAT_EQ(health->CurrentHealth, 100.0f - damage); // the tea bullet's own hit
    EXPECT_NEAR(manager->enemiesRoot->GetChild(0)->position().x, 33.0f, 2.0f);
    Frame(); // the splash wakes, touches the enemy and ticks
    EXPECT_FLOAT_EQ(enemy->Speed, 50.0f);
    EXPECT_FLOAT_EQ(health->CurrentHealth, 95.0f - damage);
    EXPECT_FLOAT_EQ(playerObject->GetComponent<Health>()->CurrentHealth, 60.0f);
    Frames(51); // a second later, the next tick
    EXPECT_FLOAT_EQ(health->CurrentHealth, 90.0f - damage);
    EXPECT_FLOAT_EQ(playerObject->GetComponent<Health>()->CurrentHealth, 70.0f);
    manager->enemiesRoot->GetChild(0)->gameObject->Destroy();
    Frames(2);
    EXPECT_FLOAT_EQ(enemy->Speed, 100.0f);
}
} // namespace GameScriptTests
