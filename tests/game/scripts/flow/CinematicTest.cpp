#include <cmath>

#include <gtest/gtest.h>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Input.h"
#include "engine/scene/Transform.h"
#include "game/scripts/combat/FollowPlayer.h"
#include "game/scripts/flow/Cinematic.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
using OrvelEngine::KeyCode;

// A camera (size 100, at the origin) with its follow rig and a cinematic to the marker "Dummy" at
// (100, 0), with a letterbox whose animator knows the layers "Show" and "Hide", a hidden "After" for
// the end and the player at (-50, 20). Frames last 0.25 s, so the phase clocks add up exactly.
class CinematicTest : public ArenaFixture
{
protected:
    CinematicTest() : ArenaFixture(Vector2(-50.0f, 20.0f))
    {
        controller = stde::shared_ptr<OrvelEngine::Animations::AnimatorController>(
            new OrvelEngine::Animations::AnimatorController("assets/none.controller"));
        for (const char* name : {"Show", "Hide"})
        {
            OrvelEngine::Animations::AnimatorClipInfo layer;
            layer.name = name;
            layer.clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip("assets/none.anim"));
            layer.clip->duration = 0.5f;
            controller->animatorClipInfos.Add(layer);
        }
        letterboxAnimator = Root("Letterbox")->AddComponent<OrvelEngine::Animator>();
        letterboxAnimator->SetController(controller);
        Root("Dummy")->transform()->SetPosition(Vector2(100.0f, 0.0f));
        after = Root("After", false);
        follow = cameraObject->AddComponent<Game::FollowPlayer>();
        cinematic = cameraObject->AddComponent<Cinematic>();
        cinematic->targetDummy = "Dummy";
        cinematic->letterbox = "Letterbox";
        cinematic->setActiveOnDestroy = "After";
        cinematic->startTime = 0.5f;
        cinematic->goingTime = 2.0f;
        cinematic->thereTime = 1.0f;
        cinematic->returnTime = 1.0f;
        cinematic->endTime = 0.5f;
        cinematic->orthoSizeScale = 2.0f;
        cinematic->canSkip = true;
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
            Frame(0.25f);
    }

    float Size() const { return cameraObject->GetComponent<OrvelEngine::Camera>()->orthographicSize(); }
    Vector2 At() const { return cameraObject->transform()->position(); }
    String Bars() const { return letterboxAnimator->GetCurrentLayerName(); }

    // What every end leaves: the pause gone, the zoom back, the manager's keys resting, "After" shown,
    // the rig following again and the cinematic gone.
    void ExpectEnded()
    {
        EXPECT_FALSE(GameManager::IsPaused());
        EXPECT_EQ(manager->pauseCount, 0);
        EXPECT_FLOAT_EQ(Size(), 100.0f);
        EXPECT_FLOAT_EQ(manager->initialInputDisableDuration, 0.5f);
        EXPECT_TRUE(after->activeSelf());
        EXPECT_TRUE(follow->enabled);
        Frame(0.25f);
        EXPECT_EQ(cameraObject->GetComponent<Cinematic>(), nullptr);
    }

    stde::shared_ptr<OrvelEngine::Animations::AnimatorController> controller;
    OrvelEngine::Animator* letterboxAnimator = nullptr;
    GameObject* after = nullptr;
    Game::FollowPlayer* follow = nullptr;
    Cinematic* cinematic = nullptr;
};

TEST_F(CinematicTest, FliesToTheMarkerHoldsAndComesBackToThePlayer)
{
    Load();
    Frames(1);
    EXPECT_TRUE(GameManager::IsPaused());
    EXPECT_FALSE(follow->enabled);
    EXPECT_EQ(Bars(), "Show");
    EXPECT_TRUE(GameObject::Find("Dummy") == nullptr || GameObject::Find("Dummy")->destroyed);
    Frames(2); // 0.75 s > startTime: the flight begins
    EXPECT_EQ(cinematic->phase, 1);

    Frames(4); // 1 s of the 2 s flight: the position eases out, the zoom is linear
    EXPECT_NEAR(At().x, 100.0f * std::pow(0.5f, 0.8f), 1e-3f);
    EXPECT_NEAR(Size(), 150.0f, 1e-3f);
    Frames(4);
    EXPECT_FLOAT_EQ(At().x, 100.0f);
    EXPECT_FLOAT_EQ(Size(), 200.0f);
    EXPECT_EQ(cinematic->phase, 1);

    Frames(1 + 5); // arrival, then the hold of 1 s is over: the flight back to the player
    EXPECT_EQ(cinematic->phase, 3);
    player->transform()->SetPosition(Vector2(500.0f, 500.0f)); // the return aims where the player was
    Frames(5);
    EXPECT_EQ(cinematic->phase, 4);
    EXPECT_FLOAT_EQ(At().x, -50.0f);
    EXPECT_FLOAT_EQ(At().y, 20.0f);
    EXPECT_FLOAT_EQ(Size(), 100.0f);
    EXPECT_EQ(Bars(), "Hide");
    EXPECT_TRUE(GameManager::IsPaused());

    Frames(2);
    EXPECT_TRUE(GameManager::IsPaused()); // 0.5 s is not past endTime yet
    Frames(1);
    ExpectEnded();
}

