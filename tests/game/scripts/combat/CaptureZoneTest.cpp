#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Resources.h"
#include "game/scripts/combat/CaptureZone.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
class CaptureZoneTest : public ArenaFixture
{
protected:
    // The player starts 200 units right of the zone at the origin.
    CaptureZoneTest() : ArenaFixture(Vector2(200.0f, 0.0f))
    {
        // A two-second clip, so the animator's speed shows the pace the zone chose.
        File::WriteAllText("assets/combat/fill.anim", R"({"duration": 2, "loop": false, "bindings": []})");
        File::WriteAllText("assets/combat/zone.controller",
                           R"({"animatorClipInfos": [{"name": "Fill", "clip": "combat/fill"}]})");
        GameObject* zoneObject = TriggerBox("Zone", Vector2(0.0f, 0.0f), 60.0f, 60.0f);
        animator = zoneObject->AddComponent<OrvelEngine::Animator>();
        animator->SetController(OrvelEngine::Resources::Load<OrvelEngine::Animations::AnimatorController>("combat/zone"));
        animator->SetSpeed(1.0f);
        zone = zoneObject->AddComponent<CaptureZone>();
        zone->CaptureRate = 20.0f;
        zone->DecayRate = 10.0f;
        zone->AreaClearName = "Crypt";
        Load();
        Frame();
    }

    void Enter() { MovePlayer(Vector2(0.0f, 0.0f)); }
    void Leave() { MovePlayer(Vector2(200.0f, 0.0f)); }

    OrvelEngine::Animator* animator = nullptr;
    CaptureZone* zone = nullptr;
};

TEST_F(CaptureZoneTest, FiveSecondsInsideAtRateTwentyCaptureTheZoneAndEndTheLevel)
{
    EXPECT_EQ(player->AreaClearName, "Crypt");
    EXPECT_EQ(animator->GetSpeed(), 0.0f);

    Enter();
    Frame();
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 2.0f / 5.0f); // the clip spans the five seconds of a capture
    Run(4.9f);
    EXPECT_LT(zone->Progress, 100.0f);
    EXPECT_FALSE(manager->paused);
    Run(0.1f);
    EXPECT_NEAR(zone->Progress, 100.0f, 1e-3f);

    Run(0.04f);
    EXPECT_TRUE(zone->Captured);
    EXPECT_TRUE(manager->paused);
    EXPECT_EQ(manager->pauseCount, GameManager::LockedPauseCount);
    EXPECT_EQ(PendingScene(), CaptureZone::ScoreScene);
}

TEST_F(CaptureZoneTest, LeavingAtSixtyDrainsToZeroInSixSecondsAndStaysThere)
{
    Enter();
    Run(3.0f);
    EXPECT_NEAR(zone->Progress, 60.0f, 0.5f); // the entering step counts from the frame after contact
    manager->paused = true; // a pause holds the progress
    const float held = zone->Progress;
    Run(1.0f);
    EXPECT_EQ(zone->Progress, held);
    manager->paused = false;
    Leave();
    Frame();
    EXPECT_FLOAT_EQ(animator->GetSpeed(), 2.0f / -10.0f); // backwards at the decay pace
    const float left = zone->Progress;
    Run(left / 10.0f - 0.1f);
    EXPECT_GT(zone->Progress, 0.0f);
    Run(0.2f);
    EXPECT_EQ(zone->Progress, 0.0f);
    Run(1.0f);
    EXPECT_EQ(zone->Progress, 0.0f);
    EXPECT_FALSE(zone->Captured);
    EXPECT_EQ(PendingScene(), "");
}
} // namespace ArenaTests
