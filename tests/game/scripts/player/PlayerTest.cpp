#include <cmath>
#include <string>
#include <vector>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "engine/scene/Prefab.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleContainer.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tile.h"
#include "engine/physics/Tilemap.h"
#include "engine/physics/TilemapCollider2D.h"
#include "engine/runtime/AudioSource.h"
#include "engine/runtime/Resources.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Sprite.h"
#include "engine/ui/Image.h"
#include "game/menus/MultiSpriteAnimator.h"
#include "game/scripts/combat/DropType.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/combat/PowerUpHandler.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/player/BraidBash.h"
#include "game/scripts/player/Weapon.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/game/scripts/player/PlayerLevelFixture.h"

namespace PlayerTests
{
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Rigidbody2D;

// An enemy that stands still and records where its hits came from.
class EnemyStandIn : public AI_Base
{
public:
    explicit EnemyStandIn(GameObject* owner) : AI_Base(owner) {}
    // Empty overrides keep the base class's own start and update behaviour out of the tests.
    void Start() override {}
    void Update() override {}
    void TakeHit(const Vector2& hitPoint) override { hits.push_back(hitPoint); }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return {}; }

    std::vector<Vector2> hits;
};

// A gun that counts its shots.
class GunStandIn : public Weapon
{
public:
    explicit GunStandIn(GameObject* owner) : Weapon(owner) {}
    void Start() override {}
    void Update() override {}
    // There is no rate of fire, so the count equals the number of times the player asked for a
    // shot.
    void Fire() override { ++shots; }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return {}; }

    int shots = 0;
};
} // namespace PlayerTests

// The macro is used at global scope with qualified names, so the namespace is closed before it and
// opened again after it. Both classes must be complete at this point.
OBJECT_POOL(PlayerTests::EnemyStandIn, 8);
OBJECT_POOL(PlayerTests::GunStandIn, 4);

namespace PlayerTests
{
// The player's whole object tree in a level, on a 400 by 400 screen: walks at 100 and dashes at 500
// world units a second, a dash lasts 0.2 s and recharges in 1 s, a knockback lasts 0.3 s, a BraidBash
// recharges in 0.5 s and its object (a trigger of radius 30 dealing 12) animates for 0.5 s. The
// body's one-shot layers last: "Dash" 0.4 s, "BraidBash" 0.3 s, "Knockback" 0.2 s, "DeathGeneric"
// 0.5 s.
class PlayerTest : public PlayerLevelFixture
{
protected:
    PlayerTest()
    {
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(400, 400);
        // These files must be written before the prefab is loaded further down: the prefab names
        // the bash controller, which in turn names the bash clip. Asset names leave out the
        // "assets/" folder and the extension.
        File::WriteAllText("assets/playertests/bash.anim", R"({"duration": 0.5})");
        File::WriteAllText("assets/playertests/body.anim", R"({"duration": 1})");
        // The layer list is empty on purpose: BodyController adds the layers in code, each with
        // its own length.
        File::WriteAllText("assets/playertests/body.controller", R"({"animatorClipInfos": []})");
        File::WriteAllText("assets/playertests/bash.controller",
                           R"({"animatorClipInfos": [{"name": "Swing", "clip": "playertests/bash"}]})");
        File::WriteAllText("assets/playertests/braidbash.prefab", R"({"name": "Bash", "activeSelf": true,
            "components": [{"name": "Transform"},
                {"name": "CircleCollider2D", "fields": {"radius": 30.0, "isTrigger": true}},
                {"name": "Animator", "fields": {"controller": "playertests/bash"}},
                {"name": "BraidBash", "fields": {"Damage": 12.0}}]})");

        bullets = GameObject::Find("Bullets");
        portrait = Root("MovraPortrait")->AddComponent<OrvelEngine::UI::Image>();
        GameObject* bar = Root("PlayerHealthBar");
        fill = Child(bar, "Fill")->AddComponent<OrvelEngine::UI::Image>();
        fillRed = Child(bar, "FillRed")->AddComponent<OrvelEngine::UI::Image>();