struct EarlyEnd
{
    const char* what;
    float startTime, thereTime;
    int framesBeforeEscape; // -1: no Escape
    int framesToEnd;        // frames after which it has ended, without Escape
    const char* bars;       // the letterbox layer at the end ("Show" is where it starts)
};

class CinematicEarlyEndTest : public CinematicTest, public ::testing::WithParamInterface<EarlyEnd>
{
};

TEST_P(CinematicEarlyEndTest, EndsWithEverythingHandedBack)
{
    const EarlyEnd& c = GetParam();
    cinematic->startTime = c.startTime;
    cinematic->thereTime = c.thereTime;
    Load();
    if (c.framesBeforeEscape >= 0)
    {
        Frames(c.framesBeforeEscape);
        EXPECT_TRUE(GameManager::IsPaused());
        Press(KeyCode::Escape);
    }
    else
    {
        Frames(c.framesToEnd - 1);
        EXPECT_NE(cameraObject->GetComponent<Cinematic>(), nullptr);
    }
    Frame(0.25f);
    EXPECT_EQ(Bars(), c.bars);
    if (c.thereTime < 0.0f)
    {
        EXPECT_FLOAT_EQ(At().x, 100.0f); // left where the flight ended
    }
    ExpectEnded();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CinematicEarlyEndTest,
    ::testing::Values(EarlyEnd{"NegativeStartEndsInItsStart", -1.0f, 1.0f, -1, 1, "Show"},
                      EarlyEnd{"NegativeHoldEndsOnArrival", 0.5f, -1.0f, -1, 12, "Show"},
                      EarlyEnd{"EscapeSkipsMidFlight", 0.5f, 1.0f, 5, 0, "Hide"}),
    [](const ::testing::TestParamInfo<EarlyEnd>& info) { return std::string(info.param.what); });

TEST_F(CinematicTest, EscapeWithoutCanSkipIsIgnored)
{
    cinematic->canSkip = false;
    Load();
    Frames(5);
    Press(KeyCode::Escape);
    Frame(0.25f);
    EXPECT_EQ(cameraObject->GetComponent<Cinematic>(), cinematic);
    EXPECT_EQ(cinematic->phase, 1);
    EXPECT_TRUE(GameManager::IsPaused());
}

TEST_F(CinematicTest, WithoutAMarkerItLogsAndFliesToTheOrigin)
{
    cinematic->targetDummy = "Nowhere";
    cameraObject->transform()->SetPosition(Vector2(40.0f, 40.0f));
    Load();
    TakeLog();
    Frames(11);
    EXPECT_NE(TakeLog().find("LOG______ : Cinematic cannot find target dummy\n"), String::npos);
    EXPECT_FLOAT_EQ(At().x, 0.0f);
    EXPECT_FLOAT_EQ(At().y, 0.0f);
}

// Creation by name gives the zoom and the skip; a prefab instance (a clone) keeps every stored setting.
TEST_F(CinematicTest, ReadAndClonedItKeepsItsSettings)
{
    const auto defaults = WritePrefab("cinematic/defaults", R"({"name": "Cam", "activeSelf": true,
        "components": [{"name": "Transform"}, {"name": "Cinematic", "fields": {"startTime": 1}}]})");
    const auto full = WritePrefab("cinematic/full", R"({"name": "Cam", "activeSelf": true,
        "components": [{"name": "Transform"}, {"name": "Cinematic", "fields": {
            "targetDummy": "T", "letterbox": "L", "startTime": 1, "goingTime": 2, "thereTime": 3,
            "returnTime": 4, "endTime": 5, "setActiveOnDestroy": "S", "cinematicId": "ending",
            "orthoSizeScale": 0.5, "canSkip": false}}]})");
    const Cinematic* a = OrvelEngine::Prefab::Instantiate(defaults, nullptr, Vector2(), false)->GetComponent<Cinematic>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->orthoSizeScale, 1.8f);
    EXPECT_TRUE(a->canSkip);
    EXPECT_EQ(a->cinematicId, "undefined");
    EXPECT_FLOAT_EQ(a->startTime, 1.0f);
    EXPECT_FLOAT_EQ(cinematic->orthoSizeScale, 2.0f); // in code: the constructor's values, set above

    const Cinematic* b = OrvelEngine::Prefab::Instantiate(full, nullptr, Vector2(), false)->GetComponent<Cinematic>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->targetDummy, "T");
    EXPECT_EQ(b->letterbox, "L");
    EXPECT_EQ(b->setActiveOnDestroy, "S");
    EXPECT_EQ(b->cinematicId, "ending");
    const float times[] = {b->startTime, b->goingTime, b->thereTime, b->returnTime, b->endTime};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(times[i], static_cast<float>(i + 1));
    EXPECT_FLOAT_EQ(b->orthoSizeScale, 0.5f);
    EXPECT_FALSE(b->canSkip);
}

} // namespace ArenaTests
