/*
 * Checks the storage side of game scripts: how large each pool is, how slots are handed out and
 * reused, what happens once a pool is full, and which names the script factory accepts. Scripts
 * are made on a root object through ObjectPool, Clone or CreateGameScript, and a slot is
 * identified by asking the pool for the index of an object's address. The slot tests depend on
 * release order, and the capacity and exhaustion tests expect no earlier object still to occupy a
 * slot.
 */
#include <cstdint>

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/Weapon.h"
#include "tests/engine/scene/SceneFixture.h"

namespace GameScriptTests
{
using OrvelEngine::GameObject;

class GameScriptPoolsTest : public SceneTests::SceneFixture
{
};

template <class T>
std::int64_t SlotOf(const stde::shared_ptr<T>& object)
{
    // The raw pointer leaves the reference count alone, so asking for a slot never delays its
    // release.
    return ObjectPool<T>::SlotIndex(object.get());
}

TEST_F(GameScriptPoolsTest, EachBaseHasAPoolOfItsCapacity)
{
    struct Case
    {
        const char* name;
        std::int64_t capacity;
        std::int64_t expected;
    };
    const Case cases[] = {
        {"AI_Base", ObjectPool<AI_Base>::capacity, 256},  {"Weapon", ObjectPool<Weapon>::capacity, 79},
        {"Bullet", ObjectPool<Bullet>::capacity, 1455},   {"Player", ObjectPool<Player>::capacity, 79},
        {"GameManager", ObjectPool<GameManager>::capacity, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.capacity, c.expected) << c.name;
    // Equals the capacity only while no Bullet is alive, so one held over from an earlier test in
    // the same process would fail here.
    EXPECT_EQ(ObjectPool<Bullet>::FreeCount(), 1455);
    EXPECT_EQ(GameScriptPools::Lucida_Right_Arm, 2);
    EXPECT_EQ(GameScriptPools::Barrel, 4095);
}

TEST_F(GameScriptPoolsTest, SlotsComeBackLastInFirstOut)
{
    GameObject* g = Root("G");
    stde::shared_ptr<Bullet> a = ObjectPool<Bullet>::Create(g);
    stde::shared_ptr<Bullet> b = ObjectPool<Bullet>::Create(g);
    const std::int64_t slotA = SlotOf(a);
    const std::int64_t slotB = SlotOf(b);
    ASSERT_NE(slotA, slotB);

    // Both go back before anything new is made. b is released last, so its slot is on top: first
    // receives slotB and second receives slotA.
    a.reset();
    b.reset();
    stde::shared_ptr<Bullet> first = ObjectPool<Bullet>::Create(g);
    stde::shared_ptr<Bullet> second = ObjectPool<Bullet>::Create(g);
    EXPECT_EQ(SlotOf(first), slotB);
    EXPECT_EQ(SlotOf(second), slotA);
}

TEST_F(GameScriptPoolsTest, AReusedSlotStartsFromTheDefaultsAndTheOldObjectStaysGone)
{
    GameObject* g = Root("G");
    stde::shared_ptr<AI_Base> old = ObjectPool<AI_Base>::Create(g);
    // Each value differs from the default expected below, such as 3 against 0 for Speed and
    // transparent black against white, so anything left over in the slot shows up.
    old->Speed = 3.0f;
    old->state = 2;
    old->status.flags[Status::Stunned] = true;
    old->normalColor = OrvelEngine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    old->AreaClearName = "cleared";
    old->Awake();
    const std::int64_t slot = SlotOf(old);
    // Observes without owning, so the reset below still destroys the object.
    const stde::observer_ptr<AI_Base> watcher = old->observer_from_this<AI_Base>();
    old.reset();

    stde::shared_ptr<AI_Base> fresh = ObjectPool<AI_Base>::Create(g);
    // Without the same slot, the checks below would say nothing about reuse. The watcher must be
    // expired even though a live AI_Base now sits in that slot.
    ASSERT_EQ(SlotOf(fresh), slot);
    EXPECT_TRUE(watcher.expired());
    EXPECT_EQ(fresh->Speed, 0.0f);
    EXPECT_EQ(fresh->state, 0);
    EXPECT_FALSE(fresh->status.flags[Status::Stunned]);
    EXPECT_EQ(fresh->stateTable.Count(), 0);
    EXPECT_EQ(fresh->AreaClearName, "");
    EXPECT_EQ(fresh->player, nullptr);
    EXPECT_EQ(fresh->flinchTimer, 0.0f);
    const OrvelEngine::Color white = fresh->normalColor;
    EXPECT_EQ(white.r, 1.0f);
    EXPECT_EQ(white.g, 1.0f);
    EXPECT_EQ(white.b, 1.0f);
    EXPECT_EQ(white.a, 1.0f);
}

TEST_F(GameScriptPoolsTest, AFullPoolStillServesTheNextScriptBeyondItsSlots)
{
    GameObject* g = Root("G");
    std::vector<stde::shared_ptr<GameManager>> managers;
    // The vector keeps every manager alive. If they were dropped, their slots would return and the
    // loop would never end.
    while (ObjectPool<GameManager>::FreeCount() > 0)
        managers.push_back(ObjectPool<GameManager>::Create(g));
    EXPECT_EQ(managers.size(), 4u);
    // With all four slots taken, the clone is a fifth object; index -1 marks it as living outside
    // the pool.
    const stde::shared_ptr<OrvelEngine::Component> beyond = managers[0]->Clone(*g);
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(ObjectPool<GameManager>::SlotIndex(beyond.get()), -1);
}

TEST_F(GameScriptPoolsTest, TheFactoryCreatesTheInstantiableBasesByName)
{
    GameObject* g = Root("G");
    struct Case
    {
        const char* name;
        bool created;
    };
    const Case cases[] = {
        {"AI_Base", true}, {"Weapon", true}, {"Bullet", true}, {"Player", true},
        {"Interactable", false}, // abstract: not a component name
        {"bullet", false},       // names compare case-sensitively
    };
    for (const Case& c : cases)
    {
        OrvelEngine::Component* created = CreateGameScript(c.name, *g);
        EXPECT_EQ(created != nullptr, c.created) << c.name;
        // Rows expected to fail yield null, so the type name is read only from a component that
        // exists.
        if (created != nullptr)
        {
            EXPECT_EQ(System::Reflection::GetTypeName(created->get_type()), c.name);
        }
    }
}
} // namespace GameScriptTests
