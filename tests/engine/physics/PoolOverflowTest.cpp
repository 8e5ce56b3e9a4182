#include <algorithm>
#include <vector>

#include "core/ObjectPool.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
using OrvelEngine::Transform;

class PoolOverflowTest : public PhysicsFixture
{
};

// A full Transform pool no longer drops objects: 500 more take ordinary memory, move with physics
// and give their memory back to the overflow list when the destroy pass releases them.
TEST_F(PoolOverflowTest, FiveHundredObjectsBeyondAFullTransformPoolLiveMoveAndAreDestroyed)
{
    std::vector<stde::shared_ptr<GameObject>> holders;
    while (ObjectPool<Transform>::FreeCount() > 0)
    {
        holders.push_back(stde::shared_ptr<GameObject>(new GameObject("holder", true)));
        ASSERT_NE(holders.back()->AddTransform(), nullptr);
    }
    TakeLog();
    const std::int64_t overflowFreeBefore = ObjectPool<Transform>::OverflowFreeCount();
    const std::int64_t overflowSlotsBefore = ObjectPool<Transform>::overflowSlots;

    std::vector<GameObject*> crowd;
    std::vector<stde::observer_ptr<GameObject>> watched;
    std::vector<std::int64_t> keys;
    for (int i = 0; i < 500; ++i)
    {
        GameObject* g = Root("crowd", Vector2(-1000.0f + 80.0f * (i % 25), -800.0f + 80.0f * (i / 25)));
        ASSERT_NE(g->transform(), nullptr) << i;
        EXPECT_EQ(ObjectPool<Transform>::SlotIndex(g->transform()), -1);
        keys.push_back(ObjectPool<Transform>::StableKey(g->transform()));
        EXPECT_GE(keys.back(), ObjectPool<Transform>::capacity);
        AddBody(g)->velocity = Vector2(10.0f, static_cast<float>(i % 7));
        crowd.push_back(g);
        watched.emplace_back(g->SharedFromThis());
    }
    // Every overflow slot is its own: no key is handed out twice.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
    // The warning comes once per class and run: here, unless an earlier test of this run overflowed.
    const String log = TakeLog();
    if (overflowSlotsBefore == 0)
        EXPECT_EQ(log, "WARNING__ : ObjectPool<Transform> overflowed: all 79 slots are in use; further objects come "
                       "from ordinary memory\n");
    else
        EXPECT_EQ(log, "");

    for (int step = 0; step < 5; ++step)
        Physics::Step(0.02f);
    for (int i = 0; i < 500; ++i)
    {
        const Vector2 start(-1000.0f + 80.0f * (i % 25), -800.0f + 80.0f * (i / 25));
        EXPECT_TRUE(Near(PositionOf(crowd[i]), start + Vector2(1.0f, 0.1f * static_cast<float>(i % 7)), 1e-3f)) << i;
    }

    for (GameObject* g : crowd)
        g->Destroy();
    OrvelEngine::FrameUpdater::DestroyPass();
    OrvelEngine::FrameUpdater::SyncScene();
    for (const stde::observer_ptr<GameObject>& w : watched)
        EXPECT_TRUE(w.expired());
    EXPECT_EQ(ObjectPool<Transform>::FreeCount(), 0);
    EXPECT_EQ(ObjectPool<Transform>::OverflowFreeCount(),
              overflowFreeBefore + (ObjectPool<Transform>::overflowSlots - overflowSlotsBefore));
    EXPECT_EQ(TakeLog(), "");
}
} // namespace PhysicsTests
