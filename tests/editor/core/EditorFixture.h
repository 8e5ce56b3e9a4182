#pragma once
#include <imgui.h>

#include "editor/core/EditorSystem.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/runtime/EngineFixture.h"

namespace EditorTests
{
using OrvelEditor::EditorSystem;
using OrvelEngine::GameObject;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::SceneManagement::SceneManager;

// A started engine over a headless 640 by 360 window (no OpenGL), with the editor on unless a test
// starts it otherwise. ImGui keeps no settings file.
class EditorFixture : public EngineFixture
{
protected:
    void StartEditor(bool editorMode = true)
    {
        Start({{"editorMode", editorMode ? "true" : "false"}});
        if (editorMode)
            ImGui::GetIO().IniFilename = nullptr;
    }

    static EditorSystem& editor() { return *EditorSystem::instance; }

    // Under the test runner's display, the next start opens a real window with OpenGL; false when
    // there is no display (the test then skips).
    static bool UseRealWindow()
    {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || display[0] == '\0')
            return false;
        Platform::Window::SetHeadless(false);
        return true;
    }

    // One whole frame of the game loop.
    static void Frame() { OrvelEngine::GameLoop::Frame(); }

    // Keys pressed for the next frame, in the raw set (as a press outside the game view gives).
    static void PressRaw(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode key : keys)
            Input::SetRawKeyState(key, true);
    }
    static void ReleaseRaw(std::initializer_list<KeyCode> keys)
    {
        for (KeyCode key : keys)
            Input::SetRawKeyState(key, false);
    }
    // A press and its release in the next frame.
    static void Chord(std::initializer_list<KeyCode> keys)
    {
        PressRaw(keys);
        Frame();
        ReleaseRaw(keys);
    }

    // A root of the active scene with a Transform.
    static GameObject* Root(const char* name)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        g->AddTransform();
        SceneManager::GetActiveScene()->AddRootGameObject(g);
        return g.get();
    }

    static std::vector<std::string> RootNames()
    {
        std::vector<std::string> names;
        for (GameObject* root : SceneManager::GetActiveScene()->GetRootGameObjects())
            names.push_back(root->name());
        return names;
    }
};
} // namespace EditorTests