        playerObject = Root("Player");
        body = playerObject->AddComponent<Rigidbody2D>();
        body->bodyType = OrvelEngine::RigidbodyType2D::Dynamic;
        collider = playerObject->AddComponent<OrvelEngine::CircleCollider2D>();
        collider->radius = 10.0f;
        sound = playerObject->AddComponent<OrvelEngine::AudioSource>();
        health = playerObject->AddComponent<Health>();
        health->MaxHealth = 100.0f;
        health->DamageReductionFactor = 1.0f;
        walkParticles = playerObject->AddComponent<OrvelEngine::ParticleContainer>();
        dashParticles = playerObject->AddComponent<OrvelEngine::ParticleContainer>();
        // Starts above zero so that the first test can see the player set it to 0.
        dashParticles->pps = 50;
        statistics = playerObject->AddComponent<PlayerStatistics>();
        statistics->ComboTimer = 2.0f;
        powerUps = playerObject->AddComponent<PowerUpHandler>();
        player = playerObject->AddComponent<Player>();
        player->PlayerSpeed = 100.0f;
        player->DashSpeed = 500.0f;
        player->DashDuration = 0.2f;
        player->DashCooldown = 1.0f;
        player->KnockbackCooldown = 0.3f;
        player->BraidBashCooldown = 0.5f;
        player->BraidBashPrefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("playertests/braidbash");
        // Ordered from full to low health; ThePortraitAndTheBarsFollowTheHealth refers to these
        // sprites by index, 0 for the 100 portrait and 3 for the 25 one.
        for (const char* name : {"hud/100", "hud/75", "hud/50", "hud/25"})
            portraits.push_back(stde::shared_ptr<OrvelEngine::Sprite>(new OrvelEngine::Sprite(name)));
        player->Health100Portrait = portraits[0];
        player->Health75Portrait = portraits[1];
        player->Health50Portrait = portraits[2];
        player->Health25Portrait = portraits[3];

        GameObject* bodyObject = Child(playerObject, "PlayerBody");
        bodyAnimator = bodyObject->AddComponent<OrvelEngine::Animator>();
        bodyAnimator->SetController(BodyController());
        MultiSpriteAnimator* sprites = bodyObject->AddComponent<MultiSpriteAnimator>();
        // Each animator layer gets an entry of the same name, so a layer added to BodyController
        // is covered here as well.
        for (const OrvelEngine::Animations::AnimatorClipInfo& layer : bodyAnimator->GetController()->animatorClipInfos)
            sprites->spriteLayers.Add(layer.name, MultiSpriteAnimator::SpriteLayer());
        loadout = Child(playerObject, "WeaponLoadout");
        WeaponLoadout* guns = loadout->AddComponent<WeaponLoadout>();
        gun = Child(loadout, "Gun")->AddComponent<GunStandIn>();
        GameObject* effects = Child(playerObject, "PowerUpAnimation");
        // Named "Effect0" to "Effect5"; the first test expects the red ring at 5 and the hourglass
        // at 3, so the count and order matter.
        for (int i = 0; i < 6; ++i)
            Child(effects, ("Effect" + std::to_string(i)).c_str());

        Load();
        Frame();
        guns->ActiveWeapon = gun;
        // Drops what loading logged, because several tests compare the whole log with an exact
        // text.
        TakeLog();
    }

    ~PlayerTest() override
    {
        // This flag is static and outlives the player, so god mode left on by one test would carry
        // over into the next.
        Player::godModeEnabled = false;
        OrvelEngine::Screen::Destroy();
    }

    // Builds the controller from a table of layers. Every layer gets a clip object of its own from
    // the same file, so that its length and looping can be set without changing the others.
    static stde::shared_ptr<OrvelEngine::Animations::AnimatorController> BodyController()
    {
        stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller(
            new OrvelEngine::Animations::AnimatorController("assets/playertests/body.controller"));
        const struct
        {
            const char* name;
            float duration;
            bool loop;
        } layers[] = {{"Idle", 1.0f, true},     {"Run", 1.0f, true},        {"TutorialIdle", 1.0f, true},
                      {"TutorialRun", 1.0f, true}, {"Dash", 0.4f, false},   {"BraidBash", 0.3f, false},
                      {"Knockback", 0.2f, false}, {"DeathGeneric", 0.5f, false}};
        for (const auto& l : layers)
        {
            OrvelEngine::Animations::AnimatorClipInfo layer;
            layer.name = l.name;
            layer.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(
                new OrvelEngine::AnimationClip("assets/playertests/body.anim"));
            // Replaces the length of 1 s from the file. The one-shot layers differ in length,
            // which lets a test tell by time which one has played out.
            layer.clip->duration = l.duration;
            layer.clip->loop = l.loop;
            controller->animatorClipInfos.Add(layer);
        }
        return controller;
    }

    static void Press(KeyCode key) { Input::SetKeyState(key, true); }
    static void Release(KeyCode key) { Input::SetKeyState(key, false); }
    // A fresh press of a key that may be held already.
    static void Tap(KeyCode key)
    {
        Release(key);
        Press(key);
    }
    // The engine's unit vector times length: its lengths are approximate.
    static Vector2 Scaled(const Vector2& direction, float length) { return direction.normalized() * length; }

    // Frames until the player's state leaves state (at most two seconds); the seconds it took.
    float RunWhileInState(int state)
    {
        // Counts 0.02 s for each frame run, up to 100 frames. The result is 0 if the player is not
        // in the state to begin with, and about 2 s if the state never ends.
        float elapsed = 0.0f;
        for (int i = 0; i < 100 && player->MoveState == state; ++i, elapsed += 0.02f)
            Frame();
        return elapsed;
    }

