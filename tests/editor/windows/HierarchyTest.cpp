/*
 * Drives the Hierarchy panel as a user would, with real mouse moves, clicks and key chords, and
 * checks what comes out in three places: the glyphs on screen, the scene's entities and the undo
 * history. Rows are found by hovering, with IDs rebuilt from the addresses of an entity and its
 * ancestors, so a row can be reached in the tree only while its ancestors' nodes are open. Steps
 * within a test build on each other, since the selection, the mouse position, open popups and the
 * undo list carry over from one step to the next.
 */
#include <gtest/gtest.h>

#include "editor/core/EntityCopier.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
class HierarchyTest : public HierarchyFixture
{
protected:
    // The top edge of the entity's row, found pixel by pixel from where the row is hovered.
    static ImVec2 RowTop(GameObject* entity)
    {
        // The search goes down in steps of three pixels, so the first hit may lie a little below
        // the row's real top.
        std::optional<ImVec2> at = LocateRow(entity);
        // A missing row fails the test here, but the caller goes on with the point (0, 0).
        EXPECT_TRUE(at.has_value()) << entity->name();
        if (!at)
            return ImVec2(0, 0);
        const ImGuiID id = Row(entity);
        ImVec2 top = *at;
        for (;;)
        {
            // Walks up until the row is no longer hovered and returns the last point that still
            // was. The mouse is left one pixel above the row.
            MoveTo(ImVec2(top.x, top.y - 1.0f));
            Frame();
            if (GImGui->HoveredId != id)
                return top;
            top.y -= 1.0f;
        }
    }

    // Presses on a row, drags it over a few frames and lets go dy pixels below the target's top.
    static void DragRow(GameObject* entity, GameObject* target, float dy)
    {
        // Both tops are measured before the button goes down, because measuring moves the mouse
        // and would drag the row about.
        const ImVec2 from = RowTop(entity);
        const ImVec2 onto = RowTop(target);
        MoveTo(ImVec2(from.x, from.y + 8.0f));
        PressRaw({KeyCode::MouseLeft});
        Frame();
        // Moves sideways within the same row, so ImGui sees the held mouse pass its drag threshold
        // and starts the drag on this row.
        MoveTo(ImVec2(from.x + 12.0f, from.y + 8.0f));
        Frame();
        MoveTo(ImVec2(onto.x, onto.y + dy));
        // Two frames over the target before the release: ImGui delivers a payload only to a target
        // that already accepted it in the frame before.
        Frame();
        Frame();
        ReleaseRaw({KeyCode::MouseLeft});
        Frame();
        Frame();
    }

    static void ClickEmptySpace()
    {
        ImGuiWindow* tree = Tree();
        // The lower right corner counts as empty only while the rows do not reach down to it.
        Click(ImVec2(tree->Pos.x + tree->Size.x - 6.0f, tree->Pos.y + tree->Size.y - 6.0f));
    }
};

TEST_F(HierarchyTest, TheFindTextListsMatchesFlatWithThePathOfTheSelection)
{
    GameObject* enemy = Root("Enemy");
    GameObject* scenery = Child("SCENERY", enemy);
    GameObject* generator = Child("Generator", scenery);
    Root("Other");
    Root("100%s");
    Frame();
    const std::string tree = TreeText();
    EXPECT_NE(tree.find("EnemyOther100%s"), std::string::npos) << tree; // typed names show as typed
    EXPECT_EQ(tree.find("Generator"), std::string::npos) << tree;       // its ancestors' nodes are closed

    ASSERT_TRUE(ClickWidget(Id(Tree()->ID, "##Find"), Tree()));
    // Matches anywhere in a name and in either case: ENEmy, scENEry and gENErator all contain it,
    // Other and 100%s do not.
    Type("ene");
    EXPECT_NE(TreeText().find("EnemySCENERYGenerator"), std::string::npos);
    EXPECT_EQ(TreeText().find("Other"), std::string::npos);

    // In the flat list a row's ID hangs directly on the window's, without the ancestors' scopes.
    const std::optional<ImVec2> flat = LocateRow(generator, true);
    ASSERT_TRUE(flat.has_value());
    Click(*flat);
    EXPECT_EQ(hierarchy().selection.get(), generator);
    EXPECT_EQ(inspector().inspected.get(), generator);
    // The path runs from the selected entity up to its root.
    EXPECT_NE(TreeText().find("Path:GeneratorSCENERYEnemy"), std::string::npos) << TreeText();

    ASSERT_TRUE(ClickWidget(Id(Tree()->ID, "Clear"), Tree()));
    const std::string restored = TreeText();
    // Enemy and Other stand side by side again, so Enemy's node is still closed although Generator
    // below it was selected.
    EXPECT_NE(restored.find("EnemyOther100%s"), std::string::npos) << restored;
    EXPECT_EQ(restored.find("Path:"), std::string::npos);
    EXPECT_EQ(Undo::instance->undoList.Count(), 0u);
}

