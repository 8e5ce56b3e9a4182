// Editing the first level as a user goes about it: where the mouse counts, the history across scene
// loads, saving back, the question before edits would be lost, and the keyboard chords.
#include <gtest/gtest.h>

#include "core/File.h"
#include "editor/core/Command_RenameEntity.h"
#include "editor/core/Undo.h"
#include "editor/windows/History.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/GameLoop.h"
#include "engine/runtime/Resources.h"
#include "platform/Win32VirtualKey.h"
#include "tests/editor/level/LevelEditorFixture.h"

namespace EditorTests
{
using OrvelEngine::Tilemaps::Tilemap;

class LevelEditingFlowTest : public LevelEditorFixture
{
protected:
    // Tile painting into the level's tilemap with one of the palette's tiles.
    Tilemap* ArmPainting()
    {
        Tilemap* map = Find("Pathfinding")->GetComponent<Tilemap>();
        editor().tilePainting.target =
            stde::observer_ptr<Tilemap>(stde::dynamic_pointer_cast<Tilemap>(map->SharedFromThis()));
        editor().tilePainting.brush =
            OrvelEngine::Resources::Load<OrvelEngine::Tilemaps::Tile>("movra/Game/Environment/Tilemap/Tiles/wall");
        return map;
    }

    static size_t Steps() { return Undo::instance->undoList.Count(); }

    // Clicks the button of the open question labelled label.
    static void Answer(const char* label)
    {
        ImGuiWindow* question = TopPopup();
        ASSERT_NE(question, nullptr) << "no question is open";
        ASSERT_NE(std::string(question->Name).find("Unsaved changes"), std::string::npos) << question->Name;
        ASSERT_TRUE(ClickWidget(Id(question->ID, label), question)) << label;
    }

    static bool Quitting() { return OrvelEngine::GameLoop::instance->quit; }

    String SavedLevel() const
    {
        String text;
        File::TryReadAllText(folder + "/assets/scenes/level1.scene", text);
        return text;
    }