    String Layer() const { return bodyAnimator->GetCurrentLayerName(); }
    Vector2 Position() const { return playerObject->transform()->position(); }

    // An enemy stand-in at position with the given tags, with or without a Health of 50.
    EnemyStandIn* Enemy(const char* name, const Vector2& position, std::vector<const char*> tags, bool withHealth)
    {
        GameObject* g = Root(name);
        g->transform()->SetPosition(position);
        for (const char* tag : tags)
            g->AddTag(tag);
        // A static body is not moved by contacts, so the enemy stays where the test put it.
        g->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        g->AddComponent<OrvelEngine::CircleCollider2D>()->radius = 10.0f;
        // Without a Health the enemy can still be told of a hit but has nothing to lose, a case
        // the bash test relies on.
        if (withHealth)
        {
            Health* h = g->AddComponent<Health>();
            h->MaxHealth = 50.0f;
            h->DamageReductionFactor = 1.0f;
        }
        EnemyStandIn* enemy = g->AddComponent<EnemyStandIn>();
        // Starts the new components at once; collisions are met in the frames the test runs
        // afterwards.
        Load();
        return enemy;
    }

    GameObject* bullets;
    OrvelEngine::UI::Image* portrait;
    OrvelEngine::UI::Image* fill;
    OrvelEngine::UI::Image* fillRed;
    GameObject* playerObject;
    Rigidbody2D* body;
    OrvelEngine::CircleCollider2D* collider;
    OrvelEngine::AudioSource* sound;
    Health* health;
    OrvelEngine::ParticleContainer* walkParticles;
    OrvelEngine::ParticleContainer* dashParticles;
    PlayerStatistics* statistics;
    PowerUpHandler* powerUps;
    Player* player;
    OrvelEngine::Animator* bodyAnimator;
    GameObject* loadout;
    GunStandIn* gun;
    std::vector<stde::shared_ptr<OrvelEngine::Sprite>> portraits;
};

TEST_F(PlayerTest, StartFindsTheTreeStandsIdleAndResetsTheLevelRecords)
{
    EXPECT_EQ(Player::instance.get(), player);
    EXPECT_EQ(PlayerStatistics::instance.get(), statistics);
    EXPECT_EQ(player->WalkParticles, walkParticles);
    EXPECT_EQ(player->DashParticles, dashParticles);
    EXPECT_EQ(dashParticles->pps, 0);
    EXPECT_EQ(player->RedRingEffect->name(), "Effect5");
    EXPECT_EQ(player->HourglassEffect->name(), "Effect3");
    EXPECT_TRUE(player->LoadoutActiveAtStart);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 5.0f);
    EXPECT_EQ(Layer(), "Idle");
    // IntRecord gives -1 for an absent key, so a 0 proves that the record was written.
    for (const char* key : {"CurrentScore", "MaxCombo", "TotalKilled", "coin0"})
        EXPECT_EQ(IntRecord(key), 0) << key;
    for (const char* key : {"TotalDamageTaken", "TotalDamageDealt"})
        EXPECT_EQ(FloatRecord(key), 0.0) << key;
    ASSERT_NE(Record("PlayerDied"), nullptr);
    EXPECT_TRUE(Record("PlayerDied")->IsFalse());
}

TEST_F(PlayerTest, TheDirectionKeysWalkTheBodyAndReleasingThemStopsIt)
{
    Press(KeyCode::D);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Moving);
    EXPECT_EQ(body->GetVelocity().x, 100.0f);
    EXPECT_EQ(Layer(), "Run");
    EXPECT_TRUE(walkParticles->IsEnabled());
    EXPECT_TRUE(sound->GetLoop());
    Run(0.5f);
    // Twenty-six frames have run at 2 units each, 52 at most. The tolerance of 2.1 allows for one
    // step more or less.
    EXPECT_NEAR(Position().x, 50.0f, 2.1f);

    Press(KeyCode::W); // a diagonal keeps the walking speed along the approximate length
    Frame();
    EXPECT_FLOAT_EQ(body->GetVelocity().x, Scaled(Vector2(1.0f, 1.0f), 100.0f).x);
    EXPECT_FLOAT_EQ(body->GetVelocity().y, Scaled(Vector2(1.0f, 1.0f), 100.0f).y);

    Release(KeyCode::D);
    Release(KeyCode::W);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Idle);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_EQ(body->GetVelocity().y, 0.0f);
    EXPECT_FALSE(walkParticles->IsEnabled());
    EXPECT_FALSE(sound->GetLoop());
    // The layer changes a frame after the velocity and the effects, hence the extra frame.
    Frame();
    EXPECT_EQ(Layer(), "Idle");

    player->Tutorial = true;
    Press(KeyCode::A);
    Frame();
    EXPECT_EQ(Layer(), "TutorialRun");
}

