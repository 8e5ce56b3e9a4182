/*
 * Checks the two scripts that move the view: a shake that offsets the camera around its local
 * origin, and a rig that follows the player. The shake tests start shakes, step frames and watch
 * the remaining time, the strength and the camera's offset. The rig tests build the rig through
 * Rig, move the player or the mouse and compare the rig's position after single frames of 0.1 s.
 * Positions carry over from one step to the next, so the order of the steps matters.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Screen.h"
#include "engine/scene/Transform.h"
#include "game/scripts/combat/CameraShake.h"
#include "game/scripts/combat/FollowPlayer.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace ArenaTests
{
class CameraShakeTest : public ArenaFixture
{
protected:
    CameraShakeTest()
    {
        shake = cameraObject->AddComponent<CameraShake>();
        Load();
        Frame();
    }

    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakesKeepTheLongerAndStrongerThenSettleAtTheOriginOnce)
{
    EXPECT_TRUE(shake->Settled);
    shake->Shake(0.1f, 20.0f);
    // Time and strength are kept apart: the longer 0.5 s comes from this call, the stronger 20
    // from the one before.
    shake->Shake(0.5f, 5.0f);
    EXPECT_FLOAT_EQ(shake->Remaining, 0.5f);
    EXPECT_FLOAT_EQ(shake->Strength, 20.0f);
    EXPECT_FALSE(shake->Settled);

    bool moved = false;
    for (int i = 0; i < 25; ++i) // 0.5 s
    {
        Frame();
        const Vector2 at = cameraObject->transform()->localPosition();
        moved = moved || at.x != 0.0f;
        EXPECT_FLOAT_EQ(at.x, at.y); // the offset lies on the diagonal
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(shake->Remaining, 0.0f, 1e-5f);

    // The time has run out, but going back to the origin and clearing the strength is given two
    // more frames.
    Frame();
    Frame();
    EXPECT_TRUE(shake->Settled);
    EXPECT_EQ(shake->Strength, 0.0f);
    EXPECT_EQ(cameraObject->transform()->localPosition().x, 0.0f);
    EXPECT_EQ(cameraObject->transform()->localPosition().y, 0.0f);

    // Settled means left alone: a rig may move the camera without the shake pulling it back.
    cameraObject->transform()->SetLocalPosition(Vector2(3.0f, 4.0f));
    Frame();
    EXPECT_EQ(cameraObject->transform()->localPosition().x, 3.0f);
}

TEST_F(CameraShakeTest, TheMainCameraShakeIsFoundByNameAndMissingOnesAreSkipped)
{
    EXPECT_EQ(CameraShake::OnMainCamera().get(), shake);
    // The lookup goes by the object's name, so renaming the camera hides a shake that is still
    // alive.
    cameraObject->name() = "Other Camera";
    const stde::observer_ptr<CameraShake> none = CameraShake::OnMainCamera();
    EXPECT_TRUE(none.expired());
    CameraShake::ShakeIfAlive(none, 1.0f, 1.0f); // nothing to shake, nothing happens
    EXPECT_EQ(shake->Remaining, 0.0f);
}

class FollowPlayerTest : public ArenaFixture
{
protected:
    FollowPlayerTest()
    {
        // The screen is a static instance: it is made here and destroyed with the fixture, so it
        // does not leak into other tests.
        OrvelEngine::Screen::Instantiate();
        OrvelEngine::Screen::instance->size = OrvelEngine::Vector2Int(200, 200); // one world unit per pixel
    }
    ~FollowPlayerTest() override { OrvelEngine::Screen::Destroy(); }

    // Must run before RigAt, which uses the rig unchecked. The frame of zero length lets the rig
    // start without moving it.
    Game::FollowPlayer* Rig(bool bounded)
    {
        rig = Root("Rig");
        auto* follow = rig->AddComponent<Game::FollowPlayer>();
        follow->halfBound = Vector2(100.0f, 50.0f);
        follow->boundArea = bounded;
        follow->unitsFront = 30.0f;
        Load();
        Frame(0.0f);
        return follow;
    }

    Vector2 RigAt() const { return rig->transform()->position(); }

    GameObject* rig = nullptr;
};

TEST_F(FollowPlayerTest, TheBoundedRigStaysUntilThePlayerLeavesTheBoundThenEasesAfterIt)
{
    Rig(true);
    struct Case
    {
        Vector2 player;
        Vector2 rigAfter; // after one frame of 0.1 s: t = 0.2 of the way to the clamped goal
    };
    // The rows run in order and the rig keeps its place between them. The goal brings the player
    // back to the edge of the bound: 150 - 100 = 50, and 0.2 of that is 10. In the last row 160 -
    // 50 = 110 gives 22, while x stays at 10.
    const Case cases[] = {
        {Vector2(99.0f, 0.0f), Vector2(0.0f, 0.0f)},
        {Vector2(0.0f, -49.0f), Vector2(0.0f, 0.0f)},
        {Vector2(150.0f, 0.0f), Vector2(10.0f, 0.0f)},   // goal (50, 0)
        {Vector2(10.0f, 160.0f), Vector2(10.0f, 22.0f)}, // from (10, 0): goal (10, 110)
    };
    for (const Case& c : cases)
    {
        MovePlayer(c.player);
        Frame(0.1f);
        EXPECT_NEAR(RigAt().x, c.rigAfter.x, 1e-4f) << c.player.ToString();
        EXPECT_NEAR(RigAt().y, c.rigAfter.y, 1e-4f) << c.player.ToString();
    }
}

TEST_F(FollowPlayerTest, TheUnboundedRigLeadsThePlayerTowardsTheMouseAndAPauseHoldsIt)
{
    Game::FollowPlayer* follow = Rig(false);
    follow->lerpSpeed = 100.0f; // t = 1: straight to the goal
    // With the camera at y = 40, a mouse at pixel height 0 is level with the player, so the lead
    // is purely horizontal.
    cameraObject->transform()->SetPosition(Vector2(0.0f, 40.0f));
    MovePlayer(Vector2(20.0f, 40.0f));
    OrvelEngine::Input::SetMousePosition(Vector2(-20.0f, 0.0f)); // world (-20, 40): straight left of the player
    Frame(0.1f);
    EXPECT_NEAR(RigAt().x, 20.0f - 30.0f, 1.0f); // normalised is within a few per cent of unit length
    EXPECT_NEAR(RigAt().y, 40.0f, 1e-4f);

    manager->paused = true;
    // Without the pause the rig would jump to about 500 - 30 = 470.
    MovePlayer(Vector2(500.0f, 40.0f));
    Frame(0.1f);
    EXPECT_NEAR(RigAt().x, -10.0f, 1.0f);
}
} // namespace ArenaTests
