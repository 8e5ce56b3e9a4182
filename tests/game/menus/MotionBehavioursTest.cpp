/*
 * Checks the behaviours whose effect depends on frames, time or the cursor: cursor followers,
 * rotation, timed destruction, persistence and delayed activation. Each test builds its roots,
 * calls Load and steps whole frames of a chosen length, so the expected values can be worked out
 * by hand. The fixture creates Input and Screen for every test, while only a test that turns
 * pixels into world units calls Camera. Teardown runs against that setup: camera hook, scene,
 * screen, then input.
 */
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "game/menus/CursorParallax.h"
#include "game/menus/DestroyAfter.h"
#include "game/menus/DontDestroyOnLoad.h"
#include "game/menus/FollowCursor.h"
#include "game/menus/RotatingEntity.h"
#include "game/menus/SetActiveAfterSeconds.h"
#include "tests/game/menus/MenuFixture.h"

namespace MenuTests
{
namespace
{
// Kept outside the fixture because the hook set in Camera is a lambda without captures, which
// cannot reach a member.
OrvelEngine::Camera* mainCamera = nullptr;
}

class MotionBehavioursTest : public MenuFixture
{
protected:
    MotionBehavioursTest()
    {
        OrvelEngine::Input::Instantiate();
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(100, 100);
        OrvelEngine::Screen::instance->sizeF = Vector2(100.0f, 100.0f);
    }
    ~MotionBehavioursTest() override
    {
        // The hook and the pointer are cleared first, as the camera they lead to is destroyed with
        // the scene.
        OrvelEngine::Input::mainCamera = nullptr;
        mainCamera = nullptr;
        SceneManager::Destroy(); // before the screen the camera reads
        OrvelEngine::Screen::Destroy();
        OrvelEngine::Input::Destroy();
    }

    // A camera of orthographic size 5 over a 100 pixel high screen: 0.1 world units per pixel.
    void Camera()
    {
        mainCamera = Root("Main Camera")->AddComponent<OrvelEngine::Camera>();
        // The size is half the visible height, so 10 world units cover the 100 pixels.
        mainCamera->SetOrthographicSize(5.0f);
        OrvelEngine::Input::mainCamera = []() { return mainCamera; };
    }

    using SceneManager = OrvelEngine::SceneManagement::SceneManager;
};

TEST_F(MotionBehavioursTest, CursorFollowersTakeTheMousePositionInWorldUnitsTimesTheirScale)
{
    Camera();
    OrvelEngine::Input::instance->mousePosition = Vector2(30.0f, -20.0f);
    GameObject* cursor = Root("Cursor");
    cursor->AddComponent<Game::FollowCursor>();
    struct Case
    {
        float scale;
        Vector2 expected;
    };
    // The mouse at (30, -20) pixels is (3, -2) in world units. Scale 0.5 halves that to (1.5, -1),
    // and scale 0 puts the layer at the origin.
    const Case cases[] = {{1.0f, Vector2(3.0f, -2.0f)}, {0.5f, Vector2(1.5f, -1.0f)}, {0.0f, Vector2(0.0f, 0.0f)}};
    std::vector<GameObject*> layers;
    for (const Case& c : cases)
    {
        GameObject* layer = Root("Layer");
        // No row expects (7, 7), so a layer that added the cursor to its old position, or did not
        // move, would fail.
        layer->transform()->SetLocalPosition(Vector2(7.0f, 7.0f));
        layer->AddComponent<CursorParallax>()->scale = c.scale;
        layers.push_back(layer);
    }
    Load();
    Step();
    ExpectAt(cursor, Vector2(3.0f, -2.0f));
    for (std::size_t i = 0; i < layers.size(); ++i)
        ExpectAt(layers[i], cases[i].expected);
}

TEST_F(MotionBehavioursTest, RotationFollowsScaledTime)
{
    GameObject* wheel = Root("Wheel");
    wheel->AddComponent<Game::RotatingEntity>()->speed = 90.0f;
    Load();
    Step(0.5f);
    // 90 degrees per second for 0.5 s gives 45. With the time scale at 0 the next frame adds
    // nothing.
    EXPECT_FLOAT_EQ(wheel->transform()->localRotation(), 45.0f);
    SetTimeScale(0.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(wheel->transform()->localRotation(), 45.0f);
}

TEST_F(MotionBehavioursTest, DestroyAfterWaitsUntilMoreThanItsDurationHasPassed)
{
    GameObject* spark = Root("Spark");
    spark->AddComponent<Game::DestroyAfter>()->duration = 2.0f;
    Load();
    // Halves add up exactly in floating point, so four frames make precisely 2 and test the limit
    // itself; the fifth makes 2.5.
    for (int i = 0; i < 4; ++i)
        Step(0.5f);
    EXPECT_FALSE(spark->destroyed); // exactly 2 s
    Step(0.5f);
    EXPECT_TRUE(spark->destroyed);
}

TEST_F(MotionBehavioursTest, DontDestroyOnLoadCarriesOnlyRoots)
{
    GameObject* root = Root("Keeper");
    root->AddComponent<Game::DontDestroyOnLoad>();
    GameObject* child = Child(Root("Parent"), "Inner");
    child->AddComponent<Game::DontDestroyOnLoad>();
    Load();
    Step();
    EXPECT_TRUE(root->persistent);
    EXPECT_FALSE(child->persistent);
    EXPECT_EQ(TakeLog(), "WARNING__ : Non-root GameObjects cannot be persistent.\n");
}

TEST_F(MotionBehavioursTest, SetActiveAfterSecondsFiresOnceByItsClock)
{
    struct Case
    {
        float seconds;
        bool unscaledTime;
        float timeScale;
        bool fires; // within three frames of 0.5 s
    };
    // The time passed must exceed seconds. After three frames it is 1.5, which fires for 1 but not
    // for 1.5. At time scale 0 scaled time stays 0, which does not exceed 0, while the unscaled
    // clock still reaches 1.5.
    const Case cases[] = {
        {0.0f, false, 1.0f, true},  {1.0f, false, 1.0f, true}, {1.5f, false, 1.0f, false},
        {0.0f, false, 0.0f, false}, {1.0f, true, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        // An earlier row may have left the scale at 0.
        SetTimeScale(1.0f);
        GameObject* door = Root("Door", false);
        GameObject* timer = Root("Timer");
        auto* t = timer->AddComponent<SetActiveAfterSeconds>();
        t->target = "Door";
        t->seconds = c.seconds;
        t->unscaledTime = c.unscaledTime;
        Load();
        SetTimeScale(c.timeScale);
        for (int i = 0; i < 3; ++i)
            Step(0.5f);
        EXPECT_EQ(door->activeSelf(), c.fires) << c.seconds << " " << c.unscaledTime << " " << c.timeScale;
        // The door is found by name, so one left over could be taken for the next row's.
        door->Destroy();
        timer->Destroy();
        Step();
    }
}

TEST_F(MotionBehavioursTest, SetActiveAfterSecondsDoesNotLookAgainForAMissingTarget)
{
    auto* t = Root("Timer")->AddComponent<SetActiveAfterSeconds>();
    t->target = "Door";
    t->setIsActive = true;
    t->seconds = 0.2f;
    Load();
    // 0.5 s is past the 0.2 s limit, so the timer fires now, while no door exists. The door made
    // afterwards must stay hidden.
    Step(0.5f);
    GameObject* door = Root("Door", false);
    Step(0.5f);
    EXPECT_FALSE(door->activeSelf());
}
} // namespace MenuTests
