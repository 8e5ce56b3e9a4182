/*
 * Draws the entity tree with Dear ImGui and turns clicks, drags, menu items and keys into
 * selections and undoable commands. Draw is the frame's one path: the row drawers draw the
 * entities and note what was clicked, hovered or dropped on, and once the rows are done Draw acts
 * on those notes through Select, ApplyDrop, DrawPopup and HandleShortcuts. That order matters,
 * since the last three can change the child lists that the row drawers walk. Some state spans
 * frames: the dragged entity, the popup's target and the nodes waiting to be opened.
 */
#include "editor/windows/Hierarchy.h"

#include <algorithm>
#include <cstring>

#include <imgui.h>
#include <imgui_internal.h>

#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "editor/core/Command_AddEntity.h"
#include "editor/core/Command_RemoveEntity.h"
#include "editor/core/Command_RenameEntity.h"
#include "editor/core/Dock.h"
#include "editor/core/EditorSystem.h"
#include "editor/core/EntityCopier.h"
#include "editor/core/Undo.h"
#include "editor/windows/Command_MoveEntity.h"
#include "editor/windows/Inspector.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace OrvelEditor::Windows
{
using OrvelEngine::GameObject;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Transform;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;

namespace
{
const char* const popupName = "HierarchyEntityPopup";
const char* const rowPayload = "Entity##hierarchy";

// Copies text into a fixed buffer, cut to fit.
template <size_t N>
void Fill(char (&buffer)[N], const String& text)
{
    // One byte is kept for the zero: with N 128, a text of 200 bytes is cut to 127 and the zero
    // goes to index 127.
    const size_t length = text.size() < N - 1 ? text.size() : N - 1;
    std::memcpy(buffer, text.data(), length);
    buffer[length] = '\0';
}

// Null both for a top-level entity and for one without a transform; Delete and ApplyDrop take null
// to mean the scene's roots.
Transform* ParentOf(GameObject& entity)
{
    return entity.transform() != nullptr ? entity.transform()->parent() : nullptr;
}

// Whether ancestor is entity or lies above it.
bool IsAtOrAbove(GameObject& ancestor, GameObject& entity)
{
    for (Transform* t = entity.transform(); t != nullptr; t = t->parent())
        if (t->gameObject == &ancestor)
            return true;
    // The walk above starts at entity's own transform, so this comparison matters for an entity
    // that has none.
    return &ancestor == &entity;
}


ImVec4 Dimmed()
{
    ImVec4 colour = ImGui::GetStyle().Colors[ImGuiCol_Text];
    colour.w = 0.5f;
    return colour;
}
} // namespace

Hierarchy::Hierarchy(const String& title, const bool& open)
    : Window(title, open), renaming(false), toOpen(nullptr), renameBuffer(), findBuffer(), highlighted(nullptr),
      hovered(nullptr), hoveredOpen(false), matched(false), prefabPath(), dropPlace(DropPlace::Into),
      droppedOnHeader(false), clickedThisFrame(nullptr), hoveredThisFrame(nullptr)
{
    Fill(prefabPath, "prefabs/gameplay/CannonBall");
}

void Hierarchy::SetRoot(const stde::observer_ptr<GameObject>& newRoot)
{
    // Entering or leaving a prefab under edit: the steps of one do not apply to the other.
    const GameObject* before = Observers::Live(root);
    const GameObject* after = Observers::Live(newRoot);
    if (before != after && EditorSystem::instance != nullptr)
        EditorSystem::instance->StartFreshHistory(true);
    // The views ask for their tree every frame they have the focus; only another tree forgets the
    // marks, so a row picked in the scene view stays highlighted.
    if (root.get() == newRoot.get() && root.expired() == newRoot.expired())
        return;
    // The marks are bare addresses, which could match an unrelated entity of the new tree, so they
    // are cleared; the selection is an observer and stays.
    root = newRoot;
    highlighted = nullptr;
    hovered = nullptr;
    toOpen = nullptr;
    opening.clear();
}

void Hierarchy::PushSelectionToInspectors()
{
    if (EditorSystem::instance == nullptr)
        return;
    for (const stde::observer_ptr<Window>& window : EditorSystem::instance->windows.windows)
        if (!window.expired())
            if (Inspector* inspector = dynamic_cast<Inspector*>(window.get()))
                inspector->inspected = selection;
}

void Hierarchy::Select(GameObject* entity, bool reveal)
{
    highlighted = entity;
    selection = Observers::Observe(entity);
    PushSelectionToInspectors();
    if (entity == nullptr)
        return;
    if (EditorSystem::instance != nullptr)
        EditorSystem::instance->selection = selection;
    if (!reveal)
        return;
    revealHighlighted = true;
    // The walk starts at the parent, so the entity's own node is not forced open. The marks are
    // used up by DrawTree in the next draw.
    for (Transform* t = ParentOf(*entity); t != nullptr; t = t->parent())
        opening.push_back(t->gameObject);
}

void Hierarchy::Draw()
{
    // The row drawers set these notes but do not clear them, so last frame's must go first.
    // dragged is left out because a drag lasts over many frames.
    matched = false;
    clickedThisFrame = nullptr;
    hoveredThisFrame = nullptr;
    dropTarget.reset();
    droppedOnHeader = false;
    if (BeginDock(title.c_str(), &open, 0))
    {
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
        // Editing the filter drops the selection, while the Clear button keeps it, so an entity
        // found by name stays selected in the full tree.
        if (ImGui::InputText("##Find", findBuffer, sizeof findBuffer))
            selection.reset();
        ImGui::SameLine();
        if (ImGui::Button("Clear"))
            findBuffer[0] = '\0';

        Scene* scene = SceneManager::GetActiveScene();
        const bool rooted = !root.expired();
        ImGui::PushStyleColor(ImGuiCol_Text, Dimmed());
        ImGui::TextUnformatted(rooted ? root->name().c_str() : scene != nullptr ? scene->name.c_str() : "");
        ImGui::PopStyleColor();
        if (ImGui::BeginDragDropTarget())
        {
            if (ImGui::AcceptDragDropPayload(rowPayload) != nullptr)
                droppedOnHeader = true;
            ImGui::EndDragDropTarget();
        }
        ImGui::Separator();

        System::Collections::Generic::List<GameObject*> starts;
        if (rooted)
            starts.Add(root.get());
        else if (scene != nullptr)
            starts = scene->GetRootGameObjects();
        for (GameObject* entity : starts)
        {
            if (findBuffer[0] != '\0')
                DrawFiltered(entity);
            else
                DrawTree(entity);
        }

        // matched is set by DrawFiltered, so these rows appear with a filter in use. They run
        // upwards: for a hand under an arm under a body they read hand, arm, body.
        if (matched && !selection.expired())
        {
            ImGui::Separator();
            ImGui::MenuItem("Path:", nullptr, false, false);
            ImGui::Indent(10);
            for (Transform* t = selection->transform(); t != nullptr; t = t->parent())
                ImGui::MenuItem(t->gameObject->name().c_str(), nullptr, false, false);
            if (selection->transform() == nullptr)
                ImGui::MenuItem(selection->name().c_str(), nullptr, false, false);
            ImGui::Unindent(10);
        }

        // A click is acted on after the rows are drawn. One that hit no row but fell inside the
        // window clears the selection without telling the inspectors.
        if (clickedThisFrame != nullptr)
            Select(clickedThisFrame);
        else if (ImGui::IsMouseClicked(0) && ImGui::IsWindowHovered())
        {
            highlighted = nullptr;
            selection.reset();
        }

        ApplyDrop();
        DrawPopup();
        // While the popup is open its target is frozen, so moving the mouse over other rows or the
        // menu does not change what the menu acts on. With no row hovered the target is empty and
        // the menu works at the top level.
        if (!ImGui::IsPopupOpen(popupName))
        {
            hovered = hoveredThisFrame;
            popupTarget = Observers::Observe(hoveredThisFrame);
        }
        HandleShortcuts();
        ImGui::PopStyleVar();
    }
    EndDock();
    // Rows not reached this draw (a filtered list, a closed window) stay as they are.
    opening.clear();
}

bool Hierarchy::DrawRow(GameObject* entity, int flags)
{
    if (entity == highlighted)
        flags |= ImGuiTreeNodeFlags_Selected;
    if (entity == hovered)
        flags |= ImGuiTreeNodeFlags_FramePadding;
    const bool dim = !entity->activeInHierarchy();
    if (dim)
        ImGui::PushStyleColor(ImGuiCol_Text, Dimmed());
    // The entity's address is the node's ID, so entities with the same name keep separate open
    // states. The name goes through %s because a percent sign in it would otherwise be read as a
    // format.
    const bool nodeOpen = ImGui::TreeNodeEx(entity, flags, "%s", entity->name().c_str());
    if (dim)
        ImGui::PopStyleColor();
    // The request is cleared once the row has been drawn, so it waits through draws that do not
    // reach the row.
    if (entity == highlighted && revealHighlighted)
    {
        ImGui::SetScrollHereY(0.5f);
        revealHighlighted = false;
    }
    if (entity == hovered)
        hoveredOpen = nodeOpen;
    // These queries and the rectangle below refer to the item drawn last, so they must follow the
    // tree node directly.
    if (ImGui::IsItemClicked(0))
        clickedThisFrame = entity;
    if (ImGui::IsItemHovered())
        hoveredThisFrame = entity;

    const ImVec2 top = ImGui::GetItemRectMin();
    const ImVec2 bottom = ImGui::GetItemRectMax();
    if (ImGui::BeginDragDropTarget())
    {
        if (ImGui::AcceptDragDropPayload(rowPayload) != nullptr)
        {
            // The upper and lower quarters mean beside, the middle half means into. For a row from
            // y 100 to 120 the edge is 5: 103 gives Before, 110 Into and 117 After.
            const float y = ImGui::GetMousePos().y;
            const float edge = (bottom.y - top.y) * 0.25f;
            dropTarget = Observers::Observe(entity);
            dropPlace = y < top.y + edge ? DropPlace::Before : y > bottom.y - edge ? DropPlace::After : DropPlace::Into;
        }
        ImGui::EndDragDropTarget();
    }
    if (ImGui::BeginDragDropSource())
    {
        // The payload carries no data; the entity travels in this observer, which expires if the
        // entity is destroyed during the drag.
        dragged = Observers::Observe(entity);
        ImGui::SetDragDropPayload(rowPayload, nullptr, 0);
        ImGui::TextUnformatted(entity->name().c_str());
        ImGui::EndDragDropSource();
    }
    return nodeOpen;
}

void Hierarchy::DrawTree(GameObject* entity)
{
    ImGui::PushID(entity);
    ImGui::AlignTextToFramePadding();
    Transform* transform = entity->transform();
    const bool hasChildren = transform != nullptr && transform->childCount() > 0;
    // OpenOnArrow leaves a click on the label for selecting, so the double click that opens or
    // closes a node is handled below with the hover and open state of the previous draw.
    int flags = hasChildren ? ImGuiTreeNodeFlags_OpenOnArrow : ImGuiTreeNodeFlags_Leaf;
    if (entity == hovered && ImGui::IsMouseDoubleClicked(0) && hasChildren)
        ImGui::SetNextItemOpen(!hoveredOpen);
    if (entity == toOpen)
    {
        ImGui::SetNextItemOpen(true);
        toOpen = nullptr;
    }
    // A parent is drawn before its children, so a whole chain of marked ancestors opens in a
    // single draw, before Draw clears what is left.
    const auto opened = std::find(opening.begin(), opening.end(), entity);
    if (opened != opening.end())
    {
        ImGui::SetNextItemOpen(true);
        opening.erase(opened);
    }
    if (DrawRow(entity, flags))
    {
        if (transform != nullptr)
            for (Transform* child : *transform)
                DrawTree(child->gameObject);
        ImGui::TreePop();
    }
    ImGui::PopID();
}

void Hierarchy::DrawFiltered(GameObject* entity)
{
    if (entity->name().Contains(findBuffer, false))
    {
        matched = true;
        ImGui::PushID(entity);
        ImGui::AlignTextToFramePadding();
        if (entity == toOpen)
            toOpen = nullptr;
        // A leaf node reports itself open, so the pop is needed to balance the push.
        if (DrawRow(entity, ImGuiTreeNodeFlags_Leaf))
            ImGui::TreePop();
        ImGui::PopID();
    }
    if (Transform* transform = entity->transform())
        for (Transform* child : *transform)
            DrawFiltered(child->gameObject);
}

void Hierarchy::ApplyDrop()
{
    if (dragged.expired() || (dropTarget.expired() && !droppedOnHeader))
        return;
    GameObject& entity = *dragged;
    dragged.reset();
    // The listed root of a prefab stays where it is: it belongs to no scene.
    if (!root.expired() && root.get() == &entity)
        return;
    Transform* newParent = nullptr;
    int index = 0;
    if (droppedOnHeader)
    {
        // On the header of a prefab the entity goes under the prefab's root; on a scene's header
        // the null parent puts it among the roots.
        GameObject* rootObject = Observers::Live(root);
        newParent = rootObject != nullptr ? rootObject->transform() : nullptr;
        index = 1 << 30; // the end
    }
    else
    {
        GameObject& target = *dropTarget;
        // An entity cannot go under itself or its own descendant, as that would close a loop of
        // parents: with A above B above C, dropping A on C finds A on the walk up from C.
        if (IsAtOrAbove(entity, target))
            return;
        if (dropPlace == DropPlace::Into)
        {
            newParent = target.transform();
            index = 1 << 30;
        }
        else
        {
            if (!root.expired() && root.get() == &target)
                return; // nothing sits beside a prefab's root
            newParent = ParentOf(target);
            const GameObject::ChildList* siblings = nullptr;
            if (newParent != nullptr)
                siblings = &newParent->gameObject->children;
            else if (Scene* scene = SceneManager::GetActiveScene())
                siblings = &scene->roots;
            if (siblings == nullptr)
                return;
            // The index among the siblings without the moved entity.
            for (const stde::shared_ptr<GameObject>& sibling : *siblings)
            {
                if (sibling.get() == &target)
                    break;
                if (sibling.get() != &entity)
                    ++index;
            }
            // Take siblings A, B, C, D with A dragged onto C: A is skipped and B counted, so
            // Before gives 1 and B, A, C, D, while After gives 2 and B, C, A, D.
            if (dropPlace == DropPlace::After)
                ++index;
        }
        // Without this the target's missing transform would be taken as a null parent, meaning the
        // scene's top level.
        if (target.transform() == nullptr && dropPlace == DropPlace::Into)
            return;
    }
    // While a prefab root is listed, a null parent would take the entity out of the prefab.
    if (entity.transform() == nullptr || (newParent == nullptr && !root.expired()))
        return;
    // The command carries out the move itself. A result of false leaves no step in the history.
    stde::shared_ptr<Command> move(new Command_MoveEntity(&entity, newParent, index));
    if (move->Redo())
        Undo::Record(move);
}

void Hierarchy::Delete(GameObject& entity)
{
    Transform* parent = ParentOf(entity);
    Undo::Record(stde::shared_ptr<Command>(new Command_RemoveEntity(&entity, parent)));
    if (parent != nullptr)
        parent->RemoveChild(entity.transform());
    else if (Scene* scene = SceneManager::GetActiveScene())
        scene->RemoveRootGameObject(entity);
}

void Hierarchy::Duplicate(GameObject& entity)
{
    Transform* parent = ParentOf(entity);
    // Recorded as the add it is, so the next undo takes the copy away rather than an earlier step.
    if (GameObject* copy = GameObject::Instantiate(&entity, parent))
        Undo::Record(stde::shared_ptr<Command>(new Command_AddEntity(copy, parent)));
}

void Hierarchy::DrawPopup()
{
    if (!ImGui::BeginPopupContextWindow(popupName))
        return;
    GameObject* target = Observers::Live(popupTarget);
    Scene* scene = SceneManager::GetActiveScene();
    const String heading = target != nullptr ? target->name() : scene != nullptr ? scene->name : String();
    ImGui::MenuItem(heading.c_str(), nullptr, false, false);
    ImGui::Separator();
    const bool copied = EntityCopier::instance != nullptr && EntityCopier::instance->clipboard != nullptr;
    if (target != nullptr)
    {
        if (ImGui::BeginMenu("Rename"))
        {
            // The field is filled when the submenu opens and not again while it stays open, or
            // each frame would overwrite what was typed. Closing it resets renaming, so the next
            // opening starts from the current name.
            if (!renaming)
            {
                renaming = true;
                Fill(renameBuffer, target->name());
            }
            ImGui::TextUnformatted("Edit name:");
            ImGui::InputText("##edit", renameBuffer, sizeof renameBuffer);
            ImGui::SameLine();
            const bool save = ImGui::Button("Save");
            if ((save || Input::GetRawKeyDown(KeyCode::Return)) && target->name() != renameBuffer)
            {
                // Recorded before SetName, while name() still returns the old name for undo.
                Undo::Record(stde::shared_ptr<Command>(new Command_RenameEntity(target, target->name(), renameBuffer)));
                target->SetName(renameBuffer);
                ImGui::CloseCurrentPopup();
            }
            ImGui::EndMenu();
        }
        else
            renaming = false;
        if (ImGui::MenuItem("Duplicate"))
            Duplicate(*target);
        if (ImGui::MenuItem("Paste") && copied)
            EntityCopier::Paste(target->transform());
        if (ImGui::MenuItem("Copy") && EntityCopier::instance != nullptr)
            EntityCopier::Copy(target);
        if (ImGui::MenuItem("Delete"))
        {
            if (selection.get() == target)
                Select(nullptr);
            Delete(*target);
        }
        ImGui::Separator();
    }
    else if (copied && ImGui::MenuItem("Paste"))
        EntityCopier::Paste(nullptr);
    DrawCreateMenu();
    ImGui::EndPopup();
}

void Hierarchy::DrawCreateMenu()
{
    GameObject* target = Observers::Live(popupTarget);
    Transform* under = target != nullptr ? target->transform() : nullptr;
    Scene* scene = SceneManager::GetActiveScene();
    if (ImGui::MenuItem("Create Empty") && (under != nullptr || scene != nullptr))
    {
        stde::shared_ptr<GameObject> created(new GameObject("GameObject", true));
        if (created != nullptr && created->AddTransform() != nullptr)
        {
            if (under != nullptr)
            {
                created->transform()->SetParent(under, false);
                toOpen = target;
            }
            else
                scene->AddRootGameObject(created);
            Select(created.get());
            Undo::Record(stde::shared_ptr<Command>(new Command_AddEntity(created.get(), under)));
        }
    }
    if (ImGui::BeginMenu("Add Prefab"))
    {
        ImGui::TextUnformatted("E.g. prefabs/gameplay/CannonBall(.prefab)");
        ImGui::InputText("##add", prefabPath, sizeof prefabPath);
        if (ImGui::Button("Load") || Input::GetRawKeyDown(KeyCode::Return))
        {
            const stde::shared_ptr<OrvelEngine::Prefab> prefab = OrvelEngine::Resources::Load<OrvelEngine::Prefab>(prefabPath);
            // With nowhere to put it no instance is made. A null result, from here or from
            // Instantiate, selects and records nothing, and the popup closes all the same.
            GameObject* added = under != nullptr || scene != nullptr ? OrvelEngine::Prefab::Instantiate(prefab, under) : nullptr;
            if (added != nullptr)
            {
                if (under != nullptr)
                    toOpen = target;
                Select(added);
                Undo::Record(stde::shared_ptr<Command>(new Command_AddEntity(added, under)));
            }
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndMenu();
    }
}

void Hierarchy::HandleShortcuts()
{
    // Keys typed into the find field (or any text field) are text, not commands.
    if (!ImGui::IsWindowFocused() || ImGui::GetIO().WantTextInput)
        return;
    const bool copied = EntityCopier::instance != nullptr && EntityCopier::instance->clipboard != nullptr;
    if (!selection.expired())
    {
        GameObject& entity = *selection;
        // One chord is handled per frame. Paste puts the copy under the selected entity; with no
        // selection, at the bottom, it goes to the top level.
        if (EditorSystem::ChordPressed(KeyCode::V))
        {
            if (copied)
                EntityCopier::Paste(entity.transform());
        }
        else if (EditorSystem::ChordPressed(KeyCode::C))
        {
            if (EntityCopier::instance != nullptr)
                EntityCopier::Copy(&entity);
        }
        else if (EditorSystem::ChordPressed(KeyCode::D))
            Duplicate(entity);
        if (Input::GetRawKeyDown(KeyCode::Delete))
        {
            Delete(entity);
            // Gone from the scene: nothing is selected, so a second Delete removes nothing more.
            Select(nullptr);
        }
    }
    else if (EditorSystem::ChordPressed(KeyCode::V) && copied)
        EntityCopier::Paste(nullptr);
}
} // namespace OrvelEditor::Windows

// The editor's window set makes the one window of this kind.
OBJECT_POOL(OrvelEditor::Windows::Hierarchy, 1);
