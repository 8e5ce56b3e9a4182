/*
 * Shows one animation clip as a table and changes its keyframe values in memory. Each frame Draw
 * offers the Load button, which replaces the clip, and then has DrawBindings lay out the bindings
 * with a button per keyframe. A click keeps that keyframe's address and opens a popup, where
 * DrawKeyframePopup writes straight into the keyframe's JSON value. The address points into the
 * loaded clip, so it must be reset whenever the clip is replaced.
 */
#include "editor/windows/AnimationEditor.h"

#include <imgui.h>

#include <cstdint>
#include <cstdio>

#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/windows/JsonFileCheck.h"
#include "engine/runtime/Resources.h"

namespace OrvelEditor::Windows
{
namespace
{
constexpr const char* keyframePopup = "AnimationClip.Keyframe";
// The largest finite float: a double within plus or minus this limit can be narrowed without
// overflowing.
constexpr float floatLimit = 3.4028234e38f;

// A number is typed a character at a time, each a change: the edit is whole when the field lets go
// of the typing (Return, or a click elsewhere) having changed.
bool TypingFinished()
{
    return ImGui::IsItemDeactivatedAfterEdit();
}
} // namespace

AnimationEditor::AnimationEditor(const String& title, const bool& open)
    : Window(title, open), keyframeIcon(OrvelEngine::Resources::CreateTexture2D("editor/textures/log.dds"))
{
}

void AnimationEditor::Load()
{
    const String file = "assets/" + String(path) + ".anim";
    if (!ReadsAsJson("AnimationClip", file))
        return;
    // The popup of the old clip may still be open: its keyframe goes with the clip.
    selectedKeyframe = nullptr;
    clip = stde::shared_ptr<OrvelEngine::AnimationClip>(new OrvelEngine::AnimationClip(file));
}

void AnimationEditor::DrawKeyframePopup()
{
    if (!ImGui::BeginPopup(keyframePopup))
        return;
    if (selectedKeyframe != nullptr)
    {
        // The stored JSON type picks the widget: 1.0 is held as a double and gets a float field, 1
        // is held as an int and gets an integer field. A string, or a double beyond the float
        // range, matches no branch and cannot be edited here.
        rapidjson::Value& value = selectedKeyframe->value;
        char label[64];
        std::snprintf(label, sizeof(label), "%f", static_cast<double>(selectedKeyframe->time));
        bool changed = false;
        if (value.IsBool())
        {
            bool entered = value.GetBool();
            if ((changed = ImGui::Checkbox(label, &entered)))
                value.SetBool(entered);
        }
        else if (value.IsDouble() && value.GetDouble() >= -floatLimit && value.GetDouble() <= floatLimit)
        {
            float entered = static_cast<float>(value.GetDouble());
            // Each typed change is stored at once; only closing the popup waits for the typing to
            // end.
            if (ImGui::InputFloat(label, &entered, 0.0f, 0.0f, "%.3f"))
                value.SetDouble(static_cast<double>(entered));
            changed = TypingFinished();
        }
        else if (value.IsInt())
        {
            int entered = value.GetInt();
            const bool stepped = ImGui::InputInt(label, &entered, 1, 100);
            if (stepped)
                value.SetInt(entered);
            // A step button is one whole change; typed digits are one once the typing ends.
            changed = (stepped && !ImGui::IsItemActive()) || TypingFinished();
        }
        if (changed)
            ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
}

void AnimationEditor::DrawBindings()
{
    // The fixed content width lets a narrower window scroll sideways along a long row of
    // keyframes.
    ImGui::SetNextWindowContentSize(ImVec2(1000.0f, 0.0f));
    ImGui::BeginChild("BindingsEditor", ImVec2(0.0f, 0.0f), false, ImGuiWindowFlags_HorizontalScrollbar);
    ImGui::Columns(2, nullptr, true);
    int id = 0;
    ImGuiListClipper clipper;
    // Only the rows in view are submitted. The clipper assumes rows of equal height, so a taller
    // row would upset the scrolling.
    clipper.Begin(static_cast<int>(clip->bindings.Count()));
    while (clipper.Step())
        for (int row = clipper.DisplayStart; row < clipper.DisplayEnd; ++row)
        {
            OrvelEngine::Animations::AnimationCurveBinding& binding = clip->bindings[static_cast<uint64_t>(row)];
            ImGui::Text("%s : %s", binding.component.c_str(), binding.field.c_str());
            ImGui::NextColumn();
            for (OrvelEngine::Animations::Keyframe& keyframe : binding.keyframes)
            {
                // ImGui derives the popup's ID from the ID stack, so OpenPopup and
                // DrawKeyframePopup must both run before the matching PopID. Otherwise the popup
                // would be opened under one ID and looked up under another.
                ImGui::PushID(++id);
                const bool clicked =
                    keyframeIcon != nullptr
                        ? ImGui::ImageButton(reinterpret_cast<ImTextureID>(static_cast<uintptr_t>(keyframeIcon->texture)),
                                             ImVec2(15.0f, 15.0f), ImVec2(0.0f, 0.0f), ImVec2(1.0f, 1.0f), -1,
                                             ImVec4(0.0f, 0.0f, 0.0f, 0.0f), ImVec4(1.0f, 1.0f, 1.0f, 1.0f))
                        : ImGui::Button("##keyframe", ImVec2(15.0f, 15.0f));
                if (clicked)
                {
                    ImGui::OpenPopup(keyframePopup);
                    selectedKeyframe = &keyframe;
                }
                DrawKeyframePopup();
                ImGui::PopID();
                ImGui::SameLine();
            }
            // Ends the line that SameLine left open after the last keyframe.
            ImGui::NewLine();
            ImGui::NextColumn();
        }
    ImGui::Columns(1);
    ImGui::EndChild();
}

void AnimationEditor::Draw()
{
    if (BeginDock(title.c_str(), &open, 0))
    {
        ImGui::TextUnformatted("E.g. animations/curveanim(.anim)");
        ImGui::InputText("##edit", path, sizeof(path));
        if (ImGui::Button("Load"))
            Load();
        ImGui::TextDisabled("%s", clip != nullptr ? clip->GetName().c_str() : "no anim file selected");
        ImGui::Separator();
        if (clip != nullptr)
            DrawBindings();
    }
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::AnimationEditor, 1);