TEST_F(PlayerTest, ADashRunsItsDurationAsATriggerThenRechargesAfterTheCooldown)
{
    Press(KeyCode::D);
    Press(KeyCode::Space);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Dashing);
    EXPECT_EQ(body->GetVelocity().x, 500.0f);
    EXPECT_TRUE(collider->GetIsTrigger());
    EXPECT_FALSE(loadout->activeSelf());
    EXPECT_EQ(dashParticles->pps, 1000);
    EXPECT_EQ(Layer(), "Dash");
    // The 0.4 s clip is played at double speed to fit a dash of 0.2 s.
    EXPECT_FLOAT_EQ(bodyAnimator->GetSpeed(), 0.4f / 0.2f); // the animation lasts one dash

    // The frame that started the dash ran before the helper began counting, so its 0.02 s is
    // added. The tolerance is just over one frame.
    const float lasted = RunWhileInState(Player::Dashing) + 0.02f;
    EXPECT_NEAR(lasted, 0.2f, 0.021f);
    EXPECT_FALSE(collider->GetIsTrigger());
    EXPECT_EQ(dashParticles->pps, 0);
    EXPECT_FALSE(player->DashReady);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Moving); // still walking right
    EXPECT_TRUE(loadout->activeSelf());

    // Space has been down since the dash began, so it takes a Tap to make a new press. What stops
    // this dash is the cooldown, not a missing press.
    Tap(KeyCode::Space); // not recharged yet
    Frame();
    EXPECT_NE(player->MoveState, Player::Dashing);
    // Together with the frames already run since the dash ended, this exceeds the cooldown of 1 s.
    Run(1.0f);
    EXPECT_TRUE(player->DashReady);
    Release(KeyCode::D);
    Tap(KeyCode::Space); // no direction: a dash in place, for the whole duration
    Frame();
    EXPECT_EQ(player->MoveState, Player::Dashing);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_NEAR(RunWhileInState(Player::Dashing) + 0.02f, 0.2f, 0.021f);
}

TEST_F(PlayerTest, FiringAbandonsADashAsADashEndsAndSpaceWhileFiringStartsNone)
{
    Press(KeyCode::D);
    Press(KeyCode::Space);
    Frame();
    // The second frame lets the dash timer run, so the later check that it is back at 0.2 s means
    // something.
    Frame();
    ASSERT_EQ(player->MoveState, Player::Dashing);

    Press(KeyCode::MouseLeft);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Moving);
    EXPECT_EQ(body->GetVelocity().x, 100.0f);
    EXPECT_FALSE(collider->GetIsTrigger());
    EXPECT_EQ(dashParticles->pps, 0);
    EXPECT_FLOAT_EQ(player->DashTimer, 0.2f);
    // Abandoning a dash by firing does not spend its charge, unlike a bash, which leaves DashReady
    // false.
    EXPECT_TRUE(player->DashReady);
    EXPECT_TRUE(player->FireHeld);

    Tap(KeyCode::Space);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Moving);
    Release(KeyCode::MouseLeft);
    // No waiting here: the dash must start at once, without the 1 s recharge.
    Tap(KeyCode::Space);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Dashing); // the kept charge
}

TEST_F(PlayerTest, ADashIntoAWallIsPutBackWhereItStoodTheFrameBefore)
{
    GameObject* wall = Root("Wall");
    wall->transform()->SetPosition(Vector2(60.0f, 0.0f));
    wall->AddTag("wall");
    wall->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
    // Centred on x = 60 and 40 wide, the wall reaches from x = 40 to x = 80.
    wall->AddComponent<OrvelEngine::BoxCollider2D>()->width = 40.0f;
    wall->GetComponent<OrvelEngine::BoxCollider2D>()->height = 200.0f;
    Load();
    Frame();

    Press(KeyCode::D);
    Press(KeyCode::Space);
    float farthest = 0.0f;
    // Ten frames of 0.02 s at 500 a second would carry a free dash 100 units, right through the
    // wall. One step is 10 units, the depth allowed below.
    for (int i = 0; i < 10; ++i)
    {
        Frame();
        farthest = std::max(farthest, Position().x);
    }
    EXPECT_EQ(player->MoveState, Player::Dashing); // the dash goes on
    EXPECT_LT(farthest, 40.0f + 10.0f);            // never deeper into the wall than one step
    EXPECT_LT(Position().x, 40.0f);
}

