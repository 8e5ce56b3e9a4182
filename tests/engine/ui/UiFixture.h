#pragma once
#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Color.h"
#include "core/Debug.h"
#include "core/Json.h"
#include "core/Serializer.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HandlerInterfaces.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroupStack.h"
#include "engine/ui/RectTransform.h"
#include "platform/Gl.h"
#include "platform/Win32Window.h"

namespace UiTests
{
using OrvelEngine::Camera;
using OrvelEngine::CanvasGroupStack;
using OrvelEngine::Color;
using OrvelEngine::Component;
using OrvelEngine::GameObject;
using OrvelEngine::Matrix3x3;
using OrvelEngine::MatrixStack;
using OrvelEngine::Screen;
using OrvelEngine::Vector2;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

// What a Probe saw when the render walk reached it.
struct Seen
{
    std::string name;
    Matrix3x3 matrix; // the matrix stack's current matrix
    float alpha;      // the canvas group stack's alpha
    bool interactable;
    bool blocksRaycasts;
};

inline std::vector<Seen>& SeenLog()
{
    static std::vector<Seen> log;
    return log;
}

// A draw handler that records the matrix and the group state it is drawn under.
class Probe : public Component, public OrvelEngine::IDrawHandler
{
public:
    explicit Probe(GameObject* owner) : Component(owner) {}
    void OnDraw() override
    {
        const CanvasGroupStack& s = *CanvasGroupStack::instance;
        SeenLog().push_back(Seen{gameObject->name(), MatrixStack::GetCurrent(), s.alpha, s.interactable, s.blocksRaycasts});
    }
    stde::shared_ptr<Component> Clone(GameObject&) override { return stde::shared_ptr<Component>(); }
};

// The world a user interface draws in: the log, an active scene named "ui", the frame updater, the
// matrix and canvas group stacks, time and a 64 by 64 screen (aspect 1); no editor, no camera yet.
class UiFixture : public ::testing::Test
{
protected:
    UiFixture()
    {
        OrvelEngine::Debug::Instantiate();
        SceneManager::Instantiate();
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("ui"));
        OrvelEngine::FrameUpdater::Instantiate();
        MatrixStack::Instantiate();
        CanvasGroupStack::Instantiate();
        OrvelEngine::Time::Instantiate();
        Screen::Instantiate();
        SetScreen(64, 64);
        OrvelEngine::EditorState::Reset();
        Camera::ResetMain();
        SeenLog().clear();
    }

    ~UiFixture() override
    {
        Camera::ResetMain();
        OrvelEngine::EditorState::Reset();
        SceneManager::Destroy();
        context.Destroy();
        window.reset();
        Screen::Destroy();
        OrvelEngine::Time::Destroy();
        CanvasGroupStack::Destroy();
        MatrixStack::Destroy();
        OrvelEngine::FrameUpdater::Destroy();
        OrvelEngine::Debug::Destroy();
        SeenLog().clear();
    }

    static void SetScreen(int width, int height)
    {
        Screen::instance->size = OrvelEngine::Vector2Int(width, height);
        Screen::instance->sizeF = Vector2(float(width), float(height));
    }

    static Scene& scene() { return *SceneManager::GetActiveScene(); }

    static GameObject* Root(const char* name, bool active = true)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, active));
        g->AddTransform();
        scene().AddRootGameObject(g);
        return g.get();
    }

    static GameObject* Child(GameObject* parent, const char* name, bool active = true)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, active));
        g->AddTransform();
        g->transform()->SetParent(parent->transform(), false);
        return g.get();
    }

    // A root "Main Camera" at position with the given orthographic size.
    static Camera* AddCamera(float size, Vector2 position = Vector2(0.0f, 0.0f))
    {
        GameObject* g = Root("Main Camera");
        g->transform()->SetLocalPosition(position);
        Camera* camera = g->AddComponent<Camera>();
        camera->SetOrthographicSize(size);
        return camera;
    }

    // The lists synchronised, then the render pass; what the probes saw, emptied.
    static std::vector<Seen> Render()
    {
        SeenLog().clear();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::FrameUpdater::RenderPass();
        std::vector<Seen> seen = SeenLog();
        SeenLog().clear();
        return seen;
    }

    static String TakeLog()
    {
        String text = OrvelEngine::Debug::instance->logText;
        OrvelEngine::Debug::instance->logText.clear();
        return text;
    }

    // Reads the reflected fields of a component from JSON text, as a scene file does.
    static void ReadFields(Component& c, const char* json)
    {
        const rapidjson::Document document = JsonParse(String(json));
        Serializer::FromJson(c, document);
    }

    // A real window with a current context and its 64 by 64 default framebuffer; false without a
    // display.
    bool OpenContext()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0')
            return false;
        window = Platform::Window::Create("Kelvorn Movra", 64, 64, &IgnoreMessages);
        if (window == nullptr || context.Create(*window) != Platform::GlContext::Result::Created)
            return false;
        return glewInit() == GLEW_OK;
    }

    // Clears colour, depth and stencil to zero.
    static void ClearFrame()
    {
        glViewport(0, 0, 64, 64);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }

    // The red channel of one pixel of the back buffer, 0 to 255; (0, 0) is the bottom-left pixel. The
    // batched meshes go out first, as before any read of the pixels.
    static int RedAt(int x, int y)
    {
        OrvelEngine::Draw::Flush();
        std::array<unsigned char, 4> rgba{};
        glReadBuffer(GL_BACK);
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba[0];
    }

private:
    static Platform::LRESULT IgnoreMessages(Platform::HWND, Platform::UINT, Platform::WPARAM, Platform::LPARAM)
    {
        return 0;
    }

    std::unique_ptr<Platform::Window> window;
    Platform::GlContext context;
};

// UiFixture with a current OpenGL context; skipped without a display.
class GlUiFixture : public UiFixture
{
protected:
    void SetUp() override
    {
        if (!OpenContext())
            GTEST_SKIP() << "no X display with an OpenGL context";
    }
};

// Equal within 1e-5.
inline bool Near(const Vector2& a, const Vector2& b)
{
    return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f;
}
} // namespace UiTests
