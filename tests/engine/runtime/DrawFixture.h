#pragma once
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "platform/Gl.h"
#include "platform/Win32Window.h"
#include "tests/TestSupport.h"
#include "tests/engine/SceneSupport.h"

namespace DrawTests
{
using OrvelEngine::Camera;
using OrvelEngine::Color;
using OrvelEngine::EditorState;
using OrvelEngine::GameObject;
using OrvelEngine::Matrix3x3;
using OrvelEngine::MatrixStack;
using OrvelEngine::Screen;
using OrvelEngine::Vector2;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

// One draw as the primitives sent it: a glBegin/glEnd batch or a glDrawArrays of the client arrays.
// The mode, then each vertex with the texture coordinate in force when it was sent (for arrays, the
// colour of each vertex too), and the texture bound while texturing was on (0 when it was off).
struct Batch
{
    GLenum mode;
    std::vector<Vector2> vertices;
    std::vector<Vector2> texCoords;
    std::vector<Color> colours; // glDrawArrays only
    GLuint texture = 0;
};

// The draws sent while recording is on, and the texture bindings and enable or disable calls made. The
// recorder sits between the engine and OpenGL (DrawTest defines glBegin, glEnd, glVertex2f,
// glTexCoord2f, the array pointers, glDrawArrays, glBindTexture, glEnable and glDisable, which pass
// every call on), so what is recorded is also drawn.
struct GlRecorder
{
    static bool recording;
    static std::vector<Batch> batches;
    static int bindings;       // glBindTexture calls
    static int capabilityCalls; // glEnable and glDisable calls

    static void Start()
    {
        batches.clear();
        bindings = 0;
        capabilityCalls = 0;
        recording = true;
    }
    static std::vector<Batch> Stop()
    {
        recording = false;
        return batches;
    }
};

// What drawing needs around it: the log, an active scene named "draw", the matrix stack and a
// 1280 by 720 screen, no editor and no main camera yet. OpenContext adds a real OpenGL context.
class DrawFixture : public ::testing::Test
{
protected:
    DrawFixture()
    {
        OrvelEngine::Debug::Instantiate();
        SceneManager::Instantiate();
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("draw"));
        MatrixStack::Instantiate();
        Screen::Instantiate();
        SetScreen(1280, 720);
        EditorState::Reset();
        Camera::ResetMain();
    }

    ~DrawFixture() override
    {
        GlRecorder::Stop();
        Camera::ResetMain();
        EditorState::Reset();
        SceneManager::Destroy();
        glWindow.Close();
        Screen::Destroy();
        MatrixStack::Destroy();
        OrvelEngine::Debug::Destroy();
    }

    static void SetScreen(int width, int height)
    {
        Screen::instance->size = OrvelEngine::Vector2Int(width, height);
        Screen::instance->sizeF = Vector2(float(width), float(height));
    }

    static Scene& scene() { return *SceneManager::GetActiveScene(); }

    // A root of the active scene with a Transform.
    static GameObject* Root(const char* name, bool active = true) { return SceneSupport::AddRoot(name, active); }

    static GameObject* Child(GameObject* parent, const char* name, bool active = true)
    {
        return SceneSupport::AddChild(parent, name, active);
    }

    static Camera* AddCamera(GameObject* g, float size)
    {
        Camera* camera = g->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }

    // The log so far, emptied.
    static String TakeLog() { return TestSupport::TakeLog(); }

    // A real window and current context (the test runner provides an X display); false without one.
    // The viewport is the default framebuffer's 64 by 64 pixels.
    bool OpenContext() { return glWindow.Open(); }

    void CloseContext() { glWindow.Close(); }

private:
    TestSupport::GlWindow glWindow;
};

// DrawFixture with a current OpenGL context; skipped without a display.
class GlDrawFixture : public DrawFixture
{
protected:
    void SetUp() override
    {
        if (!OpenContext())
            GTEST_SKIP() << "no X display with an OpenGL context";
    }
};

// Element-wise within 1e-5 of each other, printing both lists on failure.
inline ::testing::AssertionResult NearPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected)
{
    bool same = actual.size() == expected.size();
    for (size_t i = 0; same && i < actual.size(); ++i)
        same = std::abs(actual[i].x - expected[i].x) < 1e-5f && std::abs(actual[i].y - expected[i].y) < 1e-5f;
    if (same)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "got";
    for (const Vector2& p : actual)
        failure << " " << p.ToString();
    failure << "; expected";
    for (const Vector2& p : expected)
        failure << " " << p.ToString();
    return failure;
}
} // namespace DrawTests