// The level's outer wall: a tilemap with a static body, its origin far from the wall cells (so the two
// sit in different cells of the broad-phase grid), cells 80 wide from x = 80 to 160. The dash alone
// would end at x = 100.
TEST_F(PlayerTest, ADashIntoATilemapWallEndsOutsideItsCellsAndWalkingOnStaysOutside)
{
    File::WriteAllText("assets/playertests/rock.tile", R"({"collidable": true})");
    GameObject* outer = Root("Pathfinding");
    outer->AddTag("wall");
    outer->transform()->SetPosition(Vector2(-800.0f, 0.0f));
    OrvelEngine::Tilemaps::Tilemap* map = outer->AddComponent<OrvelEngine::Tilemaps::Tilemap>();
    map->SetCellSize(Vector2(80.0f, 80.0f));
    // Column 11 starts at -800 + 11 * 80 = 80, and rows -3 to 2 cover y from -240 to 240, well
    // beyond the player's path along y = 0.
    for (int y = -3; y < 3; ++y)
        map->GetCells()[OrvelEngine::Vector2Int(11, y)] =
            OrvelEngine::Resources::Load<OrvelEngine::Tilemaps::Tile>("playertests/rock");
    outer->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
    outer->AddComponent<OrvelEngine::Tilemaps::TilemapCollider2D>();
    Load();
    Frame();

    Press(KeyCode::D);
    Press(KeyCode::Space);
    Frame();
    ASSERT_EQ(player->MoveState, Player::Dashing);
    float farthest = 0.0f;
    // The distance bound stops the loop should the player pass through the wall and keep going.
    while (player->MoveState == Player::Dashing && farthest < 400.0f)
    {
        Frame();
        farthest = std::max(farthest, Position().x);
    }
    EXPECT_LT(farthest, 80.0f + 10.0f); // the snap-back comes within a step of touching
    EXPECT_LT(Position().x, 80.0f);

    // After the dash the collider is no longer a trigger, so the contact itself holds the player.
    // The lower bound of 40 shows that the player stays near the wall and is not thrown back.
    Run(1.0f); // still walking right, now solid
    EXPECT_LT(Position().x, 80.0f);
    EXPECT_GT(Position().x, 40.0f);
}

TEST_F(PlayerTest, ABraidBashEndsADashAndItsObjectHitsEnemiesByTheirTags)
{
    // The four stand 20 units from the player, one on each side, within the bash's radius of 30.
    // They differ in tags and Health, so each result below comes from those and not from distance.
    EnemyStandIn* plain = Enemy("Plain", Vector2(20.0f, 0.0f), {"enemy"}, true);
    EnemyStandIn* heavy = Enemy("Heavy", Vector2(-20.0f, 0.0f), {"enemy", "immovable"}, true);
    EnemyStandIn* shell = Enemy("Shell", Vector2(0.0f, 20.0f), {"enemy"}, false);
    EnemyStandIn* friendly = Enemy("Friendly", Vector2(0.0f, -20.0f), {}, true);
    Frame();

    // With no direction key the dash stays in place, which keeps the player at the centre of the
    // four.
    Press(KeyCode::Space);
    Frame();
    ASSERT_EQ(player->MoveState, Player::Dashing);
    Press(KeyCode::MouseRight);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Bashing);
    EXPECT_FALSE(collider->GetIsTrigger());
    EXPECT_FALSE(player->DashReady);
    ASSERT_EQ(bullets->transform()->childCount(), 1);
    GameObject* bash = bullets->transform()->GetChild(0)->gameObject;
    EXPECT_EQ(bash->name(), "Bash");
    // The length comes from the bash object's own clip, the 0.5 s in bash.anim, not from the
    // body's layer of 0.3 s.
    EXPECT_FLOAT_EQ(player->BraidBashDuration, 0.5f);
    EXPECT_FALSE(loadout->activeSelf());

    Frame(); // the bash's trigger meets the four
    // 50 - 12 = 38 for both tagged enemies, while the untagged one keeps its 50.
    EXPECT_FLOAT_EQ(plain->gameObject->GetComponent<Health>()->CurrentHealth, 38.0f);
    EXPECT_FLOAT_EQ(heavy->gameObject->GetComponent<Health>()->CurrentHealth, 38.0f);
    EXPECT_FLOAT_EQ(friendly->gameObject->GetComponent<Health>()->CurrentHealth, 50.0f);
    ASSERT_EQ(plain->hits.size(), 1u);
    // The "immovable" tag spares an enemy the TakeHit call but not the damage.
    EXPECT_TRUE(heavy->hits.empty());
    // The shell has no Health, so it is told of the hit but adds nothing to the combo or the
    // damage: two hits of 12 make 24.
    EXPECT_EQ(shell->hits.size(), 1u);
    EXPECT_TRUE(friendly->hits.empty());
    EXPECT_EQ(statistics->Combo, 2);
    EXPECT_DOUBLE_EQ(FloatRecord("TotalDamageDealt"), 24.0);

    Frame(); // the cooldown blocks a second bash while the button is held
    EXPECT_EQ(bullets->transform()->childCount(), 1);
    GameManager::AddPause(); // the bash keeps to the character, paused or not
    // Moving the player by hand during the pause shows that the bash copies the position itself,
    // since walking is suspended.
    playerObject->transform()->SetPosition(Vector2(5.0f, 7.0f));
    Frame();
    EXPECT_EQ(bash->transform()->position().x, 5.0f);
    EXPECT_EQ(bash->transform()->position().y, 7.0f);
    GameManager::RemovePause();
    Release(KeyCode::MouseRight);
    EXPECT_NEAR(RunWhileInState(Player::Bashing), 0.5f, 0.05f); // the body's "BraidBash" plays out
    EXPECT_EQ(Layer(), "Idle");
    // The loadout comes back on the frame after the bash state ends, as it does after a dash.
    Frame();
    EXPECT_TRUE(loadout->activeSelf());
}

