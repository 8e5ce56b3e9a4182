#pragma once
#include <vector>

#include "editor/core/Dock.h"
#include "editor/core/Undo.h"
#include "editor/windows/Hierarchy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tests/editor/windows/InspectorFixture.h"

namespace EditorTests
{
using OrvelEditor::Undo;
using OrvelEditor::Windows::Hierarchy;

// The editor with the Hierarchy shown, driven through the engine's mouse and keys.
class HierarchyFixture : public InspectorFixture
{
protected:
    void SetUp() override
    {
        InspectorFixture::SetUp();
        Show("Hierarchy");
    }

    static Hierarchy& hierarchy() { return *editor().windows.hierarchy; }

    // Makes the panel titled title the shown tab of its group.
    static void Show(const char* title)
    {
        const std::string prefix = std::string(title) + "##";
        for (auto& [name, dockspace] : OrvelEditor::Dockspaces())
            for (OrvelEditor::DockNode* node : dockspace.nodes)
                if (node->label.rfind(prefix, 0) == 0)
                    node->Activate();
        Frame();
        Frame();
    }

    // The panel's own ImGui window (docked, it is a child of the host window).
    static ImGuiWindow* PanelOf(const char* title)
    {
        const std::string prefix = std::string(title) + "##";
        ImGuiWindow* found = nullptr;
        for (ImGuiWindow* window : GImGui->Windows)
            if (window->Active && std::strstr(window->Name, prefix.c_str()) != nullptr &&
                (found == nullptr || std::strlen(window->Name) > std::strlen(found->Name)))
                found = window;
        return found;
    }
    static ImGuiWindow* Tree() { return PanelOf("Hierarchy"); }

    // A child of parent with a Transform.
    static GameObject* Child(const char* name, GameObject* parent)
    {
        stde::shared_ptr<GameObject> g(new GameObject(name, true));
        g->AddTransform();
        g->transform()->SetParent(parent->transform(), false);
        return g.get();
    }

    // The ID of entity's row: below each ancestor's open node, or at the top in the flat list.
    static ImGuiID Row(GameObject* entity, bool flat = false)
    {
        std::vector<GameObject*> chain{entity};
        for (OrvelEngine::Transform* t = entity->transform()->parent(); t != nullptr && !flat; t = t->parent())
            chain.insert(chain.begin(), t->gameObject);
        ImGuiID seed = Tree()->ID;
        for (GameObject* link : chain)
            seed = Id(Id(seed, static_cast<const void*>(link)), static_cast<const void*>(link));
        return seed;
    }

    static std::optional<ImVec2> LocateRow(GameObject* entity, bool flat = false)
    {
        return Locate(Row(entity, flat), Tree());
    }

    static void ClickRow(GameObject* entity)
    {
        const std::optional<ImVec2> at = LocateRow(entity);
        ASSERT_TRUE(at.has_value()) << entity->name();
        Click(*at);
    }

    // Right-clicks at point and returns the popup that opened.
    static ImGuiWindow* PopupAt(const ImVec2& point)
    {
        Click(point, KeyCode::MouseRight);
        return TopPopup();
    }

    // What the Hierarchy shows, read from its glyphs.
    static std::string TreeText()
    {
        Frame();
        return TextIn(*Tree()->DrawList);
    }

    static std::vector<std::string> ChildNames(GameObject* parent)
    {
        std::vector<std::string> names;
        for (const stde::shared_ptr<GameObject>& child : parent->children)
            names.push_back(child->name());
        return names;
    }

    static std::string Newest() { return Undo::instance->undoList.Last()->ToString(); }
};
} // namespace EditorTests
