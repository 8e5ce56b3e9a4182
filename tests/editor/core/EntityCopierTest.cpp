/*
 * Checks that an entity can be copied once and pasted many times, as a root or under a parent, and
 * that each paste can be undone. Copy fills the clipboard held by EntityCopier::instance, and
 * Paste reads it without emptying it. Each successful paste also records a step in Undo::instance,
 * which UndoLast and RedoNext then move between the undo and redo lists.
 */
#include <gtest/gtest.h>

#include "editor/core/EntityCopier.h"
#include "editor/core/Undo.h"
#include "engine/scene/Transform.h"
#include "tests/editor/core/EditorFixture.h"

namespace EditorTests
{
using OrvelEditor::EntityCopier;
using OrvelEditor::Undo;

class EntityCopierTest : public EditorFixture
{
protected:
    EntityCopierTest() { StartEditor(); }
};

TEST_F(EntityCopierTest, OneCopyPastesAsIndependentDeepCopiesAgainAndAgain)
{
    GameObject* crate = Root("Crate");
    stde::shared_ptr<GameObject> lid(new GameObject("Lid", true));
    lid->AddTransform();
    lid->transform()->SetParent(crate->transform(), false);
    Frame(); // copies follow the synchronised hierarchy, as every editor frame leaves it

    EntityCopier::Copy(crate);
    // The rename comes after the copy, so pastes still named "Crate" show that the clipboard holds
    // its own state and not a link to the original.
    crate->name() = "Changed after the copy";
    GameObject* first = EntityCopier::Paste(nullptr);
    GameObject* second = EntityCopier::Paste(nullptr);
    Frame();

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Changed after the copy", "Crate", "Crate"}));
    EXPECT_NE(first->transform()->Find("Lid"), nullptr);
    // Each paste has a "Lid" of its own. A shallow copy would give both the same child.
    EXPECT_NE(first->transform()->Find("Lid"), second->transform()->Find("Lid"));
    EXPECT_NE(EntityCopier::instance->clipboard, nullptr);
}

TEST_F(EntityCopierTest, PasteUnderAParentAttachesTheCopyThere)
{
    GameObject* shelf = Root("Shelf");
    EntityCopier::Copy(Root("Box"));
    GameObject* pasted = EntityCopier::Paste(shelf->transform());
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->transform()->parent(), shelf->transform());
    // Only the original box is a root; the pasted one hangs under the shelf and must not be listed
    // here as well.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shelf", "Box"}));
}

TEST_F(EntityCopierTest, PasteWithAnEmptyClipboardAddsNothing)
{
    EXPECT_EQ(EntityCopier::Paste(nullptr), nullptr);
    EXPECT_TRUE(RootNames().empty());
}
namespace
{
std::vector<std::string> Descriptions(const Undo::CommandList& list)
{
    std::vector<std::string> names;
    for (const stde::shared_ptr<OrvelEditor::Command>& c : list)
        names.push_back(c->ToString());
    return names;
}
} // namespace

TEST_F(EntityCopierTest, EachPasteIsRecordedAndTwoUndosRemoveThemInReverseOrder)
{
    GameObject* shelf = Root("Shelf");
    GameObject* box = Root("Box");
    Frame();
    EntityCopier::Copy(box);
    GameObject* first = EntityCopier::Paste(nullptr);
    EntityCopier::Paste(shelf->transform());
    EXPECT_EQ(Descriptions(Undo::instance->undoList),
              (std::vector<std::string>{"Add root Entity(Box)", "Add Entity(Box) to Entity(Shelf)"}));

    Undo::UndoLast();
    // With the newest step undone the shelf has no children, and GetChild(0) then returns null.
    EXPECT_EQ(shelf->transform()->GetChild(0), nullptr);
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shelf", "Box", "Box"}));
    Undo::UndoLast();
    // The steps come off in reverse, first the one under the shelf and then the root, which leaves
    // the two originals.
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shelf", "Box"}));
    // An undone paste still says where it went.
    EXPECT_EQ(Descriptions(Undo::instance->redoList),
              (std::vector<std::string>{"Add root Entity(Box)", "Add Entity(Box) to Entity(Shelf)"}));

    Undo::RedoNext();
    Undo::RedoNext();
    EXPECT_EQ(RootNames(), (std::vector<std::string>{"Shelf", "Box", "Box"}));
    // Redo brings back the very object that was pasted, so pointers to it stay valid through undo
    // and redo. It returns at index 2, behind Shelf and Box.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects()[2], first);
    ASSERT_NE(shelf->transform()->GetChild(0), nullptr);
    EXPECT_EQ(shelf->transform()->GetChild(0)->gameObject->name(), "Box");
}

TEST_F(EntityCopierTest, AnEmptyClipboardRecordsNothing)
{
    EntityCopier::Paste(nullptr);
    // A paste that adds nothing must not leave a step behind, or the next undo would have nothing
    // to take back.
    EXPECT_FALSE(Undo::CanUndo());
}
} // namespace EditorTests
