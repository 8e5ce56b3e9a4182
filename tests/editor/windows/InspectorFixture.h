#pragma once
#include <imgui.h>
#include <imgui_internal.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "core/File.h"
#include "editor/core/EditorSystem.h"
#include "editor/windows/FilePathDrop.h"
#include "editor/windows/Inspector.h"
#include "engine/runtime/FrontEnd.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::Inspector;
using OrvelEngine::Vector2;

// The editor over a scene, with the Inspector showing an entity, driven as a user drives it: the
// mouse and the keys go through the engine's input into ImGui, frame by frame. Widgets are found by
// moving the mouse over the Inspector until ImGui reports the wanted widget hovered; a widget's ID
// is built the way ImGui builds it from the ID scopes the Inspector pushes.
class InspectorFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        RegisterScriptNames();
        Start(Settings());
        ImGui::GetIO().IniFilename = nullptr;
        Frame();
    }

    // As wide as the game's window, so a window opened beside the Scene gets about 700 pixels.
    virtual std::map<std::string, std::string> Settings()
    {
        return {{"editorMode", "true"}, {"windowWidth", "1280"}, {"windowHeight", "1300"}};
    }

    static Inspector& inspector() { return *editor().windows.inspector; }

    // A root of the active scene with a Transform and the named components.
    static GameObject* Entity(const char* name, std::initializer_list<const char*> components)
    {
        GameObject* entity = Root(name);
        for (const char* component : components)
            entity->AddComponent(String(component));
        return entity;
    }

    static void Inspect(GameObject* entity)
    {
        inspector().inspected = stde::observer_ptr<GameObject>(entity->SharedFromThis());
        Frame();
        Frame();
    }

    // The Inspector's own ImGui window (docked, it is a child of the host window).
    static ImGuiWindow* Panel()
    {
        ImGuiWindow* found = nullptr;
        for (ImGuiWindow* window : GImGui->Windows)
            if (window->Active && std::strstr(window->Name, "Inspector##") != nullptr &&
                std::strstr(window->Name, "Child##component") == nullptr &&
                (found == nullptr || std::strlen(window->Name) > std::strlen(found->Name)))
                found = window;
        return found;
    }

    // IDs as ImGui makes them: a text scope or a pointer scope on top of seed.
    static ImGuiID Id(ImGuiID seed, const char* text) { return ImHashStr(text, 0, seed); }
    static ImGuiID Id(ImGuiID seed, const void* pointer) { return ImHashData(&pointer, sizeof(pointer), seed); }
    static ImGuiID Id(ImGuiID seed, int number) { return ImHashData(&number, sizeof(number), seed); }
    // A component's header, and the scope of its property rows while it is open.
    static ImGuiID Header(const OrvelEngine::Component* component)
    {
        const void* pointer = component;
        return Id(Id(Panel()->ID, pointer), pointer);
    }
    static ImGuiID EnableBox(const OrvelEngine::Component* component)
    {
        return Id(Id(Panel()->ID, static_cast<const void*>(component)), "##Enable/Disable gameObject");
    }
    static ImGuiID RowScope(const OrvelEngine::Component* component, const char* property)
    {
        return Id(Header(component), property);
    }
    // A widget of a property row of an open component.
    static ImGuiID RowWidget(const OrvelEngine::Component* component, const char* property, const char* widget)
    {
        return Id(RowScope(component, property), widget);
    }
    // Opens the component's header unless it is open (the first component starts open).
    static bool Open(const OrvelEngine::Component* component)
    {
        const bool first = inspector().inspected->GetComponents()[0] == component;
        if (Panel()->StateStorage.GetInt(Header(component), first ? 1 : 0) != 0)
            return true;
        return ClickWidget(Header(component));
    }

    static void DragWidget(ImGuiID id, float dx)
    {
        const std::optional<ImVec2> at = Locate(id);
        ASSERT_TRUE(at.has_value());
        Drag(*at, dx);
    }

    // A property's value read through the registry, as the serializer reads it.
    template <class T>
    static T Get(const OrvelEngine::Component* component, const char* property)
    {
        return component->get_type().get_property(property).get_value(System::Reflection::instance(component)).template get_value<T>();
    }

    // Drags path, as the project view does, from outside onto the widget at point and drops it.
    static void DropFile(const std::string& path, const ImVec2& point)
    {
        std::string payload = path;
        ImGuiContextHook source;
        source.Type = ImGuiContextHookType_NewFramePost;
        source.UserData = &payload;
        source.Callback = [](ImGuiContext*, ImGuiContextHook* hook) {
            const std::string& dragged = *static_cast<const std::string*>(hook->UserData);
            if (ImGui::BeginDragDropSource(ImGuiDragDropFlags_SourceExtern))
            {
                ImGui::SetDragDropPayload(OrvelEditor::Windows::FilePathPayload, dragged.c_str(), dragged.size());
                ImGui::EndDragDropSource();
            }
        };
        const ImGuiID sourceId = ImGui::AddContextHook(GImGui, &source);
        MoveTo(point);
        Frame(); // the field takes the payload under the mouse
        Frame(); // released there: delivered
        ImGui::RemoveContextHook(GImGui, sourceId);
        Frame();
    }

    static void MoveTo(const ImVec2& point) { Input::SetWindowMousePosition(Vector2(point.x, point.y)); }

    // Where the widget is, searched over window (the Inspector by default); nothing when not shown.
    // A few columns first (wide widgets), then every few pixels (small ones).
    static std::optional<ImVec2> Locate(ImGuiID id, ImGuiWindow* window = nullptr)
    {
        if (window == nullptr)
            window = Panel();
        if (window == nullptr)
            return std::nullopt;
        const ImVec2 pos = window->Pos;
        const ImVec2 size = window->Size;
        const auto hovers = [id](const ImVec2& point) {
            MoveTo(point);
            Frame();
            return GImGui->HoveredId == id;
        };
        for (float y = pos.y + 2.0f; y < pos.y + size.y - 1.0f; y += 3.0f)
            for (float fraction : {0.3f, 0.6f, 0.9f})
                if (hovers(ImVec2(pos.x + size.x * fraction, y)))
                    return ImVec2(pos.x + size.x * fraction, y);
        for (float y = pos.y + 2.0f; y < pos.y + size.y - 1.0f; y += 5.0f)
            for (float x = pos.x + 2.0f; x < pos.x + size.x - 1.0f; x += 6.0f)
                if (hovers(ImVec2(x, y)))
                    return ImVec2(x, y);
        return std::nullopt;
    }

    // The text a draw list shows, read back from its glyph quads (spaces draw nothing).
    static std::string TextIn(const ImDrawList& list)
    {
        const ImFont* font = ImGui::GetFont();
        std::string text;
        const ImDrawVert* vertices = list.VtxBuffer.Data;
        for (int i = 0; i + 2 < list.VtxBuffer.Size; ++i)
            for (const ImFontGlyph& glyph : font->Glyphs)
                if (glyph.Visible && glyph.Codepoint < 128 && vertices[i].uv.x == glyph.U0 && vertices[i].uv.y == glyph.V0 &&
                    vertices[i + 2].uv.x == glyph.U1 && vertices[i + 2].uv.y == glyph.V1)
                {
                    text += static_cast<char>(glyph.Codepoint);
                    i += 3;
                    break;
                }
        return text;
    }

    // Everything the editor shows as text in the next frame.
    static std::string ShownText()
    {
        Frame();
        std::string text;
        const ImDrawData* data = ImGui::GetDrawData();
        for (int n = 0; data != nullptr && n < data->CmdListsCount; ++n)
            text += TextIn(*data->CmdLists[n]) + "\n";
        return text;
    }

    static void Click(const ImVec2& point, KeyCode button = KeyCode::MouseLeft)
    {
        MoveTo(point);
        PressRaw({button});
        Frame();
        ReleaseRaw({button});
        Frame();
    }

    // Press, move by dx pixels, release.
    static void Drag(const ImVec2& point, float dx)
    {
        MoveTo(point);
        PressRaw({KeyCode::MouseLeft});
        Frame();
        MoveTo(ImVec2(point.x + dx, point.y));
        Frame();
        ReleaseRaw({KeyCode::MouseLeft});
        Frame();
    }

    // Lower-case letters, one key press a frame.
    static void Type(const std::string& letters)
    {
        for (char c : letters)
            Chord({static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'a'))});
    }

    static void PressReturn() { Chord({KeyCode::Return}); }

    // Locates and clicks the widget; false when it is not shown.
    static bool ClickWidget(ImGuiID id, ImGuiWindow* window = nullptr)
    {
        const std::optional<ImVec2> at = Locate(id, window);
        if (!at)
            return false;
        Click(*at);
        return true;
    }

    // A click on the empty foot of the Inspector closes the open popups.
    static void ClosePopups()
    {
        ImGuiWindow* panel = Panel();
        Click(ImVec2(panel->Pos.x + panel->Size.x - 4.0f, panel->Pos.y + panel->Size.y - 4.0f));
    }

    // The window of the popup open on top, once it has taken its size.
    static ImGuiWindow* TopPopup()
    {
        Frame();
        Frame();
        return GImGui->OpenPopupStack.empty() ? nullptr : GImGui->OpenPopupStack.back().Window;
    }
};
} // namespace EditorTests
