/*
 * Turns a range of frame numbers, a rate and a loop flag into an animation clip. Draw edits these
 * values, writes them as JSON when Save is pressed, and then runs the preview, which steps an
 * AnimatedImage on the object selected in the hierarchy. The preview reads the same members as the
 * export, so edits show without saving. frameTime, the seconds per frame, is derived from fps and
 * has to change with it.
 */
#include "editor/windows/SpriteAnimationEditor.h"

#include <imgui.h>

#include <algorithm>
#include <cstdlib>

#include "core/File.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/Hierarchy.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/AnimatedImage.h"

namespace OrvelEditor::Windows
{
SpriteAnimationEditor::SpriteAnimationEditor(const String& title, const bool& open) : Window(title, open)
{
}

rapidjson::Document SpriteAnimationEditor::ToJson() const
{
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    // Counts steps, not frames, so the loop runs to count inclusive. From 3 to 6 there are 3 steps
    // and the keys 3, 4, 5, 6; from 6 to 3 the direction is -1 and the keys are 6, 5, 4, 3. Equal
    // ends give one key at time 0.
    const int count = std::abs(endFrame - startFrame);
    const int direction = startFrame <= endFrame ? 1 : -1;
    rapidjson::Value keyframes(rapidjson::kArrayType);
    for (int i = 0; i <= count; ++i)
    {
        rapidjson::Value key(rapidjson::kObjectType);
        // Multiplying instead of summing keeps rounding errors from building up along the clip.
        key.AddMember("time", static_cast<double>(static_cast<float>(i) * frameTime), allocator);
        key.AddMember("value", startFrame + direction * i, allocator);
        key.AddMember("curve", "discrete", allocator);
        keyframes.PushBack(key, allocator);
    }
    rapidjson::Value binding(rapidjson::kObjectType);
    binding.AddMember("component", "AnimatedImage", allocator);
    binding.AddMember("field", "frame", allocator);
    binding.AddMember("propertyType", "int", allocator);
    // RapidJSON moves the value and leaves keyframes null, so each inner value has to be complete
    // before it is added.
    binding.AddMember("keyframes", keyframes, allocator);
    rapidjson::Value bindings(rapidjson::kArrayType);
    bindings.PushBack(binding, allocator);
    document.AddMember("loop", loop, allocator);
    // Equals the time of the last key: 3 steps at 10 frames per second give 0.3.
    document.AddMember("duration", static_cast<double>(static_cast<float>(count) * frameTime), allocator);
    document.AddMember("bindings", bindings, allocator);
    return document;
}

void SpriteAnimationEditor::DrawPreview()
{
    EditorSystem* system = EditorSystem::instance;
    if (system == nullptr || system->windows.hierarchy == nullptr)
        return;
    OrvelEngine::GameObject* target = system->windows.hierarchy->selection.get();
    if (target == nullptr)
        return;
    OrvelEngine::UI::AnimatedImage* image = nullptr;
    // The first match wins. Every failed cast sets image back to null, so it is null after the
    // loop if nothing matched.
    for (const stde::shared_ptr<OrvelEngine::Component>& component : target->components)
        if ((image = dynamic_cast<OrvelEngine::UI::AnimatedImage*>(component.get())) != nullptr)
            break;
    if (image == nullptr)
        return;

    ImGui::Separator();
    ImGui::TextDisabled("Test");
    if (playing)
    {
        if (ImGui::Button("Stop"))
            playing = false;
    }
    else if (ImGui::Button("Play"))
    {
        playing = true;
        elapsed = 0.0f;
        currentFrame = startFrame;
    }
    if (!playing || endFrame == startFrame)
        return;
    ImGui::Text("Frame %d", currentFrame);
    elapsed += OrvelEngine::Time::GetDeltaTime();
    if (!(elapsed > frameTime))
        return;
    // Any excess over frameTime is dropped, so one call advances by at most one frame.
    elapsed = 0.0f;
    if (currentFrame == endFrame)
    {
        currentFrame = startFrame;
        return;
    }
    currentFrame += startFrame < endFrame ? 1 : -1;
    image->SetFrame(currentFrame);
    if (startFrame < endFrame && currentFrame == endFrame && !loop)
        playing = false;
}

void SpriteAnimationEditor::Draw()
{
    if (BeginDock(title.c_str(), &open, ImGuiWindowFlags_AlwaysAutoResize))
    {
        ImGui::Checkbox("Loop", &loop);
        const bool startChanged = ImGui::InputInt("Start Frame", &startFrame, 1, 100);
        const bool endChanged = ImGui::InputInt("End Frame", &endFrame, 1, 100);
        // The preview finds the end by equality. At frame 6 of 0 to 8, lowering the end to 4 would
        // otherwise leave the counter past it and running on.
        if (startChanged || endChanged)
            currentFrame = startFrame;
        // Below 1 frame per second the times would be infinite or negative, which no clip can hold.
        if (ImGui::InputInt("FPS", &fps, 1, 100))
        {
            // Clamped before the division: an entry of 0 becomes 1 and gives a frameTime of 1
            // second, while 25 gives 0.04.
            fps = std::max(1, fps);
            frameTime = 1.0f / static_cast<float>(fps);
        }
        ImGui::InputText("##save", path, sizeof(path));
        ImGui::SameLine();
        if (ImGui::Button("Save"))
            File::WriteAllText(path, JsonToString(ToJson()));
        DrawPreview();
    }
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::SpriteAnimationEditor, 1);
