#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "editor/windows/SceneView.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Win32.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "platform/Win32MessagePump.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEngine::EditorState;

// The editor opened on a copy of the shipped first level, run from a working folder that holds a
// copy of assets/ and of the editor's icons, as the program runs from the repository root. The mouse
// reaches the program as window messages, so the window layer decides what the game view gets, as it
// does for a user.
class LevelEditorFixture : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        namespace fs = std::filesystem;
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        const fs::path source(KM_SOURCE_DIR);
        const fs::path work(static_cast<const std::string&>(folder));
        fs::copy(source / "assets", work / "assets", fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        fs::create_directories(work / "editor");
        fs::copy(source / "editor" / "textures", work / "editor" / "textures", fs::copy_options::recursive);
        ASSERT_EQ(chdir(folder.c_str()), 0);
        HierarchyFixture::SetUp();
        for (int i = 0; i < 20 && EditorState::imageWidth == 0; ++i)
            Frame();
        ASSERT_GT(EditorState::imageWidth, 0) << "the Scene view never showed its picture";
        ASSERT_NE(Find("World"), nullptr) << "level1 is not the edited scene";
    }
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    std::map<std::string, std::string> Settings() override
    {
        return {{"editorMode", "true"},           {"windowWidth", "1280"}, {"windowHeight", "720"},
                {"initialScene", "\"scenes/level1\""}, {"resourcesFolder", "\"assets\""}};
    }

    // The entity at a "/"-separated path of names from a root of the edited scene; null when none.
    static GameObject* Find(const std::string& path)
    {
        OrvelEngine::SceneManagement::Scene* scene = SceneManager::GetActiveScene();
        if (scene == nullptr)
            return nullptr;
        GameObject* found = nullptr;
        size_t start = 0;
        while (start <= path.size())
        {
            const size_t end = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, end - start);
            GameObject* next = nullptr;
            if (found == nullptr)
            {
                for (GameObject* root : scene->GetRootGameObjects())
                    if (root->name() == name)
                        next = root;
            }
            else
                for (const stde::shared_ptr<GameObject>& child : found->children)
                    if (child->name() == name)
                        next = child.get();
            if (next == nullptr)
                return nullptr;
            found = next;
            start = end + 1;
        }
        return found;
    }

    static Vector2 WorldPosition(GameObject* entity) { return entity->transform()->position(); }

    // The client pixel at which the Scene view shows a world point while editing.
    static ImVec2 ClientPointOf(const Vector2& world)
    {
        OrvelEngine::EditorCamera& camera = editor().sceneCamera;
        const Vector2 view = camera.InverseTransformPoint(world);
        const float width = static_cast<float>(OrvelEngine::Screen::GetWidth());
        const float height = static_cast<float>(OrvelEngine::Screen::GetHeight());
        const float unitsPerPixel = camera.orthographicSize * 2.0f / height;
        const float sx = width / 2.0f + view.x / unitsPerPixel;
        const float sy = height / 2.0f - view.y / unitsPerPixel;
        const float originX = EditorState::imageAreaOrigin.x + (EditorState::imageAreaWidth - EditorState::imageWidth) / 2;
        const float originY = EditorState::imageAreaOrigin.y + (EditorState::imageAreaHeight - EditorState::imageHeight) / 2;
        return ImVec2(originX + sx / width * static_cast<float>(EditorState::imageWidth),
                      originY + sy / height * static_cast<float>(EditorState::imageHeight));
    }

    // One window message, as the platform layer delivers it; the next frame pumps it.
    static void Post(Platform::UINT message, Platform::WPARAM wParam, const ImVec2& point)
    {
        Platform::PostMessage(OrvelEngine::Plugins::Win32::GetHWND(), message, wParam,
                              Platform::MakeLParam(static_cast<int>(point.x), static_cast<int>(point.y)));
    }
    static void MouseTo(const ImVec2& point)
    {
        Post(Platform::WM_MOUSEMOVE, 0, point);
        Frame();
    }
    static void MouseClick(const ImVec2& point)
    {
        MouseTo(point);
        Post(Platform::WM_LBUTTONDOWN, 0, point);
        Frame();
        Post(Platform::WM_LBUTTONUP, 0, point);
        Frame();
    }
    // Press at from, move in steps to to, release there.
    static void MouseDrag(const ImVec2& from, const ImVec2& to, int steps = 4)
    {
        MouseTo(from);
        Post(Platform::WM_LBUTTONDOWN, 0, from);
        Frame();
        for (int i = 1; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            MouseTo(ImVec2(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t));
        }
        Post(Platform::WM_LBUTTONUP, 0, to);
        Frame();
    }
    static void Wheel(const ImVec2& point, int notches)
    {
        MouseTo(point);
        Platform::PostMessage(OrvelEngine::Plugins::Win32::GetHWND(), Platform::WM_MOUSEWHEEL,
                              Platform::MakeWParam(0, notches * Platform::WHEEL_DELTA),
                              Platform::MakeLParam(static_cast<int>(point.x), static_cast<int>(point.y)));
        Frame();
    }
    static void SceneClick(GameObject* entity) { MouseClick(ClientPointOf(WorldPosition(entity))); }

    static std::vector<std::string> History()
    {
        std::vector<std::string> lines;
        for (const auto& command : Undo::instance->undoList)
            lines.push_back(command->ToString());
        return lines;
    }

    char previous[4096];
};
} // namespace EditorTests
