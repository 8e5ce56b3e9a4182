/*
 * Edits an animator controller's layers as a table of fixed-size text buffers. Load fills the
 * table from a controller, Draw shows it and applies the user's changes, and Save turns it into
 * JSON through ToJson and writes the file. Within a frame, the rows are drawn first, then Add
 * appends, and a requested deletion comes last. The loaded controller itself is only read, so
 * edits stay in the table until they are saved.
 */
#include "editor/windows/AnimatorEditor.h"

#include <imgui.h>

#include <cstdio>
#include <set>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "core/ObjectPool.h"
#include "editor/core/Dock.h"
#include "editor/windows/FilePathDrop.h"
#include "editor/windows/JsonFileCheck.h"
#include "engine/animation/AnimatorController.h"
#include "engine/runtime/Resources.h"

namespace OrvelEditor::Windows
{
namespace
{
constexpr const char* layerPayload = "AnimatorLayer";

// Text longer than 511 bytes is cut, so the buffer stays terminated.
void CopyText(char (&buffer)[512], const String& text)
{
    std::snprintf(buffer, sizeof(buffer), "%s", text.c_str());
}

AnimatorEditor::AnimatorLayer MakeLayer(const String& name, const String& clip)
{
    AnimatorEditor::AnimatorLayer layer;
    CopyText(layer.name, name);
    CopyText(layer.clipPath, clip);
    return layer;
}
} // namespace

// The buffers are compared as text up to their terminators; bytes left behind by an earlier,
// longer text do not count.
bool AnimatorEditor::AnimatorLayer::operator==(const AnimatorLayer& other) const
{
    return String(name) == String(other.name) && String(clipPath) == String(other.clipPath);
}

AnimatorEditor::AnimatorEditor(const String& title, const bool& open) : Window(title, open)
{
}

// One pass finds out whether the name is taken and collects the numbers already in use. With "New
// Layer" and "New Layer 0" in the table, a request for "New Layer" yields "New Layer 1". If only
// "New Layer 0" exists, the request is returned unchanged.
String AnimatorEditor::MakeUniqueLayerName(const String& requested, const AnimatorLayer* renamed) const
{
    bool clash = false;
    std::set<int> used;
    const String prefix = requested + " ";
    for (const AnimatorLayer& layer : layers)
    {
        if (&layer == renamed)
            continue;
        const String name(layer.name);
        if (!clash && name == requested)
            clash = true;
        int number = 0;
        if (name.RemovePrefix(prefix).TryParseInt(number))
            used.insert(number);
    }
    if (!clash)
        return requested;
    // Takes the first gap rather than the highest number plus one: used numbers 0 and 2 give 1.
    int free = 0;
    while (used.count(free) != 0)
        ++free;
    return prefix + std::to_string(free);
}

rapidjson::Document AnimatorEditor::ToJson() const
{
    rapidjson::Document document(rapidjson::kObjectType);
    rapidjson::Document::AllocatorType& allocator = document.GetAllocator();
    rapidjson::Value infos(rapidjson::kArrayType);
    for (const AnimatorLayer& layer : layers)
    {
        rapidjson::Value info(rapidjson::kObjectType);
        // Passing the allocator copies the text into the document, so the result does not point
        // into the layers' buffers and may outlive them.
        info.AddMember("name", rapidjson::Value(layer.name, allocator), allocator);
        info.AddMember("clip", rapidjson::Value(layer.clipPath, allocator), allocator);
        infos.PushBack(info, allocator);
    }
    document.AddMember("animatorClipInfos", infos, allocator);
    return document;
}

void AnimatorEditor::Load()
{
    using OrvelEngine::Animations::AnimatorController;
    const String name(loadPath);
    if (!ReadsAsJson("AnimatorController", OrvelEngine::Resources::GetPath<AnimatorController>(name)))
        return;
    const stde::shared_ptr<AnimatorController> controller = OrvelEngine::Resources::Load<AnimatorController>(name);
    // From here on the old table is gone: a file that passes the JSON check but yields no
    // controller leaves the table empty.
    layers.Clear();
    if (controller == nullptr)
        return;
    // A clip's name keeps the resources folder when that is not the plain "assets".
    const String folder = OrvelEngine::Resources::GetResourcesFolder() + "/";
    for (const OrvelEngine::Animations::AnimatorClipInfo& info : controller->animatorClipInfos)
        layers.Add(MakeLayer(info.name, info.clip != nullptr ? info.clip->GetName().RemovePrefix(folder) : String("null")));
}

void AnimatorEditor::Save() const
{
    if (savePath[0] == '\0')
    {
        OrvelEngine::Debug::LogError("Animator: no file to save to");
        return;
    }
    File::WriteAllText(savePath, JsonToString(ToJson()));
}

// Fills the three columns of one row; index must be below the layer count. A press on Delete is
// only reported through pressedDelete, because removing the row here would shift the rows the
// caller's loop has yet to draw.
void AnimatorEditor::DrawLayer(uint64_t index, int& pressedDelete)
{
    AnimatorLayer& layer = layers[index];
    ImGui::PushItemWidth(-1.0f);
    // This runs on every change of the text, not just at the end of typing. The buffer is
    // converted to a String first, so copying the result back never reads from the buffer being
    // written.
    if (ImGui::InputText("##name", layer.name, sizeof(layer.name)))
        CopyText(layer.name, MakeUniqueLayerName(layer.name, &layer));
    AcceptFilePathDrop(layer.name);
    ImGui::PopItemWidth();
    ImGui::NextColumn();

    ImGui::PushItemWidth(-1.0f);
    ImGui::InputText("##path", layer.clipPath, sizeof(layer.clipPath));
    AcceptFilePathDrop(layer.clipPath);
    ImGui::PopItemWidth();
    ImGui::NextColumn();

    if (ImGui::Button("Delete", ImVec2(50.0f, 20.0f)))
        pressedDelete = static_cast<int>(index);
    ImGui::SameLine();
    ImGui::Button("Drag", ImVec2(40.0f, 20.0f));
    // The payload is the row's index: the list may grow while a drag is under way.
    if (ImGui::BeginDragDropSource())
    {
        const int dragged = static_cast<int>(index);
        ImGui::SetDragDropPayload(layerPayload, &dragged, sizeof(dragged));
        ImGui::TextUnformatted("Swap");
        ImGui::EndDragDropSource();
    }
    // The Drag button is also the drop target, so a row has to be dropped on another row's Drag
    // button. Dropping row 2 on row 0 exchanges the two and leaves row 1 in place.
    if (ImGui::BeginDragDropTarget())
    {
        if (const ImGuiPayload* payload = ImGui::AcceptDragDropPayload(layerPayload))
        {
            const int other = *static_cast<const int*>(payload->Data);
            if (other >= 0 && static_cast<uint64_t>(other) < layers.Count() && static_cast<uint64_t>(other) != index)
                std::swap(layers[static_cast<uint64_t>(other)], layers[index]);
        }
        ImGui::EndDragDropTarget();
    }
    ImGui::NextColumn();
}

void AnimatorEditor::Draw()
{
    if (BeginDock(title.c_str(), &open, 0))
    {
        ImGui::TextUnformatted("E.g. animations/curveanim(.controller)");
        ImGui::InputText("##edit", loadPath, sizeof(loadPath));
        AcceptFilePathDrop(loadPath);
        ImGui::SameLine();
        if (ImGui::Button("Load"))
            Load();

        ImGui::Columns(3, nullptr, true);
        int pressedDelete = -1;
        for (uint64_t i = 0; i < layers.Count(); ++i)
        {
            // Every row uses the same widget labels; the pushed number keeps their ImGui IDs
            // apart.
            ImGui::PushID(static_cast<int>(i) + 1);
            DrawLayer(i, pressedDelete);
            ImGui::PopID();
        }
        if (ImGui::Button("Add", ImVec2(50.0f, 25.0f)))
            layers.Add(MakeLayer(MakeUniqueLayerName("New Layer"), "null"));
        // Add only appends, so the index noted while drawing still names the same row.
        if (pressedDelete >= 0 && static_cast<uint64_t>(pressedDelete) < layers.Count())
        {
            // Copied so that Remove is not handed a reference into the list it is changing.
            const AnimatorLayer removed = layers[static_cast<uint64_t>(pressedDelete)];
            layers.Remove(removed);
        }
        ImGui::Columns(1);

        ImGui::InputText("##editsave", savePath, sizeof(savePath));
        AcceptFilePathDrop(savePath);
        ImGui::SameLine();
        if (ImGui::Button("Save"))
            Save();
    }
    EndDock();
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::AnimatorEditor, 1);
