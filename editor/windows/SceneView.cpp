#include "editor/windows/SceneView.h"

#include <imgui.h>
#include <imgui_internal.h>

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/Hierarchy.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/SceneRenderTarget.h"
#include "engine/runtime/Screen.h"

namespace OrvelEditor::Windows
{
SceneView::SceneView(const String& title, const bool& open) : Window(title, open)
{
}

SceneView::ImageSize SceneView::FitImage(int screenWidth, int screenHeight, int viewWidth, int viewHeight)
{
    if (screenWidth <= 0 || screenHeight <= 0)
        return ImageSize{viewWidth, viewHeight};
    const float W = static_cast<float>(screenWidth);
    const float H = static_cast<float>(screenHeight);
    ImageSize image{0, 0};
    if (viewWidth < viewHeight)
    {
        image.width = viewWidth;
        image.height = static_cast<int>(H / W * static_cast<float>(viewWidth));
    }
    else
    {
        image.height = viewHeight;
        image.width = static_cast<int>(W / H * static_cast<float>(viewHeight));
    }
    if (image.width > viewWidth)
    {
        image.width = viewWidth;
        image.height = static_cast<int>(H / W * static_cast<float>(viewWidth));
    }
    return image;
}

void SceneView::Draw()
{
    using OrvelEngine::EditorState;
    using OrvelEngine::Screen;
    sceneTexture = OrvelEngine::SceneRenderTarget::Get().colourTexture;
    const int screenWidth = Screen::GetWidth();
    const int screenHeight = Screen::GetHeight();
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(screenWidth / 2), static_cast<float>(screenHeight / 2)),
                             ImGuiCond_Once);
    ImGui::SetNextWindowPos(ImVec2(0.0f, 50.0f), ImGuiCond_Once, ImVec2(0.0f, 0.0f));
    if (BeginDock(title.c_str(), &open, 0))
    {
        // Back from the prefab editor, by a click into the view or onto its tab: the hierarchy lists
        // the scene again.
        const bool cameIntoSight = shownFrame != ImGui::GetFrameCount() - 1;
        shownWindow = ImGui::GetCurrentWindow();
        shownFrame = ImGui::GetFrameCount();
        if ((cameIntoSight || ImGui::IsWindowFocused(ImGuiFocusedFlags_ChildWindows)) &&
            EditorSystem::instance != nullptr && EditorSystem::instance->windows.hierarchy != nullptr)
            EditorSystem::instance->windows.hierarchy->SetRoot(stde::observer_ptr<OrvelEngine::GameObject>());
        const ImVec2 position = ImGui::GetWindowPos();
        const ImVec2 size = ImGui::GetWindowSize();
        const int w = static_cast<int>(size.x);
        const int h = static_cast<int>(size.y);
        EditorState::imageAreaOrigin = OrvelEngine::Vector2(position.x, position.y);
        EditorState::imageAreaWidth = w;
        EditorState::imageAreaHeight = h;
        const ImageSize image = FitImage(screenWidth, screenHeight, w, h);
        EditorState::imageWidth = image.width;
        EditorState::imageHeight = image.height;

        const ImVec2 corner(position.x + static_cast<float>((w - image.width) / 2),
                            position.y + static_cast<float>((h - image.height) / 2));
        const ImVec2 farCorner(corner.x + static_cast<float>(image.width), corner.y + static_cast<float>(image.height));
        // The target's rows run bottom-up, so v is flipped to show it upright. Until a target of some
        // size exists (the first frame), there is no picture: texture 0 would show as a white sheet.
        const OrvelEngine::SceneTargetSize& made = OrvelEngine::SceneRenderTarget::Get().size;
        if (sceneTexture != 0 && made.width > 0 && made.height > 0)
        {
            const ImTextureID texture = reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(sceneTexture));
            ImGui::GetWindowDrawList()->AddImage(texture, corner, farCorner, ImVec2(0, 1), ImVec2(1, 0),
                                                 IM_COL32(255, 255, 255, 255));
        }
    }
    EndDock();
}
bool SceneView::ShowsGameViewAt(const OrvelEngine::Vector2& clientPoint)
{
    const ImGuiContext* context = ImGui::GetCurrentContext();
    if (context == nullptr || shownWindow == nullptr || shownFrame != context->FrameCount)
        return false;
    // A click outside an open menu or popup only closes it.
    if (context->OpenPopupStack.Size > 0)
        return false;
    // The windows as ImGui last drew them, the topmost last (children after their parents).
    const ImVec2 point(clientPoint.x, clientPoint.y);
    for (int i = context->Windows.Size - 1; i >= 0; --i)
    {
        const ImGuiWindow* window = context->Windows[i];
        if (!window->Active || window->Hidden || (window->Flags & ImGuiWindowFlags_NoMouseInputs) != 0)
            continue;
        if (window->OuterRectClipped.Contains(point))
            return window == shownWindow;
    }
    return false;
}

} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::SceneView, 1);