TEST_F(PlayerTest, AKnockbackPushesAwaySuspendsTheControlsAndThenStopsTheBody)
{
    // The first argument is where the push comes from. The player stands at the origin, so a
    // source at x = -10 pushes towards positive x.
    player->Knockback(Vector2(-10.0f, 0.0f), 300.0f);
    EXPECT_EQ(body->GetVelocity().x, Scaled(Vector2(10.0f, 0.0f), 300.0f).x);
    Press(KeyCode::A);
    Frame();
    EXPECT_EQ(Layer(), "Knockback");
    EXPECT_GT(body->GetVelocity().x, 0.0f); // the keys are not read
    // This source is on the other side and would push left; the velocity stays positive because a
    // knockback is already running.
    player->Knockback(Vector2(10.0f, 0.0f), 300.0f); // one at a time
    EXPECT_GT(body->GetVelocity().x, 0.0f);

    Release(KeyCode::A);
    // With the frame before it, this passes the 0.3 s that a knockback lasts.
    Run(0.32f);
    EXPECT_FALSE(player->KnockedBack);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);
    EXPECT_GT(Position().x, 50.0f);

    // From the player's own position: a random direction at full force.
    player->Knockback(Position(), 300.0f);
    // The direction is random, so only the length can be checked. The margin of 7 percent allows
    // for the engine's approximate unit vectors.
    EXPECT_NEAR(body->GetVelocity().magnitude(), 300.0f, 300.0f * 0.07f);
    // Longer than the 0.3 s knockback, so the controls are back before Space is pressed.
    Run(0.4f);

    // A knockback during a dash ends the dash, and its push is lost.
    Press(KeyCode::Space);
    Frame();
    ASSERT_EQ(player->MoveState, Player::Dashing);
    // The source lies above, so the push would be downwards. A vertical velocity of 0 after the
    // next frame shows that it was dropped.
    player->Knockback(Position() + Vector2(0.0f, 10.0f), 300.0f);
    Frame();
    EXPECT_EQ(player->MoveState, Player::Idle);
    EXPECT_FALSE(collider->GetIsTrigger());
    EXPECT_EQ(body->GetVelocity().y, 0.0f);
}

TEST_F(PlayerTest, TheGodModeKeysSwitchInvulnerabilityAndKnockbackImmunity)
{
    struct Case
    {
        std::vector<KeyCode> pressed;
        const char* log;
        bool godMode;
    };
    // The rows run in order on one player and each depends on the state left by the row before.
    // With both keys pressed, Num0 is handled before Num9, so god mode goes on and off within one
    // frame. The last row leaves it on for the checks after the loop.
    const Case cases[] = {
        {{KeyCode::Num0}, "LOG______ : GOD MODE Activated\n", true},
        {{KeyCode::Num0}, "LOG______ : GOD MODE is Active\n", true},
        {{KeyCode::Num9}, "LOG______ : GOD MODE Deactivated\n", false},
        {{KeyCode::Num9}, "LOG______ : GOD MODE is not Active\n", false},
        {{KeyCode::Num0, KeyCode::Num9}, "LOG______ : GOD MODE Activated\nLOG______ : GOD MODE Deactivated\n", false},
        {{KeyCode::Num0}, "LOG______ : GOD MODE Activated\n", true},
    };
    for (const Case& c : cases)
    {
        for (KeyCode key : c.pressed)
            Press(key);
        Frame();
        // Released without a frame of its own, so that the next row's press of the same key counts
        // as new.
        for (KeyCode key : c.pressed)
            Release(key);
        EXPECT_EQ(std::string(TakeLog()), c.log);
        EXPECT_EQ(player->GodMode, c.godMode);
        EXPECT_EQ(health->Invulnerable, c.godMode);
        EXPECT_EQ(Player::godModeEnabled, c.godMode);
    }

    // Relies on god mode being on: 40 damage leaves health at 100, and the knockback does not
    // start.
    health->TakeDamage(40.0f, false);
    EXPECT_EQ(health->CurrentHealth, 100.0f);
    player->Knockback(Vector2(-10.0f, 0.0f), 300.0f);
    EXPECT_FALSE(player->KnockedBack);
}