    // Makes the entity's name a recorded edit, as the Hierarchy's Rename does.
    static void Rename(GameObject* entity, const char* name)
    {
        Undo::Record(stde::shared_ptr<OrvelEditor::Command>(new OrvelEditor::Command_RenameEntity(entity, entity->name(), name)));
        entity->SetName(name);
    }
};

TEST_F(LevelEditingFlowTest, TheSceneTakesTheMouseOnlyWhereItsPictureIsSeen)
{
    ArmPainting();
    const ImVec2 floor = ClientPointOf(Vector2(40.0f, 40.0f));
    MouseClick(floor);
    ASSERT_EQ(Steps(), 1u) << "a click on the picture paints";

    // The History joins the Scene's group and covers it: its list is no picture to paint on.
    editor().windows.history->open = true;
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_NE(OrvelEditor::Windows::SceneView::shownFrame, GImGui->FrameCount) << "the Scene tab is still shown";
    MouseClick(floor);
    EXPECT_EQ(Steps(), 1u);
    const float size = editor().sceneCamera.orthographicSize;
    Wheel(floor, 2);
    EXPECT_EQ(editor().sceneCamera.orthographicSize, size) << "the wheel over the History zoomed the scene";

    // Back on the Scene tab, the picture takes both again.
    editor().windows.history->open = false;
    for (int i = 0; i < 4; ++i)
        Frame();
    Wheel(floor, 2);
    EXPECT_LT(editor().sceneCamera.orthographicSize, size);
}

TEST_F(LevelEditingFlowTest, WhilePaintingTheTransformToolLeavesTheSelectedTilemapWhereItIs)
{
    // The tilemap chosen in the Hierarchy, the move tool chosen, then a brush: the press paints.
    GameObject* map = Find("Pathfinding");
    hierarchy().Select(map);
    editor().gizmos.settings.transformTool = 1;
    editor().gizmos.transformGizmo.tool = 1;
    ArmPainting();
    MouseDrag(ClientPointOf(Vector2(20.0f, 20.0f)), ClientPointOf(Vector2(180.0f, 20.0f)));
    EXPECT_EQ(WorldPosition(map).x, 0.0f);
    EXPECT_EQ(WorldPosition(map).y, 0.0f);
    ASSERT_GE(Steps(), 2u);
    for (const std::string& step : History())
        EXPECT_EQ(step.rfind("Add Tile", 0), 0u) << step;
}

TEST_F(LevelEditingFlowTest, LoadingASceneAsksAboutUnsavedEditsAndStartsAFreshHistory)
{
    GameObject* board = Find("World/NoticeBoard");
    ASSERT_NE(board, nullptr);
    Hierarchy::Delete(*board);
    Frame();
    ASSERT_EQ(Find("World/NoticeBoard"), nullptr);

    // Cancel keeps the level and its step.
    editor().RequestLeave(OrvelEditor::EditorSystem::Leave::Load, "scenes/level1");
    Answer("Cancel");
    Frame();
    EXPECT_EQ(Find("World/NoticeBoard"), nullptr);
    EXPECT_EQ(Steps(), 1u);

    // Discard loads it afresh; the old scene's step is gone with it.
    editor().RequestLeave(OrvelEditor::EditorSystem::Leave::Load, "scenes/level1");
    Answer("Discard");
    for (int i = 0; i < 4; ++i)
        Frame();
    ASSERT_NE(Find("World/NoticeBoard"), nullptr);
    EXPECT_FALSE(Undo::CanUndo());
    OrvelEngine::Debug::instance->logText.clear();
    Chord({KeyCode::LeftControl, KeyCode::Z});
    int boards = 0;
    for (const stde::shared_ptr<GameObject>& child : Find("World")->children)
        boards += child->name() == "NoticeBoard" ? 1 : 0;
    EXPECT_EQ(boards, 1);
    EXPECT_EQ(Log().find("Undo fault"), std::string::npos);
    EXPECT_STREQ(editor().menu.saveSceneName, "scenes/level1");

    // Nothing unsaved: a load goes at once.
    editor().RequestLeave(OrvelEditor::EditorSystem::Leave::Load, "scenes/level1");
    Frame();
    EXPECT_EQ(TopPopup(), nullptr);
}

TEST_F(LevelEditingFlowTest, ASaveAfterEditingFramesWithoutAnEditWritesTheShippedFileAsItWas)
{
    // Frames of the edit view, a pick and a look through the HUD: nothing the drawing computes is stored.
    SceneClick(Find("World/Enemies/DumDum1"));
    for (int i = 0; i < 4; ++i)
        Frame();
    Chord({KeyCode::LeftControl, KeyCode::S});
    String shipped;
    ASSERT_TRUE(File::TryReadAllText(String(KM_SOURCE_DIR) + "/assets/scenes/level1.scene", shipped));
    EXPECT_TRUE(SavedLevel() == shipped) << "the save changed the level";
}

TEST_F(LevelEditingFlowTest, CtrlSSavesTheLevelToItsOwnFileAndQuitAsksOnlyWhileEditsAreUnsaved)
{
    Rename(Find("World/Enemies/DumDum2"), "Sentry");
    Chord({KeyCode::LeftControl, KeyCode::S});
    EXPECT_NE(SavedLevel().find("\"Sentry\""), std::string::npos);
    editor().RequestLeave(OrvelEditor::EditorSystem::Leave::Quit);
    Frame();
    EXPECT_TRUE(Quitting()) << "nothing was unsaved, yet quitting waited";
    OrvelEngine::GameLoop::instance->quit = false;

    // An undo after the save is an unsaved change again.
    Chord({KeyCode::LeftControl, KeyCode::Z});
    ASSERT_NE(Find("World/Enemies/DumDum2"), nullptr);
    editor().RequestLeave(OrvelEditor::EditorSystem::Leave::Quit);
    Answer("Cancel");
    EXPECT_FALSE(Quitting());
    editor().RequestLeave(OrvelEditor::EditorSystem::Leave::Quit);
    Answer("Save");
    EXPECT_TRUE(Quitting());
    EXPECT_EQ(SavedLevel().find("\"Sentry\""), std::string::npos);
    EXPECT_NE(SavedLevel().find("\"DumDum2\""), std::string::npos);
}

TEST_F(LevelEditingFlowTest, ClosingTheWindowAsksAsQuitDoesWhileEditsAreUnsaved)
{
    using namespace Platform;
    const HWND window = OrvelEngine::Plugins::Win32::GetHWND();
    const String shipped = SavedLevel();
    // The window's close button, and Alt+F4 as the keyboard sends it.
    const auto closeButton = [&] {
        PostMessage(window, WM_CLOSE, 0, 0);
        Frame();
    };
    const auto altF4 = [&] {
        constexpr LPARAM alt = LPARAM{1} << 29;
        constexpr LPARAM released = (LPARAM{1} << 30) | (LPARAM{1} << 31);
        PostMessage(window, WM_SYSKEYDOWN, VK_MENU, 1 | alt);
        PostMessage(window, WM_SYSKEYDOWN, VK_F1 + 3, 1 | alt);
        Frame();
        PostMessage(window, WM_SYSKEYUP, VK_F1 + 3, 1 | alt | released);
        PostMessage(window, WM_KEYUP, VK_MENU, 1 | released);
        Frame();
    };

    // Nothing unsaved: the window closes at once.
    closeButton();
    EXPECT_TRUE(Quitting());
    OrvelEngine::GameLoop::instance->quit = false;

    // Cancel keeps the editor running with the edit.
    Rename(Find("World/Enemies/DumDum2"), "Sentry");
    altF4();
    EXPECT_FALSE(Quitting()) << "the edit was lost without a question";
    Answer("Cancel");
    Frame();
    EXPECT_FALSE(Quitting());
    EXPECT_EQ(TopPopup(), nullptr) << "one Alt+F4 asked twice";
    ASSERT_NE(Find("World/Enemies/Sentry"), nullptr);

    // Discard quits and leaves the file as it was.
    closeButton();
    Answer("Discard");
    EXPECT_TRUE(Quitting());
    EXPECT_TRUE(SavedLevel() == shipped);
    OrvelEngine::GameLoop::instance->quit = false;

    // Save writes the edit, then quits.
    Rename(Find("World/Enemies/DumDum1"), "Guard");
    closeButton();
    EXPECT_FALSE(Quitting());
    Answer("Save");
    EXPECT_TRUE(Quitting());
    EXPECT_NE(SavedLevel().find("\"Guard\""), std::string::npos);
}

TEST_F(LevelEditingFlowTest, AChordFiresOnlyForAKeyThatWentDownUnderControl)
{
    // Control let go before P within one frame: typing, not a chord.
    PressRaw({KeyCode::LeftControl, KeyCode::A});
    ReleaseRaw({KeyCode::LeftControl, KeyCode::A});
    PressRaw({KeyCode::P});
    ReleaseRaw({KeyCode::P});
    Frame();
    EXPECT_EQ(editor().keptScene, nullptr);
    // Control, P and both let go within one frame: a chord.
    PressRaw({KeyCode::LeftControl, KeyCode::P});
    ReleaseRaw({KeyCode::P, KeyCode::LeftControl});
    Frame();
    EXPECT_NE(editor().keptScene, nullptr);
    Chord({KeyCode::RightControl, KeyCode::P});
    ASSERT_EQ(editor().keptScene, nullptr);

    // A text field with the focus takes the keys: no play, no undo of the level's step.
    Rename(Find("World/Enemies/DumDum2"), "Sentry");
    ASSERT_TRUE(ClickWidget(Id(Tree()->ID, "##Find"), Tree()));
    ASSERT_TRUE(ImGui::GetIO().WantTextInput);
    Chord({KeyCode::LeftControl, KeyCode::P});
    Chord({KeyCode::LeftControl, KeyCode::Z});
    EXPECT_EQ(editor().keptScene, nullptr);
    EXPECT_EQ(Steps(), 1u);
}
} // namespace EditorTests