TEST_F(HierarchyTest, RenameFromThePopupIsRecordedOnlyWhenTheNameChanges)
{
    GameObject* crate = Root("Crate");
    Frame();
    ImGuiWindow* popup = PopupAt(*LocateRow(crate));
    ASSERT_NE(popup, nullptr);
    const std::string items = TextIn(*popup->DrawList);
    EXPECT_EQ(items, "CrateRenameDuplicatePasteCopyDeleteCreateEmptyAddPrefab") << items;

    // Hovering is enough to open the submenu, and Locate leaves the mouse on the item it finds.
    ASSERT_TRUE(Locate(Id(popup->ID, "Rename"), popup).has_value());
    ImGuiWindow* menu = TopPopup();
    ASSERT_NE(menu, popup);
    ASSERT_TRUE(ClickWidget(Id(menu->ID, "Save"), menu));
    EXPECT_EQ(Undo::instance->undoList.Count(), 0u);
    EXPECT_FALSE(GImGui->OpenPopupStack.empty()); // an unchanged name leaves the popup open

    ASSERT_TRUE(ClickWidget(Id(menu->ID, "##edit"), menu));
    // Selects the old name so that typing replaces it instead of adding to it.
    Chord({KeyCode::LeftControl, KeyCode::A});
    Type("box");
    PressReturn();
    Frame();
    EXPECT_EQ(crate->name(), "box");
    EXPECT_TRUE(GImGui->OpenPopupStack.empty());
    // The entity is named as it is after the change, the old name appears only after "from".
    EXPECT_EQ(Newest(), "Rename Entity(box) from \"Crate\" to \"box\"");
    Undo::UndoLast();
    EXPECT_EQ(crate->name(), "Crate");
    Undo::RedoNext();
    EXPECT_EQ(crate->name(), "box");
}

TEST_F(HierarchyTest, DraggingARowReparentsOrReordersItUndoably)
{
    GameObject* a = Root("A");
    GameObject* b = Root("B");
    GameObject* c = Root("C");
    Frame();

    DragRow(a, b, 8.0f); // the middle of B's row
    EXPECT_EQ(a->transform()->parent(), b->transform());
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Newest(), "Move Entity(A) to Entity(B)");
    Undo::UndoLast();
    Frame();
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "B", "C"}));

    DragRow(c, a, 1.0f); // the upper edge of A's row: before it
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"C", "A", "B"}));
    DragRow(c, b, 15.0f); // the lower edge of B's row: after it
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"A", "B", "C"}));
    Undo::UndoLast();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"C", "A", "B"}));

    // Nothing moves below itself.
    DragRow(b, b, 8.0f);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    // Three moves were recorded and two undone, which leaves the first reorder of C. The drop of B
    // on itself added nothing.
    EXPECT_EQ(Undo::instance->undoList.Count(), 1u);
}

