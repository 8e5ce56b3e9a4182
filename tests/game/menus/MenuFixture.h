#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/Time.h"
#include "tests/engine/scene/FrameFixture.h"
#include "tests/game/GameFrame.h"

namespace MenuTests
{
using OrvelEngine::GameObject;
using OrvelEngine::Vector2;

// The frame fixture with real and scaled time: a loaded scene and whole frames of passes.
class MenuFixture : public SceneTests::FrameFixture
{
protected:
    // One frame of unscaled length realDelta at the current time scale; nothing is drawn, since the
    // menus' images need no window here.
    static void Step(float realDelta = 0.1f)
    {
        GameFrame::Run(realDelta);
    }

    static void SetTimeScale(float scale) { OrvelEngine::Time::instance->timeScale = scale; }

    static void ExpectAt(GameObject* g, Vector2 expected)
    {
        const Vector2 at = g->transform()->position();
        EXPECT_FLOAT_EQ(at.x, expected.x);
        EXPECT_FLOAT_EQ(at.y, expected.y);
    }
};
} // namespace MenuTests
