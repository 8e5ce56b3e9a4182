#pragma once
#include <optional>

#include "core/SharedPtr.h"
#include "core/String.h"
#include "editor/core/Window.h"
#include "editor/windows/ModifyingProperty.h"

namespace OrvelEngine
{
class Component;
class GameObject;
} // namespace OrvelEngine

namespace OrvelEditor::Windows
{
// The "Inspector" window: the entity chosen in the hierarchy, with its active flag, name and tags,
// and each of its components with the component's reflected properties, every one drawn by the
// field editor of its type. Components are added from a filtered list of every component name the
// program can create and removed from the right-click menu; both go through the undo history. A
// property edit applies at once and is recorded for undo when the widget is let go, so a drag or a
// typed text is one step. Edits of the flags, the name and the tags apply at once and are not recorded.
//
// Nothing here needs the entity to have a Transform.
class Inspector : public Window
{
public:
    // Also installs the field editors.
    Inspector(const String& title, const bool& open);
    ~Inspector() override = default;

    void Draw() override;
    // The component's enable box (behaviours only), its header and, while the header is open, a row
    // for each of its properties.
    void DrawComponent(OrvelEngine::Component* component, const int& treeFlags);
    // The "Tags" popup: the entity's tags, adding one, and deleting the one last hovered.
    void DrawTags(OrvelEngine::GameObject& entity);
    // The "Inspector Options" right-click menu: deleting the options component, or making a tilemap
    // the tile painting target.
    void DrawOptions();
    // The "Add Component" button and the panel it opens.
    void DrawAddComponent();
    // Whether entity is part of a scene (the edited one, or the running copy) or of the prefab under
    // edit, rather than taken out by a delete whose command keeps it.
    static bool IsPlaced(OrvelEngine::GameObject& entity);
    // Whether the Add Component list offers name: an engine component or a game class that the
    // program can make.
    static bool CanCreate(const String& name);

    stde::observer_ptr<OrvelEngine::GameObject> inspected;       // the entity shown; set by the hierarchy
    ModifyingProperty editing;                                   // the record reused by every property row
    stde::observer_ptr<OrvelEngine::Component> optionsComponent; // what "Inspector Options" acts on
    char filter[128];                                            // the Add Component filter, at most 127 characters
    bool addPanelOpen;                                           // the Add Component panel is shown
    String rememberedTag;                                        // the tag "Delete Tag" removes
    stde::observer_ptr<const OrvelEngine::Component> hoveredComponent; // whose header the mouse was over last

    // A property edit not recorded yet: the property and its value before the edit began.
    struct PendingEdit
    {
        stde::observer_ptr<OrvelEngine::Component> component;
        System::Reflection::PropertyInfo property;
        System::Reflection::variant before;
    };
    std::optional<PendingEdit> pendingEdit; // set from the first change until the widget is let go

private:
    // A row changed property of component, which held before at the start of the row.
    void NoteEdit(const stde::observer_ptr<OrvelEngine::Component>& component,
                  const System::Reflection::PropertyInfo& property, const System::Reflection::variant& before);
    // Records the pending edit for undo (nothing when its component is gone).
    void CommitEdit();
};
} // namespace OrvelEditor::Windows
