/*
 * Tests the classes that the other game scripts build on: what they register, how they are stored
 * and cloned, and how enemies, weapons, interactables and bullets behave at their edges. Two small
 * subclasses record the calls that reach them, so a test can compare what ran with what should
 * have run. The later fixtures point Player::instance and GameManager::instance at objects of the
 * running test and clear them in their destructors, since these statics outlive a test. Hooks such
 * as Awake and Update are called by hand, which makes the order of calls part of each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rttr/registration>

#include "core/File.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "core/Serializer.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/combat/Interactable.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/Weapon.h"
#include "tests/engine/scene/SceneFixture.h"

namespace GameScriptTests
{
using OrvelEngine::GameObject;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;

// An enemy that records which handler ran.
class HandlerProbe : public AI_Base
{
public:
    explicit HandlerProbe(GameObject* owner) : AI_Base(owner) {}
    void OnDeathState() override { ran.push_back("death"); }
    void OnIdleState() override { ran.push_back("idle"); }
    void OnAttackState() override { ran.push_back("attack"); }
    void OnMoveState() override { ran.push_back("move"); }
    // The probe is never cloned in these tests, so null is enough here.
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }

    // Handler names in the order they ran. Tests compare the whole list, so an extra call fails as
    // surely as a missing one.
    std::vector<std::string> ran;
};

// An interactable that counts its uses.
class UseCounter : public Interactable
{
public:
    explicit UseCounter(GameObject* owner) : Interactable(owner) {}
    void Interact() override { ++uses; }
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }

    int uses = 0;
};
} // namespace GameScriptTests

// The pools are declared at global scope, which is why the namespace is closed above and reopened
// below, and why the class names are written in full.
OBJECT_POOL(GameScriptTests::HandlerProbe, 4);
OBJECT_POOL(GameScriptTests::UseCounter, 4);

namespace GameScriptTests
{
// The names a class registers itself, in registration order (the order files list them in).
std::vector<std::string> OwnPropertyNames(const char* typeName)
{
    // An unknown name gives an invalid type with no properties, so the result is an empty list and
    // not an error. Callers that expect an empty list must check separately that the type exists.
    const rttr::type type = rttr::type::get_by_name(typeName);
    std::vector<std::string> names;
    // RTTR also lists the properties inherited from base classes. Comparing the declaring type
    // drops those, so a derived class is judged only by what it adds itself.
    for (const rttr::property& p : type.get_properties())
        if (p.get_declaring_type() == type)
            names.push_back(p.get_name().to_string());
    return names;
}

class GameBaseClassesTest : public SceneTests::SceneFixture
{
};

TEST_F(GameBaseClassesTest, EachBaseRegistersItsFieldsInFileOrder)
{
    struct Case
    {
        const char* type;
        std::vector<std::string> names;
    };
    // The lists are compared as vectors, so order counts as well as content: swapping two
    // registrations fails the row even though no name is lost.
    const Case cases[] = {
        {"AI_Base", {"Speed", "Damage", "KnockbackCD", "StunDuration", "CoinPrefab", "PoofPrefab", "AreaClearName",
                     "CoinMinValue", "CoinMaxValue"}},
        {"Weapon", {"AmmoMax", "BulletPrefab", "HUDPortrait", "FireRate", "Damage", "DamageMax", "BulletSpeed"}},
        {"Bullet", {"BulletStatus", "Damage", "EnemyBullet", "CanHitPlayer", "FloatingText", "FloatingTextSpread",
                    "FloatingTextSpeed", "BulletImpact"}},
        {"Player", {"Tutorial", "DashDuration", "DashCooldown", "BraidBashCooldown", "KnockbackCooldown",
                    "AreaClearName", "DeathScreenName", "DashSpeed", "Health100Portrait", "Health75Portrait",
                    "Health50Portrait", "Health25Portrait", "DashAudio", "FootStepsAudio", "BraidBashAudio",
                    "PlayerSpeed", "BraidBashPrefab"}},
        {"Interactable", {}},
        {"Status", {}},
    };
    for (const Case& c : cases)
    {
        // Without this check, Interactable and Status would pass even when unregistered, because
        // an unknown type also yields an empty list. The type name is streamed out to show which
        // row failed.
        EXPECT_TRUE(rttr::type::get_by_name(c.type).is_valid()) << c.type;
        EXPECT_EQ(OwnPropertyNames(c.type), c.names) << c.type;
    }
}

TEST_F(GameBaseClassesTest, BulletStatusIsStoredAsAnEmptyObjectAndAnyObjectReadsBackAsNothing)
{
    GameObject* g = Root("G");
    Bullet* bullet = g->AddComponent<Bullet>();
    // Differs from the 7.5 read below, so the later check can only pass if the file's value really
    // arrived.
    bullet->Damage = 2.0f;
    const rapidjson::Value fields = Serializer::ToJson(*bullet);
    // Must stop the test on failure, because rapidjson does not allow indexing an object by a
    // member it lacks.
    ASSERT_TRUE(fields.HasMember("BulletStatus"));
    EXPECT_TRUE(fields["BulletStatus"].IsObject());
    EXPECT_EQ(fields["BulletStatus"].MemberCount(), 0u);

    rapidjson::Document file;
    // The status object holds set flags and an unknown member, and Damage comes after it. Reading
    // has to pass over the contents of the object and still reach the next field.
    file.Parse(R"({"BulletStatus": {"flags": [true, true], "anything": 1}, "Damage": 7.5})");
    ASSERT_FALSE(file.HasParseError());
    Serializer::FromJson(*bullet, file);
    EXPECT_EQ(bullet->Damage, 7.5f);
    for (bool flag : bullet->BulletStatus.flags)
        EXPECT_FALSE(flag);
}

TEST_F(GameBaseClassesTest, AwakeFillsTheStateTableAndRunStateDispatchesToTheOverrides)
{
    GameObject* g = Root("G");
    HandlerProbe* enemy = g->AddComponent<HandlerProbe>();
    enemy->KnockbackCD = 0.3f;
    enemy->StunDuration = 0.7f;
    // Set beforehand so that the false expected below shows Awake clearing it, not merely a
    // default.
    enemy->blinkActive = true;
    enemy->Awake();
    // The knockback and stun timers start at the durations set above, 0.3 and 0.7, while the
    // flinch timer starts at 0.5 with no setting made for it here.
    EXPECT_EQ(enemy->state, AI_Base::IdleState);
    EXPECT_EQ(enemy->flinchTimer, 0.5f);
    EXPECT_EQ(enemy->knockbackTimer, 0.3f);
    EXPECT_EQ(enemy->stunTimer, 0.7f);
    EXPECT_FALSE(enemy->blinkActive);
    EXPECT_EQ(enemy->stateTable.Count(), 4);

    // Plain numbers are used on purpose in place of the named states: they pin 0 to death, 1 to
    // idle, 2 to attack and 3 to move, so renumbering the states fails here.
    for (int state : {0, 1, 2, 3})
    {
        enemy->state = state;
        enemy->RunState();
    }
    EXPECT_EQ(enemy->ran, (std::vector<std::string>{"death", "idle", "attack", "move"}));
}

TEST_F(GameBaseClassesTest, AwakeKeepsEntriesAlreadyThereAndAMissingOrEmptyEntryRunsNothing)
{
    GameObject* g = Root("G");
    HandlerProbe* enemy = g->AddComponent<HandlerProbe>();
    // Has to come before Awake. State 2 would otherwise get the attack handler, so a recorded
    // "move" proves that Awake left the entry alone. The pointer names the base method, but
    // calling it still reaches the probe's override, as it is virtual.
    enemy->stateTable.Add(2, &AI_Base::OnMoveState);
    enemy->stateTable.Add(7, nullptr);
    enemy->Awake();
    // State 2 runs the handler put in above, 7 has an entry that is null, and 42 has no entry at
    // all. Only the first may leave a record.
    for (int state : {2, 7, 42})
    {
        enemy->state = state;
        enemy->RunState();
    }
    EXPECT_EQ(enemy->ran, (std::vector<std::string>{"move"}));
}

TEST_F(GameBaseClassesTest, AddAmmoRefillsByTheWholePartUpToTheCapacity)
{
    GameObject* g = Root("G");
    Weapon* weapon = g->AddComponent<Weapon>();
    struct Case
    {
        int ammoMax;
        int ammo;
        float fraction;
        int ammoAfter;
        // The full product of capacity and fraction, neither rounded nor capped. In the first row
        // 10 * 0.25 returns 2.5, although only one round still fits.
        float returned;
    };
    const Case cases[] = {
        {10, 9, 0.25f, 10, 2.5f}, // capped at AmmoMax
        {10, 3, 0.25f, 5, 2.5f},  // 2.5 refills 2
        {10, -4, 0.5f, 1, 5.0f},  // ammo below zero refills from there
        {10, 3, 0.0f, 3, 0.0f},
    };
    for (const Case& c : cases)
    {
        weapon->AmmoMax = c.ammoMax;
        weapon->Ammo = c.ammo;
        // Exact comparison is fine because the fractions 0.25 and 0.5, and their products with 10,
        // have exact float values.
        EXPECT_EQ(weapon->AddAmmo(c.fraction), c.returned) << c.ammo << " + " << c.fraction;
        EXPECT_EQ(weapon->Ammo, c.ammoAfter) << c.ammo << " + " << c.fraction;
    }
}

TEST_F(GameBaseClassesTest, ClonesCarryTheRegisteredSettings)
{
    GameObject* g = Root("G");
    GameObject* other = Root("Other");
    AI_Base* enemy = g->AddComponent<AI_Base>();
    enemy->Speed = 1.0f;
    enemy->Damage = 2.0f;
    enemy->KnockbackCD = 3.0f;
    enemy->StunDuration = 4.0f;
    enemy->AreaClearName = "area";
    enemy->CoinMinValue = 5;
    enemy->CoinMaxValue = 6;
    // Awake sets the state to idle and fills the timers, so the run-time values below are assigned
    // after it; set earlier, the move state would be lost.
    enemy->Awake();
    enemy->status.flags[Status::Stunned] = true;
    enemy->moveDirection = OrvelEngine::Vector2(0.0f, 1.0f);
    enemy->state = AI_Base::MoveState;
    enemy->stunTimer = 1.0f;
    stde::shared_ptr<OrvelEngine::Component> copy = enemy->Clone(*other);
    // Guards the dereference that follows. The static cast then relies on Clone returning the same
    // class as its source.
    ASSERT_NE(copy, nullptr);
    const AI_Base& e = static_cast<const AI_Base&>(*copy);
    // The copy belongs to the object passed to Clone, not to the one its source sits on.
    EXPECT_EQ(e.gameObject, other);
    EXPECT_EQ(e.Speed, 1.0f);
    EXPECT_EQ(e.Damage, 2.0f);
    EXPECT_EQ(e.KnockbackCD, 3.0f);
    EXPECT_EQ(e.StunDuration, 4.0f); // a spawned enemy is stunned like its prefab
    EXPECT_EQ(e.AreaClearName, "area");
    EXPECT_EQ(e.CoinMinValue, 5);
    EXPECT_EQ(e.CoinMaxValue, 6);
    // The state machine travels with the copy; the timers and what Start finds start over.
    EXPECT_TRUE(e.status.flags[Status::Stunned]);
    EXPECT_EQ(e.moveDirection.y, 1.0f);
    EXPECT_EQ(e.state, AI_Base::MoveState);
    // Awake is not called on the copy here, so these four entries came across with the clone.
    EXPECT_EQ(e.stateTable.Count(), 4u);
    EXPECT_EQ(e.stunTimer, 0.0f);

    Bullet* bullet = g->AddComponent<Bullet>();
    bullet->Damage = 3.0f;
    // DamageMax is not among the names Bullet registers, so a clone that copied registered
    // properties alone would lose it.
    bullet->DamageMax = 4.0f;
    bullet->EnemyBullet = true;
    bullet->CanHitPlayer = true;
    bullet->FloatingTextSpread = 5.0f;
    bullet->FloatingTextSpeed = 6.0f;
    // Run-time state that must not be inherited: a clone of a reflected bullet starts out
    // unreflected.
    bullet->Reflected = true;
    stde::shared_ptr<OrvelEngine::Component> bulletCopy = bullet->Clone(*other);
    ASSERT_NE(bulletCopy, nullptr);
    const Bullet& b = static_cast<const Bullet&>(*bulletCopy);
    EXPECT_EQ(b.Damage, 3.0f);
    EXPECT_EQ(b.DamageMax, 4.0f);
    EXPECT_TRUE(b.EnemyBullet);
    EXPECT_TRUE(b.CanHitPlayer);
    EXPECT_EQ(b.FloatingTextSpread, 5.0f);
    EXPECT_EQ(b.FloatingTextSpeed, 6.0f);
    EXPECT_FALSE(b.Reflected);

    Player* player = g->AddComponent<Player>();
    player->Tutorial = true;
    player->DashSpeed = 9.0f;
    player->DeathScreenName = "dead";
    player->MoveState = 2;
    stde::shared_ptr<OrvelEngine::Component> playerCopy = player->Clone(*other);
    ASSERT_NE(playerCopy, nullptr);
    const Player& p = static_cast<const Player&>(*playerCopy);
    EXPECT_TRUE(p.Tutorial);
    EXPECT_EQ(p.DashSpeed, 9.0f);
    EXPECT_EQ(p.DeathScreenName, "dead");
    EXPECT_EQ(p.MoveState, 2); // the movement state travels with the copy
}

class InteractableTest : public SceneTests::SceneFixture
{
protected:
    InteractableTest()
    {
        Input::Instantiate();
        playerObject = Root("Player");
        // Held here rather than by the object, so a test can end the script and keep the object.
        player = ObjectPool<Player>::Create(playerObject);
        // The static only observes the script; the fixture's pointer is what keeps it alive.
        // Resetting that pointer leaves the static without a live player.
        Player::instance = player->observer_from_this<Player>();
        counter = Root("Door")->AddComponent<UseCounter>();
    }

    ~InteractableTest() override
    {
        // This body runs before the fixture's own members are destroyed, so the statics are
        // cleared while the player script still exists.
        Player::instance = stde::observer_ptr<Player>();
        GameManager::instance = stde::observer_ptr<GameManager>();
        Input::Destroy();
    }

    // One frame of standing in the trigger: the frame's update, then a fixed step or more of contact.
    void Frame(GameObject& other, int fixedSteps = 1)
    {
        // Update runs before the contacts, and the new presses are cleared only after them.
        // Clearing any earlier would hide the press from the trigger handler.
        counter->Update();
        for (int i = 0; i < fixedSteps; ++i)
            counter->gameObject->onTriggerStay().Invoke(other);
        Input::instance->keysDown.Clear();
    }

    GameObject* playerObject;
    stde::shared_ptr<Player> player;
    UseCounter* counter;
};

TEST_F(InteractableTest, HoldingEActsOnceOnTheFrameTheKeyWentDown)
{
    Input::SetKeyState(KeyCode::E, true);
    // Three contacts fall within one frame while the key counts as newly pressed, yet only one use
    // may result.
    Frame(*playerObject, 3); // several fixed steps in the frame
    EXPECT_EQ(counter->uses, 1);
    Frame(*playerObject); // still held, not pressed again
    Frame(*playerObject);
    EXPECT_EQ(counter->uses, 1);

    // The key is still held, so it has to be released before setting it down counts as a new
    // press.
    Input::SetKeyState(KeyCode::E, false);
    Input::SetKeyState(KeyCode::E, true);
    Frame(*playerObject);
    EXPECT_EQ(counter->uses, 2);
}

TEST_F(InteractableTest, OnlyTheLivePlayerInAnUnpausedGameInteracts)
{
    GameObject* stranger = Root("Stranger");
    Input::SetKeyState(KeyCode::E, true);
    // The key is freshly pressed and the player is alive, so the object in contact is the only
    // reason for nothing to happen.
    Frame(*stranger);
    EXPECT_EQ(counter->uses, 0);

    GameManager* manager = Root("Manager")->AddComponent<GameManager>();
    GameManager::instance = manager->observer_from_this<GameManager>();
    manager->paused = true;
    Input::SetKeyState(KeyCode::E, true);
    Frame(*playerObject);
    EXPECT_EQ(counter->uses, 0);

    manager->paused = false;
    Input::SetKeyState(KeyCode::E, false);
    Input::SetKeyState(KeyCode::E, true);
    Frame(*playerObject);
    EXPECT_EQ(counter->uses, 1);

    // The player's script is gone while its object still stands in the trigger.
    player.reset();
    // A fresh press again, so the missing player script, and not the key, explains why the count
    // stays at 1.
    Input::SetKeyState(KeyCode::E, false);
    Input::SetKeyState(KeyCode::E, true);
    Frame(*playerObject);
    EXPECT_EQ(counter->uses, 1);
}

class BulletEndTest : public SceneTests::AssetSceneFixture
{
protected:
    BulletEndTest() : AssetSceneFixture(&CreateGameScript)
    {
        // The file has to exist before the load below, which names it without the folder and the
        // extension.
        File::WriteAllText("assets/bullettests/impact.prefab",
                                        R"({"name": "Impact", "activeSelf": true, "components": [{"name": "Transform"}]})");
        bulletObject = Root("Bullet");
        bulletObject->transform()->SetPosition(OrvelEngine::Vector2(3.0f, 4.0f));
        bullet = bulletObject->AddComponent<Bullet>();
        bullet->BulletImpact = OrvelEngine::Resources::Load<OrvelEngine::Prefab>("bullettests/impact");
        TakeLog();
    }

    ~BulletEndTest() override { GameManager::instance = stde::observer_ptr<GameManager>(); }

    GameObject* bulletObject;
    Bullet* bullet;
};

TEST_F(BulletEndTest, TheImpactAppearsUnderTheBulletsRootAtTheBulletsPosition)
{
    GameManager* manager = Root("Manager")->AddComponent<GameManager>();
    GameObject* bullets = Root("Bullets");
    // The root is moved off the origin to tell world from local placement: an impact placed at (3,
    // 4) relative to it would end up at x = 13 and not at 3.
    bullets->transform()->SetPosition(OrvelEngine::Vector2(10.0f, 0.0f));
    manager->bulletsRoot = bullets->transform();
    GameManager::instance = manager->observer_from_this<GameManager>();

    bullet->OnBulletEnd();
    OrvelEngine::Transform* impact = bullets->transform()->GetChild(0);
    ASSERT_NE(impact, nullptr);
    // Together with the check above, this shows that exactly one impact was made.
    EXPECT_EQ(bullets->transform()->GetChild(1), nullptr);
    EXPECT_EQ(impact->gameObject->name(), "Impact");
    EXPECT_EQ(impact->position().x, 3.0f);
    EXPECT_EQ(impact->position().y, 4.0f);
}

TEST_F(BulletEndTest, WithoutALiveManagerTheImpactGoesToTheTopLevelAndAnEmptyPrefabMakesNothing)
{
    {
        // Created from the pool and not attached, so this pointer is its only owner. The manager
        // ends with the block, while its object and the "Bullets" root stay in the scene.
        stde::shared_ptr<GameManager> gone = ObjectPool<GameManager>::Create(Root("Manager"));
        gone->bulletsRoot = Root("Bullets")->transform();
        GameManager::instance = gone->observer_from_this<GameManager>();
    }
    // Counted after the block so the objects made there are included. The impact is then the one
    // root added, found at the index equal to the old count.
    const int roots = static_cast<int>(scene().GetRootGameObjects().Count());
    bullet->OnBulletEnd();
    ASSERT_EQ(static_cast<int>(scene().GetRootGameObjects().Count()), roots + 1);
    GameObject* impact = scene().GetRootGameObjects()[roots];
    EXPECT_EQ(impact->name(), "Impact");
    EXPECT_EQ(impact->transform()->position().x, 3.0f);
    EXPECT_EQ(impact->transform()->position().y, 4.0f);

    // With no prefab to copy, a second end must leave the count where the first one put it.
    bullet->BulletImpact = stde::shared_ptr<OrvelEngine::Prefab>();
    bullet->OnBulletEnd();
    EXPECT_EQ(static_cast<int>(scene().GetRootGameObjects().Count()), roots + 1);
}
} // namespace GameScriptTests
