#include "editor/windows/PrefabView.h"

#include <imgui.h>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/Hierarchy.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/RectTransform.h"
#include "platform/Gl.h"

namespace OrvelEditor::Windows
{
using OrvelEngine::GameObject;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;

namespace
{
const char* const namingPopup = "Name your prefab!";
}

PrefabView::PrefabView(const String& title, const bool& open)
    : Window(title, open), pictureTexture(0), framebuffer(0), depthStencil(0)
{
}

PrefabView::~PrefabView()
{
    // The editor goes at the program's end, and the prefab under edit with it.
    prefab.reset();
    savePath.clear();
    focused = false;
    creating = false;
    if (pictureTexture != 0 && Platform::GlContext::Exists())
        glDeleteTextures(1, &pictureTexture);
}

bool PrefabView::IsFocused()
{
    return focused;
}

void PrefabView::WritePrefab(GameObject& entity, const String& path)
{
    File::WriteAllText(path, OrvelEngine::PrefabFileText(entity));
}

bool PrefabView::Open(const String& path)
{
    String text;
    if (!File::TryReadAllText(path, text))
        return false;
    stde::shared_ptr<GameObject> read;
    try
    {
        read = OrvelEngine::ReadGameObject(JsonParse(text));
    }
    catch (...)
    {
        OrvelEngine::Debug::LogError("Prefab: " + path + " is not valid JSON");
        return false;
    }
    if (read == nullptr)
        return false;
    prefab = read;
    savePath = path;
    return true;
}

bool PrefabView::NamingPopup(char (&buffer)[129], const String& folder, bool& finished)
{
    finished = false;
    ImGui::SetNextWindowSize(ImVec2(280, 100), ImGuiCond_Once);
    ImGui::OpenPopup(namingPopup);
    if (!ImGui::BeginPopupModal(namingPopup))
        return false;
    ImGui::TextUnformatted("Prefab Name (Max 128 Characters)");
    ImGui::Separator();
    // The name is typed at once, without a click into the field first.
    if (ImGui::IsWindowAppearing())
        ImGui::SetKeyboardFocusHere();
    ImGui::InputText("Prefab Name", buffer, sizeof buffer);
    if (Input::GetRawKeyDown(KeyCode::Return))
    {
        // The new prefab is one inactive entity of the typed name, with nothing on it.
        stde::shared_ptr<GameObject> created(new GameObject(String(buffer), false));
        if (created != nullptr)
            WritePrefab(*created, folder + buffer + ".prefab");
        buffer[0] = '\0';
        finished = true;
    }
    else if (ImGui::Button("Cancel") || Input::GetRawKeyDown(KeyCode::Escape))
        finished = true;
    if (finished)
        ImGui::CloseCurrentPopup();
    ImGui::EndPopup();
    return true;
}

bool PrefabView::CreatePrefabPopup(const String& folder)
{
    bool finished = false;
    NamingPopup(projectNameBuffer, folder, finished);
    return finished;
}

void PrefabView::Draw()
{
    focused = false;
    if (BeginDock(title.c_str(), &open, 0))
    {
        focused = ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows);
        if (ImGui::BeginPopupContextWindow("Prefab Options"))
        {
            ImGui::MenuItem("Prefab Options", nullptr, false, false);
            ImGui::Separator();
            if (ImGui::Button("Create Prefab") || creating)
            {
                bool finished = false;
                creating = NamingPopup(nameBuffer, "assets/prefabs/", finished) && !finished;
            }
            if (ImGui::Button("Save Prefab") && !savePath.empty() && prefab != nullptr)
                WritePrefab(*prefab, savePath);
            ImGui::EndPopup();
        }
        if (focused && prefab != nullptr && EditorSystem::instance != nullptr &&
            EditorSystem::instance->windows.hierarchy != nullptr)
            EditorSystem::instance->windows.hierarchy->SetRoot(stde::observer_ptr<GameObject>(prefab));
        DrawPicture();
    }
    EndDock();
}

void PrefabView::DrawPicture()
{
    if (!Platform::GlContext::Exists())
        return;
    glDeleteTextures(1, &pictureTexture);
    pictureTexture = 0;
    // Only a RectTransform has a size; without one (or with an empty one) there is nothing to draw into.
    const OrvelEngine::UI::RectTransform* rect =
        prefab != nullptr ? dynamic_cast<const OrvelEngine::UI::RectTransform*>(prefab->transform()) : nullptr;
    const int w = rect != nullptr ? static_cast<int>(rect->GetWidth()) : 0;
    const int h = rect != nullptr ? static_cast<int>(rect->GetHeight()) : 0;
    if (w <= 0 || h <= 0)
        return;

    OrvelEngine::Draw::Flush(); // what was drawn before goes to the window
    glViewport(0, 0, w, h);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glGenTextures(1, &pictureTexture);
    glBindTexture(GL_TEXTURE_2D, pictureTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, w, h, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pictureTexture, 0);
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    OrvelEngine::EditorCamera* camera = EditorSystem::GetPrefabCamera();
    if (camera != nullptr)
        camera->PushView();
    prefab->Render();
    if (camera != nullptr)
        camera->PopView();
    OrvelEngine::Draw::Flush(); // the prefab's meshes go to its picture

    glDeleteRenderbuffers(1, &depthStencil);
    glDeleteFramebuffers(1, &framebuffer);
    depthStencil = 0;
    framebuffer = 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, OrvelEngine::Screen::GetWidth(), OrvelEngine::Screen::GetHeight());

    const ImVec2 at = ImGui::GetWindowPos();
    // The picture's rows run bottom-up, so v is flipped to show it upright.
    ImGui::GetWindowDrawList()->AddImage(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(pictureTexture)), at,
                                         ImVec2(at.x + static_cast<float>(w), at.y + static_cast<float>(h)),
                                         ImVec2(0, 1), ImVec2(1, 0), IM_COL32(255, 255, 255, 255));
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::PrefabView, 1);