TEST_F(PlayerTest, DeathPlaysItsAnimationOutThenLocksTheGameAndAsksForTheDefeatSceneOnce)
{
    health->TakeDamage(100.0f, false);
    Frame();
    EXPECT_EQ(Layer(), "DeathGeneric");
    TakeLog();
    // About 0.42 s after the death began, still within the 0.5 s of "DeathGeneric", so neither the
    // request nor the lock may have come yet.
    Run(0.4f);
    EXPECT_EQ(std::string(TakeLog()).find("Requested to change to Scene"), std::string::npos);
    EXPECT_FALSE(GameManager::IsPaused());

    Run(0.2f);
    // The whole log is compared, so a second request among these frames would fail the test too.
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Requested to change to Scene: scenes/defeat\n");
    EXPECT_EQ(SceneTests::SceneManager::instance->pendingSceneName, "scenes/defeat");
    EXPECT_TRUE(Record("PlayerDied")->IsTrue());
    EXPECT_TRUE(GameManager::IsPaused());
    EXPECT_EQ(GameManager::instance->pauseCount, GameManager::LockedPauseCount);

    // The frame has to lock the game again without repeating the request, which the empty log
    // shows.
    GameManager::Unpause(); // Escape lifts even this lock; the next update locks again, asking nothing
    Frame();
    EXPECT_TRUE(GameManager::IsPaused());
    EXPECT_EQ(std::string(TakeLog()), "");
}

TEST_F(PlayerTest, WithoutAManagerOrWithAKnockbackRunningDeathStillAsksOnce)
{
    GameManager::instance->gameObject->Destroy();
    // The frame completes the destruction, after which the static observer has expired.
    Frame();
    ASSERT_TRUE(GameManager::instance.expired());

    // The knockback must start before the fatal damage, so that its layer is already playing when
    // the player dies.
    player->Knockback(Vector2(-10.0f, 0.0f), 300.0f);
    health->TakeDamage(100.0f, false);
    Frame();
    EXPECT_EQ(Layer(), "Knockback"); // plays out instead of "DeathGeneric"
    TakeLog();
    // Long enough for the knockback layer of 0.2 s to finish and for any repeated request to show
    // up in the log.
    Run(1.0f);
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Requested to change to Scene: scenes/defeat\n");
    EXPECT_EQ(Layer(), "Knockback");
}

TEST_F(PlayerTest, ThePortraitAndTheBarsFollowTheHealth)
{
    struct Case
    {
        float health;
        int portrait; // index into portraits; -1: the one shown before stays
    };
    // Exactly 75, 50 and 25 fall in no band and keep the portrait shown before. The rows go
    // downwards, so at 75 that is still portrait 0, and 74 brings portrait 1.
    const Case cases[] = {{76.0f, 0}, {75.0f, -1}, {74.0f, 1}, {50.0f, -1}, {49.0f, 2}, {25.0f, -1}, {24.0f, 3}};
    for (const Case& c : cases)
    {
        const stde::shared_ptr<OrvelEngine::Sprite> before = portrait->GetSprite();
        health->CurrentHealth = c.health;
        Frame();
        EXPECT_EQ(portrait->GetSprite(), c.portrait < 0 ? before : portraits[static_cast<std::size_t>(c.portrait)])
            << c.health;
    }

    health->CurrentHealth = 100.0f;
    Frame();
    EXPECT_FLOAT_EQ(fillRed->GetFillAmount(), 1.0f);
    // The loss of 60 points sets the fill to 40 / 100 = 0.4, while the red bar starts down from 1.
    health->CurrentHealth = 40.0f; // a big hit: the fill drops at once, the red bar drains at 0.05
    Frame();
    EXPECT_FLOAT_EQ(fill->GetFillAmount(), 0.4f);
    Run(2.0f);
    // One frame and then 100 more make 2.02 s, so the red bar has lost 0.05 * 2.02 = 0.101.
    EXPECT_NEAR(fillRed->GetFillAmount(), 1.0f - 0.05f * 2.02f, 1e-3f);
    EXPECT_FLOAT_EQ(player->FillRedDrainRate, 0.05f);
    // Set level with the fill by hand, as draining the remaining half at 0.05 a second would take
    // about ten more seconds. Once level, the rate returns to the slower one.
    fillRed->SetFillAmount(0.4f); // caught up
    Frame();
    EXPECT_FLOAT_EQ(player->FillRedDrainRate, 0.018f);
    health->CurrentHealth = 38.0f; // a small hit drains at 0.018
    Frame();
    Run(1.0f);
    // The frame before the run drains a further 0.018 * 0.02 = 0.00036, which the tolerance of
    // 0.001 takes in.
    EXPECT_NEAR(fillRed->GetFillAmount(), 0.4f - 0.018f * 1.0f, 1e-3f);
}