TEST_F(HierarchyTest, ShortcutsCopyPasteAcrossScenesDuplicateAndDelete)
{
    GameObject* lamp = Root("Lamp");
    Root("Room");
    Frame();
    ClickRow(lamp);
    ASSERT_EQ(hierarchy().selection.get(), lamp);

    Chord({KeyCode::LeftControl, KeyCode::V}); // nothing copied yet
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lamp", "Room"}));

    // Keys typed into the find field stay text. Tab reaches it from the row, keeping the selection.
    Chord({KeyCode::LeftShift, KeyCode::Tab});
    Frame();
    Frame();
    ASSERT_EQ(GImGui->ActiveId, Id(Tree()->ID, "##Find"));
    ASSERT_EQ(hierarchy().selection.get(), lamp);
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    // With the text field active the key must not reach the selected Lamp.
    Chord({KeyCode::Delete});
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lamp", "Room"}));
    EXPECT_EQ(Undo::instance->undoList.Count(), 0u);

    // Takes the keyboard away from the find field, so the chords below act on the row.
    ClickRow(lamp);
    Chord({KeyCode::LeftControl, KeyCode::C});
    Chord({KeyCode::LeftControl, KeyCode::D});
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lamp", "Room", "Lamp"}));
    EXPECT_EQ(Newest(), "Add root Entity(Lamp)"); // a duplicate is recorded as the add it is

    // The original Lamp is still selected after the duplication, so the first of the two goes and
    // the copy at the end stays.
    Chord({KeyCode::Delete});
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Room", "Lamp"}));
    EXPECT_EQ(Newest(), "Remove root Entity(Lamp)");
    Undo::UndoLast();
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Lamp", "Room", "Lamp"})); // back in its place

    // Into another scene: under the selection, or as a root without one.
    SceneManager::NewScene();
    GameObject* hall = Root("Hall");
    Frame();
    Frame();
    ClickRow(hall);
    // The copy was taken in the previous scene and must outlive it.
    Chord({KeyCode::LeftControl, KeyCode::V});
    Frame();
    EXPECT_EQ(ChildNames(hall), (std::vector<std::string>{"Lamp"}));
    EXPECT_EQ(Newest(), "Add Entity(Lamp) to Entity(Hall)");
    ClickEmptySpace();
    EXPECT_TRUE(hierarchy().selection.expired());
    Chord({KeyCode::LeftControl, KeyCode::V});
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Hall", "Lamp"}));
    // Takes back the two pastes, newest first: the root Lamp, then the one under Hall.
    Undo::UndoLast();
    Undo::UndoLast();
    Frame();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Hall"}));
    EXPECT_TRUE(ChildNames(hall).empty());
}

TEST_F(HierarchyTest, CreateEmptyAndAddPrefabFromThePopup)
{
    // Written before the popup is used, since Load at the end is clicked without typing or
    // choosing a prefab.
    File::WriteAllText(folder + "/assets/prefabs/gameplay/CannonBall.prefab",
                       "{\"name\": \"CannonBall\", \"activeSelf\": true}");
    GameObject* room = Root("Room");
    Frame();
    ImGuiWindow* popup = PopupAt(*LocateRow(room));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(ClickWidget(Id(popup->ID, "Create Empty"), popup));
    ASSERT_EQ(ChildNames(room), (std::vector<std::string>{"GameObject"}));
    GameObject* created = room->children[0].get();
    EXPECT_EQ(hierarchy().selection.get(), created);
    EXPECT_EQ(inspector().inspected.get(), created);
    EXPECT_TRUE(LocateRow(created).has_value()); // the parent's node was opened
    EXPECT_EQ(Newest(), "Add Entity(GameObject) to Entity(Room)");
    Undo::UndoLast();
    Frame();
    EXPECT_TRUE(ChildNames(room).empty());

    // Over empty space the popup names the scene and, with nothing copied, offers no Paste.
    ImGuiWindow* tree = Tree();
    popup = PopupAt(ImVec2(tree->Pos.x + tree->Size.x - 6.0f, tree->Pos.y + tree->Size.y - 6.0f));
    ASSERT_NE(popup, nullptr);
    // Drawn text has no spaces, while the widget IDs are made from the full labels, as in "Add
    // Prefab" below.
    EXPECT_EQ(TextIn(*popup->DrawList), "emptyCreateEmptyAddPrefab");
    ASSERT_TRUE(Locate(Id(popup->ID, "Add Prefab"), popup).has_value());
    ImGuiWindow* menu = TopPopup();
    ASSERT_TRUE(ClickWidget(Id(menu->ID, "Load"), menu));
    // Opened over empty space, the popup has no entity to add to, so the prefab becomes the last
    // root.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Room", "CannonBall"}));
    EXPECT_EQ(Newest(), "Add root Entity(CannonBall)");
    EXPECT_EQ(hierarchy().selection->name(), "CannonBall");
    EXPECT_TRUE(GImGui->OpenPopupStack.empty());
}
} // namespace EditorTests
