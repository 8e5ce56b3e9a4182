/*
 * Drives an object along a three-marker curve in scripted frames and checks where it stands, on
 * real time, on scaled time and in a loop. A test calls Mover first, since it fills the shared
 * pointer that At dereferences. Mover only loads the scene; the zero-length frame after it lets
 * the curve start without using up any of its time.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/scripts/flow/CurveInterpolate.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
// An object at (30, 30) whose markers "Start" (0, 0), "Middle" (50, 100) and "End" (100, 0) are its
// children: the curve's halfway point is (50, 50).
class CurveInterpolateTest : public ArenaFixture
{
protected:
    CurveInterpolate* Mover(float easeIn, float middle, float easeOut, bool loop, bool unscaled)
    {
        mover = Root("Mover");
        mover->transform()->SetPosition(Vector2(30.0f, 30.0f));
        const struct
        {
            const char* name;
            Vector2 at;
        } markers[] = {{"Start", Vector2(0.0f, 0.0f)}, {"Middle", Vector2(50.0f, 100.0f)}, {"End", Vector2(100.0f, 0.0f)}};
        for (const auto& m : markers)
        {
            GameObject* marker = Root(m.name);
            // The marker is placed after it is parented, so it ends at its listed point whatever
            // the parenting did. As children, the markers travel with the object, yet the tests
            // expect the curve to stay where it was at the start.
            marker->transform()->SetParent(mover->transform(), false);
            marker->transform()->SetPosition(m.at);
        }
        CurveInterpolate* curve = mover->AddComponent<CurveInterpolate>();
        curve->EaseInSpeedFactor = easeIn;
        curve->SpeedFactor = middle;
        curve->EaseOutSpeedFactor = easeOut;
        curve->EaseInPointEnd = 0.2f;
        curve->EaseOutPoint = 0.8f;
        curve->Loop = loop;
        curve->UnscaledTime = unscaled;
        Load();
        return curve;
    }

    Vector2 At() const { return mover->transform()->position(); }

    GameObject* mover = nullptr;
};

TEST_F(CurveInterpolateTest, MovesThroughTheMiddleMarkerOnUnscaledTimeAndStopsAtTheEnd)
{
    CurveInterpolate* curve = Mover(1.0f, 1.0f, 1.0f, false, true);
    Time::SetTimeScale(0.0f);
    Frame(0.0f);
    EXPECT_FLOAT_EQ(curve->TotalTime, 1.0f);
    EXPECT_FLOAT_EQ(At().x, 0.0f); // moved to the start marker
    EXPECT_FLOAT_EQ(At().y, 0.0f);
    Frame(0.25f);
    // 0.25 is past EaseInPointEnd, 0.2, so the middle stage has begun. At 1.0 the run is past
    // EaseOutPoint, 0.8, hence stage 2 below.
    EXPECT_EQ(curve->Stage, 1);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(At().x, 50.0f);
    EXPECT_FLOAT_EQ(At().y, 50.0f);
    Frame(0.25f);
    Frame(0.25f);
    EXPECT_EQ(curve->Stage, 2);
    for (int i = 0; i < 3; ++i)
    {
        Frame(0.25f);
        EXPECT_FLOAT_EQ(At().x, 100.0f);
        EXPECT_FLOAT_EQ(At().y, 0.0f);
    }
}

TEST_F(CurveInterpolateTest, OnScaledTimeAPausedGameHoldsIt)
{
    Mover(1.0f, 1.0f, 1.0f, false, false);
    Time::SetTimeScale(0.0f);
    Frame(0.0f);
    Frame(0.25f);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    Time::SetTimeScale(1.0f);
    // One frame may jump across the ease-in boundary at 0.2: with all speeds 1, half a second
    // still gives exactly half the curve.
    Frame(0.5f);
    EXPECT_FLOAT_EQ(At().x, 50.0f);
}

// Slow ends: 0.4 + 0.6 + 0.4 = 1.4 s a run, so the object rests at the end before starting again.
TEST_F(CurveInterpolateTest, ALoopRestsAtTheEndUntilItsTimeThenStartsAgain)
{
    CurveInterpolate* curve = Mover(0.5f, 1.0f, 0.5f, true, false);
    Frame(0.0f);
    // Each end covers 0.2 of the curve at speed 0.5, which takes 0.4 s.
    EXPECT_FLOAT_EQ(curve->TotalTime, 1.4f);
    int frames = 0;
    // Both loops share one counter. 200 frames are 4 s, so a curve that never restarts fails the
    // test instead of hanging it.
    while (curve->Progress < 1.0f && frames < 200)
    {
        Frame(0.02f);
        ++frames;
    }
    EXPECT_FLOAT_EQ(At().x, 100.0f);
    Frame(0.02f);
    EXPECT_FLOAT_EQ(At().x, 100.0f);
    EXPECT_LT(curve->Progress, curve->TotalTime);
    while (curve->Progress > 0.0f && frames < 200)
    {
        Frame(0.02f);
        ++frames;
    }
    EXPECT_LT(frames, 200);
    EXPECT_EQ(curve->Stage, 0);
    EXPECT_FLOAT_EQ(curve->CurrentSpeed, 0.5f);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    EXPECT_FLOAT_EQ(At().y, 0.0f);
}
} // namespace ArenaTests
