#pragma once
#include <vector>

#include "core/SharedPtr.h"
#include "editor/core/Window.h"

namespace OrvelEngine
{
class GameObject;
class Transform;
} // namespace OrvelEngine

namespace OrvelEditor::Windows
{
// The "Hierarchy" window: the active scene's entities as a tree (or, while a prefab is edited, the
// subtree of one root), filtered by name, with the selection the inspector shows. Its context popup
// and shortcuts rename, duplicate, copy, paste, delete and create entities and add prefab instances;
// a row dragged onto another row becomes its child, or its sibling before or after it when dropped on
// the row's upper or lower edge. Creating, duplicating, pasting, deleting, renaming and moving are
// undoable.
//
// The marks held by identity (to open, highlighted, hovered) are only compared with drawn entities,
// never dereferenced.
class Hierarchy : public Window
{
public:
    Hierarchy(const String& title, const bool& open);
    ~Hierarchy() override = default;

    void Draw() override;
    // The window lists root's subtree; an empty or dead observer returns it to the active scene.
    // Another tree than the listed one clears the highlight, the hover and the node to open.
    void SetRoot(const stde::observer_ptr<OrvelEngine::GameObject>& newRoot);
    // Every inspector of the editor's window set shows the selection.
    void PushSelectionToInspectors();
    // Selects entity (null: nothing) and shows it in the inspectors; a live entity also becomes the
    // transform tool's target. reveal: the rows above it open and its row scrolls into view (a pick
    // in the scene view).
    void Select(OrvelEngine::GameObject* entity, bool reveal = false);
    // A row and, while its node is open, its children's rows.
    void DrawTree(OrvelEngine::GameObject* entity);
    // The entity's row when its name holds the find text (ignoring case), then the same for each
    // child: the matches of a whole tree as a flat list.
    void DrawFiltered(OrvelEngine::GameObject* entity);
    // The "Create Empty" and "Add Prefab" items of the context popup.
    void DrawCreateMenu();

    // Records the removal of entity, then takes it out of its parent or the active scene. The
    // command keeps it alive.
    static void Delete(OrvelEngine::GameObject& entity);
    // A copy of entity, awakened and enabled, beside it (under its parent, or a root), recorded as
    // an added entity.
    static void Duplicate(OrvelEngine::GameObject& entity);

    bool renaming;                                         // the Rename menu was open last frame
    OrvelEngine::GameObject* toOpen;                       // node forced open at its next drawing
    char renameBuffer[128];                                // the Rename field, at most 127 characters
    char findBuffer[128];                                  // the find filter, at most 127 characters
    stde::observer_ptr<OrvelEngine::GameObject> root;      // when alive, the only tree listed
    OrvelEngine::GameObject* highlighted;                  // the entity last clicked, drawn selected
    OrvelEngine::GameObject* hovered;                      // under the mouse while no popup is open
    bool hoveredOpen;                                      // the hovered node was open when last drawn
    stde::observer_ptr<OrvelEngine::GameObject> selection; // target of the shortcuts and the path rows
    stde::observer_ptr<OrvelEngine::GameObject> popupTarget; // what the context popup acts on
    bool matched;                                          // the filter matched an entity this draw
    char prefabPath[512];                                  // the Add Prefab field, at most 511 characters
    std::vector<OrvelEngine::GameObject*> opening;         // nodes forced open at the next draw (identity only)
    bool revealHighlighted = false;                        // scroll the highlighted row into view once drawn

    // Where a dragged row goes: into the target as its last child, or beside it.
    enum class DropPlace
    {
        Into,
        Before,
        After
    };
    stde::observer_ptr<OrvelEngine::GameObject> dragged;    // the row being dragged
    stde::observer_ptr<OrvelEngine::GameObject> dropTarget; // where it was dropped this frame
    DropPlace dropPlace;
    bool droppedOnHeader; // dropped on the header: the entity becomes the last root

private:
    // The flags, colour and reports shared by both row drawers; the node's open state.
    bool DrawRow(OrvelEngine::GameObject* entity, int flags);
    // The move asked for by this frame's drop, recorded for undo.
    void ApplyDrop();
    // The context popup "HierarchyEntityPopup".
    void DrawPopup();
    // Ctrl+V, Ctrl+C, Ctrl+D and Delete while the window has the focus.
    void HandleShortcuts();

    OrvelEngine::GameObject* clickedThisFrame; // the row clicked in this draw
    OrvelEngine::GameObject* hoveredThisFrame; // the row hovered in this draw
};
} // namespace OrvelEditor::Windows