TEST_F(PlayerTest, TheCharacterFacesTheWorldPointUnderTheCursor)
{
    struct Case
    {
        Vector2 mousePixels; // from the view centre; a pixel is half a world unit here
        Vector2 playerAt;
        float scaleX;
    };
    // The side is judged relative to the player, not the view: the same cursor gives 1 with the
    // player at 0 and -1 with the player at 60. An aim with x exactly 0 counts as left.
    const Case cases[] = {
        {Vector2(100.0f, 0.0f), Vector2(0.0f, 0.0f), 1.0f},    // world (50, 0): to the right
        {Vector2(100.0f, 0.0f), Vector2(60.0f, 0.0f), -1.0f},  // world (50, 0) is left of the player
        {Vector2(0.0f, 100.0f), Vector2(0.0f, 0.0f), -1.0f},   // straight above mirrors
        {Vector2(-100.0f, -20.0f), Vector2(0.0f, 0.0f), -1.0f},
    };
    for (const Case& c : cases)
    {
        playerObject->transform()->SetPosition(c.playerAt);
        Input::SetMousePosition(c.mousePixels);
        Frame();
        EXPECT_EQ(playerObject->transform()->localScale().x, c.scaleX) << c.mousePixels.ToString();
        // The gun points along the aim with its sprite upright under the mirrored character.
        const float angle = player->AimDirection.ToAngle();
        OrvelEngine::Transform* held = gun->gameObject->transform();
        // Both scale axes and the rotation take the character's sign: facing left, the gun is
        // scaled by (-1, -1) and turned by minus the angle.
        EXPECT_EQ(held->localScale().x, c.scaleX);
        EXPECT_EQ(held->localScale().y, c.scaleX);
        EXPECT_EQ(held->localRotation(), c.scaleX * angle);
    }
    playerObject->transform()->SetPosition(Vector2(0.0f, 0.0f));
    Input::SetMousePosition(Vector2(0.0f, 100.0f));
    Frame();
    EXPECT_EQ(player->AimDirection.x, 0.0f);
    // Compared with the engine's own unit vector rather than with 1, because its lengths are
    // approximate.
    EXPECT_EQ(player->AimDirection.y, Vector2(0.0f, 50.0f).normalized().y);
}

TEST_F(PlayerTest, HoldingTheFireButtonFiresTheGunInHandWhileTheLoadoutIsShown)
{
    Press(KeyCode::MouseLeft);
    // Five frames of 0.02 s with the button held give one shot each.
    Run(0.1f);
    EXPECT_EQ(gun->shots, 5);
    EXPECT_TRUE(player->FireHeld);

    Release(KeyCode::MouseLeft);
    Tap(KeyCode::Space);
    Frame();
    ASSERT_FALSE(loadout->activeSelf()); // dashing
    Press(KeyCode::MouseLeft);
    Frame(); // firing abandons the dash, but the loadout only comes back on the next frame
    EXPECT_EQ(gun->shots, 5);
    // The loadout is shown again from the first of these frames, so all five of them fire.
    Run(0.1f);
    EXPECT_EQ(gun->shots, 5 + 5);
}

TEST_F(PlayerTest, HoldingFUsesTheHeldPowerUpOnce)
{
    Press(KeyCode::F);
    Frame(); // nothing held: nothing used, nothing logged
    EXPECT_EQ(std::string(TakeLog()), "");

    // Five seconds keep the effect running well past the two frames below, so the invulnerability
    // is still there to check.
    powerUps->HeavenDuration = 5.0f;
    powerUps->PickUp(static_cast<unsigned>(DropType::HEAVEN));
    // Drops whatever the pickup logged, leaving only the lines from using it.
    TakeLog();
    // F has been down since before the pickup, so holding it is enough and no new press is needed.
    // The power-up is used once because it is then no longer held.
    Frame();
    Frame(); // still held down
    EXPECT_EQ(std::string(TakeLog()), "LOG______ : Used Power Up. \n");
    EXPECT_FALSE(powerUps->Holding);
    EXPECT_TRUE(health->Invulnerable);
}

TEST_F(PlayerTest, WhilePausedNeitherTimeNorControlsRun)
{
    const float played = player->TotalTime;
    GameManager::AddPause();
    Press(KeyCode::D);
    Press(KeyCode::Space);
    // Both keys are down for the whole pause, yet the player neither walks nor dashes.
    Run(0.5f);
    EXPECT_EQ(player->TotalTime, played);
    EXPECT_EQ(player->MoveState, Player::Idle);
    EXPECT_EQ(body->GetVelocity().x, 0.0f);

    GameManager::RemovePause();
    // Released before the next frame so that no dash starts; D stays down.
    Release(KeyCode::Space);
    Run(0.5f);
    // Time goes on from the value kept before the pause, so the 0.5 s spent paused is not made up.
    EXPECT_NEAR(player->TotalTime, played + 0.5f, 1e-3f);
    EXPECT_NEAR(FloatRecord("TotalTime"), player->TotalTime, 1e-6);
}
} // namespace PlayerTests
