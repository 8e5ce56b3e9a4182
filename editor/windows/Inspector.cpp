/*
 * Shows the inspected entity and its components and writes the user's edits straight into them.
 * Draw runs from the name row and tags through DrawComponent for the components to the options
 * popup and the add panel. A property edit goes to NoteEdit, which remembers the value from before
 * it, and CommitEdit turns the whole edit into one undo step once no ImGui item is active or
 * another property is edited. The component under the mouse is noted while the list is drawn and
 * becomes the target of the options popup, so DrawOptions has to follow the list.
 */
#include "editor/windows/Inspector.h"

#include <cstdio>

#include <imgui.h>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "editor/core/Command_AddComponent.h"
#include "editor/core/Command_RemoveComponent.h"
#include "editor/core/Command_SetProperty.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/core/Undo.h"
#include "editor/windows/FieldEditors.h"
#include "editor/windows/PrefabView.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/Input.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptFactory.h"

namespace OrvelEditor::Windows
{
using OrvelEngine::Component;
using OrvelEngine::GameObject;

namespace
{
// An edit of the entity that the history does not record still leaves the scene unsaved.
void MarkChanged()
{
    if (EditorSystem::instance != nullptr)
        EditorSystem::instance->MarkChanged();
}
} // namespace

Inspector::Inspector(const String& title, const bool& open)
    : Window(title, open), filter(), addPanelOpen(false)
{
    RegisterFieldEditors();
}

void Inspector::Draw()
{
    if (BeginDock(title.c_str(), &open, 0))
    {
        ImGui::PushItemWidth(-1);
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
        ImGui::Columns(1, nullptr, true);
        // A deleted entity lives on in its command only; it is no longer anything to inspect.
        if (!inspected.expired() && !IsPlaced(*inspected))
            inspected.reset();
        // An owner for the frame: nothing drawn below may outlive the entity.
        if (const stde::shared_ptr<GameObject> shown = inspected.lock())
        {
            GameObject& entity = *shown;
            bool active = entity.activeSelf();
            if (ImGui::Checkbox("##Enable/Disable gameObject", &active))
            {
                entity.SetActive(active);
                MarkChanged();
            }
            ImGui::SameLine();
            if (entity.activeSelf())
            {
                // The field works on a copy made anew each frame, cut to 511 bytes. It is written
                // back on an edit, so a longer name stays whole until then.
                char name[512];
                std::snprintf(name, sizeof(name), "%s", entity.name().c_str());
                if (ImGui::InputText("##name", name, sizeof(name)))
                {
                    entity.SetName(name);
                    MarkChanged();
                }
            }
            else
            {
                ImGui::TextDisabled("%s", entity.name().c_str());
            }
            ImGui::NextColumn();
            DrawTags(entity);
            ImGui::Separator();

            // Owners, so that a component removed while the list is drawn stays valid to the end.
            const GameObject::ComponentList components = entity.components;
            // The first component drawn starts open and the later ones closed; a null entry does
            // not use up the flag.
            int flags = ImGuiTreeNodeFlags_DefaultOpen;
            for (const stde::shared_ptr<Component>& component : components)
            {
                if (component == nullptr)
                    continue;
                DrawComponent(component.get(), flags);
                flags = 0;
            }

            // hoveredComponent keeps the last component header the mouse was over, so the popup
            // still has its target when the mouse is over the popup itself.
            optionsComponent = stde::observer_ptr<Component>();
            if (!hoveredComponent.expired())
                optionsComponent = stde::observer_ptr<Component>(const_cast<Component*>(hoveredComponent.get())->SharedFromThis());
            DrawOptions();
            DrawAddComponent();
        }
        ImGui::Columns(1, nullptr, true);
        ImGui::PopStyleVar();
        ImGui::PopItemWidth();
    }
    EndDock();
    // An edit lasts while its widget is active, so a drag or a spell of typing becomes one step.
    // This stands outside the block above so that an edit is committed even when BeginDock
    // returned false.
    if (pendingEdit && !ImGui::IsAnyItemActive())
        CommitEdit();
}

void Inspector::NoteEdit(const stde::observer_ptr<Component>& component, const System::Reflection::PropertyInfo& property,
                         const System::Reflection::variant& before)
{
    // The same edit going on keeps its first value. For a drag from 1.0 over 1.5 to 2.0, the
    // second call would bring 1.5 as before; the early return keeps 1.0, so undo goes back to the
    // start.
    if (pendingEdit && pendingEdit->component.get() == component.get() && pendingEdit->property == property)
        return;
    CommitEdit();
    pendingEdit = PendingEdit{component, property, before};
}

void Inspector::CommitEdit()
{
    if (!pendingEdit)
        return;
    // Copied out and cleared first, so the edit is done with whichever way the method ends.
    const PendingEdit edit = *pendingEdit;
    pendingEdit.reset();
    if (edit.component.expired())
        return;
    Component* component = edit.component.get();
    // The new value is read here, not when the edit was noted, because NoteEdit does not store the
    // later changes of a running edit.
    const System::Reflection::variant after = edit.property.get_value(System::Reflection::instance(component));
    Undo::Record(stde::shared_ptr<Command>(new Command_SetProperty(component, edit.property, edit.before, after)));
}

void Inspector::DrawComponent(Component* component, const int& treeFlags)
{
    // The address as ID keeps apart the widgets of two components of one type, and the checkbox
    // below from the entity's, which has the same label.
    ImGui::PushID(component);
    ImGui::AlignTextToFramePadding();
    if (auto* behavior = dynamic_cast<OrvelEngine::Behavior*>(component))
    {
        bool enabled = behavior->IsEnabled();
        if (ImGui::Checkbox("##Enable/Disable gameObject", &enabled))
        {
            behavior->SetEnabled(enabled);
            MarkChanged();
        }
        ImGui::SameLine();
    }
    const System::Reflection::TypeInfo type = component->get_type();
    const String typeName = System::Reflection::GetTypeName(type);
    const bool open = ImGui::TreeNodeEx(static_cast<const void*>(component), treeFlags | ImGuiTreeNodeFlags_FramePadding,
                                        "%s", typeName.c_str());
    const stde::observer_ptr<Component> owner(component->SharedFromThis());
    // Refers to the tree node just drawn, so it has to stand before the property widgets.
    if (ImGui::IsItemHovered())
        hoveredComponent = stde::observer_ptr<const Component>(owner);
    if (open)
    {
        for (const System::Reflection::PropertyInfo& property : type.get_properties())
        {
            const std::string name = property.get_name().to_string();
            ImGui::PushID(name.c_str());
            ImGui::AlignTextToFramePadding();
            // Taken before EditProperty, which may already write the new value into the component.
            const System::Reflection::variant before = property.get_value(System::Reflection::instance(component));
            editing.Begin(property, owner);
            EditProperty(editing);
            if (editing.written)
                NoteEdit(owner, property, before);
            ImGui::NextColumn();
            ImGui::PopID();
        }
        ImGui::TreePop();
    }
    ImGui::NextColumn();
    ImGui::PopID();
}

void Inspector::DrawTags(GameObject& entity)
{
    if (ImGui::Button("Tags##for gameObject"))
        ImGui::OpenPopup("Tags##for gameObject");
    if (!ImGui::BeginPopup("Tags##for gameObject"))
        return;
    // A copy: "Add" and "Delete Tag" below change the set.
    const System::Collections::Generic::HashSet<String> tags = entity.tags();
    for (const String& tag : tags)
    {
        ImGui::PushID(tag.c_str());
        ImGui::MenuItem(tag.empty() ? "##empty tag" : tag.c_str());
        // The tag is held while the options popup is open, so Delete Tag acts on the row that was
        // right-clicked and not on one passed on the way to the menu.
        if (!ImGui::IsPopupOpen("Tag Options##gameObject tags") && ImGui::IsItemHovered())
            rememberedTag = tag;
        ImGui::PopID();
    }
    if (ImGui::BeginMenu("Add Tags##for gameObject"))
    {
        ImGui::TextUnformatted("Enter Tag:");
        ImGui::NextColumn();
        const bool clicked = ImGui::Button("Add## tag");
        ImGui::SameLine();
        ImGui::InputText("##tags buffer", tagBuffer, sizeof(tagBuffer));
        // After the field: while it is being typed in, it writes its own text back into the buffer.
        if ((clicked || OrvelEngine::Input::GetRawKeyDown(OrvelEngine::KeyCode::Return)) && tagBuffer[0] != '\0')
        {
            entity.AddTag(String(tagBuffer));
            tagBuffer[0] = '\0';
            MarkChanged();
        }
        ImGui::EndMenu();
    }
    if (ImGui::BeginPopupContextWindow("Tag Options##gameObject tags"))
    {
        if (ImGui::MenuItem("Delete Tag") && !rememberedTag.empty())
        {
            entity.RemoveTag(rememberedTag);
            rememberedTag.clear();
            MarkChanged();
        }
        ImGui::EndPopup();
    }
    ImGui::EndPopup();
}

void Inspector::DrawOptions()
{
    if (!ImGui::BeginPopupContextWindow("Inspector Options"))
        return;
    Component* target = Observers::Live(optionsComponent);
    String label;
    if (target != nullptr)
        label = System::Reflection::GetTypeName(target->get_type());
    else if (!inspected.expired())
        label = inspected->name();
    // Keeps the label's ID apart from the items below, which matters for an entity that is itself
    // named Delete.
    ImGui::PushID("target");
    ImGui::MenuItem(label.empty() ? "##target" : label.c_str(), nullptr, false, false);
    ImGui::PopID();
    ImGui::Separator();

    // The hover may be left over from an entity inspected earlier, so Delete is offered if the
    // target is among the present entity's components and is not its Transform.
    bool listed = false;
    if (target != nullptr && !inspected.expired())
        for (const stde::shared_ptr<Component>& component : inspected->components)
            listed |= component.get() == target;
    const bool deletable = listed && dynamic_cast<OrvelEngine::Transform*>(target) == nullptr;
    if (ImGui::MenuItem("Delete", nullptr, false, deletable))
        Undo::Record(stde::shared_ptr<Command>(new Command_RemoveComponent(inspected.get(), target)));

    if (dynamic_cast<OrvelEngine::Tilemaps::Tilemap*>(target) != nullptr)
    {
        if (ImGui::MenuItem("Edit Tilemap", nullptr, false, true) && EditorSystem::instance != nullptr)
        {
            EditorSystem::instance->tilePainting.target =
                stde::observer_ptr<OrvelEngine::Tilemaps::Tilemap>(stde::dynamic_pointer_cast<OrvelEngine::Tilemaps::Tilemap>(optionsComponent.lock()));
            EditorSystem::instance->tilePainting.erase = false;
        }
    }
    ImGui::EndPopup();
}

void Inspector::DrawAddComponent()
{
    if (ImGui::Button("Add Component", ImVec2(-1, 0)))
        addPanelOpen = !addPanelOpen;
    if (!addPanelOpen)
        return;
    ImGui::PushStyleVar(ImGuiStyleVar_ChildRounding, 5.0f);
    ImGui::BeginChild("Child##component", ImVec2(0, 300), true, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::PushItemWidth(ImGui::GetContentRegionAvail().x * 0.85f);
    ImGui::InputText("##Filtercomponent", filter, sizeof(filter));
    ImGui::PopItemWidth();
    ImGui::SameLine();
    if (ImGui::Button("Clear##component"))
        filter[0] = '\0';
    ImGui::TextUnformatted("Component List");
    ImGui::Separator();

    if (OrvelEngine::FrontEnd::instance != nullptr)
    {
        const String wanted(filter);
        for (const String& name : OrvelEngine::FrontEnd::instance->componentNames)
        {
            // Names without a creator are left out. An empty filter lets the rest through;
            // otherwise "col" keeps names containing it in either case of letters.
            if (!CanCreate(name) || (!wanted.empty() && !name.Contains(wanted, false)))
                continue;
            if (ImGui::Selectable(name.c_str()) && !inspected.expired())
            {
                // A refused add (the entity's own warning says why) changed nothing to undo.
                const stde::shared_ptr<Command_AddComponent> add(new Command_AddComponent(inspected.get(), name));
                // The command adds the component while it is being constructed, so its observer
                // tells at once whether that worked.
                if (!add->component.expired())
                    Undo::Record(add);
            }
            ImGui::NextColumn();
        }
    }

    // A click elsewhere closes the panel; it is tested before EndChild because the focus test
    // refers to the child window. Without the hover test, pressing Add Component would close the
    // panel here and the release would toggle it open again.
    if (ImGui::IsMouseClicked(0) && !ImGui::IsWindowFocused() && !ImGui::IsAnyItemHovered())
        addPanelOpen = false;
    ImGui::EndChild();
    ImGui::PopStyleVar();
}

// Whether entity belongs to PrefabView's prefab, the active scene or the editor system's
// keptScene. It climbs to the topmost entity and looks that one up among the roots; an entity
// without a transform is its own top.
bool Inspector::IsPlaced(GameObject& entity)
{
    GameObject* top = &entity;
    for (OrvelEngine::Transform* t = entity.transform(); t != nullptr; t = t->parent())
        top = t->gameObject;
    if (PrefabView::prefab.get() == top)
        return true;
    OrvelEngine::SceneManagement::Scene* scenes[] = {OrvelEngine::SceneManagement::SceneManager::GetActiveScene(),
                                                     EditorSystem::instance != nullptr ? EditorSystem::instance->keptScene.get()
                                                                                       : nullptr};
    for (OrvelEngine::SceneManagement::Scene* scene : scenes)
        if (scene != nullptr)
            for (const stde::shared_ptr<GameObject>& root : scene->roots)
                if (root.get() == top)
                    return true;
    return false;
}

// A name found in the engine table is decided there, even if its create is null and the game table
// has the same name. A game entry with a null create is passed over and the search goes on.
bool Inspector::CanCreate(const String& name)
{
    const OrvelEngine::ComponentFactory::Entry* engine = OrvelEngine::ComponentFactory::EngineTypes();
    for (std::size_t i = 0; i < OrvelEngine::ComponentFactory::EngineTypeCount; ++i)
        if (name == engine[i].name)
            return engine[i].create != nullptr;
    const GameScriptFactory::Entry* game = GameScriptFactory::Names();
    for (std::size_t i = 0; i < GameScriptFactory::NameCount; ++i)
        if (name == game[i].name && game[i].create != nullptr)
            return true;
    return false;
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::Inspector, 1);
