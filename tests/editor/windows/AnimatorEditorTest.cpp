/*
 * Drives the Animator window with simulated clicks, keys and drags, then checks the layer table
 * behind it. SetUp opens the window and moves the working directory to the test folder, because
 * the save path is relative to it. A click needs an ImGui ID, which Widget builds from the window
 * and a label, and RowWidget from the window, a row number and a label. Table copies the names and
 * clip paths so that whole states can be compared. Some steps write straight into the window's
 * text buffers instead of typing.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "editor/windows/AnimatorEditor.h"
#include "tests/editor/windows/HierarchyFixture.h"

namespace EditorTests
{
using OrvelEditor::Windows::AnimatorEditor;

// The editor with the Animator window shown, run from the test folder.
class AnimatorEditorTest : public HierarchyFixture
{
protected:
    void SetUp() override
    {
        // The old directory is stored before the move, so that TearDown can go back to it.
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        HierarchyFixture::SetUp();
        ASSERT_EQ(chdir(folder.c_str()), 0);
        animator().open = true;
        Frame();
        Show("Animator");
    }

    // The working directory belongs to the whole process: left changed, it would carry over into
    // the tests that run next.
    void TearDown() override { ASSERT_EQ(chdir(previous), 0); }

    static AnimatorEditor& animator() { return *editor().windows.animatorEditor; }
    static ImGuiWindow* View() { return PanelOf("Animator"); }
    static ImGuiID Widget(const char* label) { return Id(View()->ID, label); }
    // Rows count from 1, so row 1 is layers[0].
    static ImGuiID RowWidget(int row, const char* label) { return Id(Id(View()->ID, row), label); }

    static std::vector<std::pair<std::string, std::string>> Table()
    {
        std::vector<std::pair<std::string, std::string>> table;
        for (const AnimatorEditor::AnimatorLayer& layer : animator().layers)
            table.emplace_back(layer.name, layer.clipPath);
        return table;
    }
    using Rows = std::vector<std::pair<std::string, std::string>>;

    char previous[4096] = {};
};

TEST_F(AnimatorEditorTest, AddNumbersClashingNamesAndDeleteFreesTheNumber)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ClickWidget(Widget("Add"), View()));
    EXPECT_EQ(Table(), (Rows{{"New Layer", "null"}, {"New Layer 0", "null"}, {"New Layer 1", "null"}}));

    // Row 2 is "New Layer 0". With its number free again, the next Add takes 0 rather than 2 and
    // puts the layer at the end.
    ASSERT_TRUE(ClickWidget(RowWidget(2, "Delete"), View()));
    EXPECT_EQ(Table(), (Rows{{"New Layer", "null"}, {"New Layer 1", "null"}}));
    ASSERT_TRUE(ClickWidget(Widget("Add"), View()));
    EXPECT_EQ(Table().back().first, "New Layer 0");

    // Delete takes exact copies of the pressed row with it.
    std::snprintf(animator().layers[1].name, 512, "%s", "New Layer");
    // The names are now "New Layer", "New Layer" and "New Layer 0", all with the clip "null", so
    // pressing row 1 leaves only the last.
    ASSERT_TRUE(ClickWidget(RowWidget(1, "Delete"), View()));
    EXPECT_EQ(Table(), (Rows{{"New Layer 0", "null"}}));
}

TEST_F(AnimatorEditorTest, TypingIntoANameKeepsWhatIsTyped)
{
    ASSERT_TRUE(ClickWidget(Widget("Add"), View()));
    ASSERT_TRUE(ClickWidget(Widget("Add"), View()));
    ASSERT_TRUE(ClickWidget(RowWidget(1, "##name"), View()));
    Type("xy");
    EXPECT_EQ(Table()[0].first, "New Layerxy");
    // A name typed to equal another row's gets the next free number.
    EXPECT_EQ(animator().MakeUniqueLayerName("New Layer 0", &animator().layers[0]), "New Layer 0 0");
    // The second argument is the layer being named, which does not clash with itself: layers[1]
    // keeps the name it already has. For layers[0] it is taken, and the number goes after the
    // whole text.
    EXPECT_EQ(animator().MakeUniqueLayerName("New Layer 0", &animator().layers[1]), "New Layer 0");
}

TEST_F(AnimatorEditorTest, DraggingOneRowOntoAnotherSwapsThem)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ClickWidget(Widget("Add"), View()));
    // A clip on the first row alone shows that the whole layer moves, not just its name.
    std::snprintf(animator().layers[0].clipPath, 512, "%s", "anims/walk");
    const std::optional<ImVec2> first = Locate(RowWidget(1, "Drag"), View());
    const std::optional<ImVec2> third = Locate(RowWidget(3, "Drag"), View());
    ASSERT_TRUE(first && third);
    MoveTo(*first);
    PressRaw({KeyCode::MouseLeft});
    Frame();
    // The way to row 3 passes the middle row, which must stay put. Swapping with each row on the
    // way would end in "New Layer 0", "New Layer 1", "New Layer".
    MoveTo(ImVec2(first->x, (first->y + third->y) / 2.0f));
    Frame();
    MoveTo(*third);
    Frame();
    Frame();
    ReleaseRaw({KeyCode::MouseLeft});
    Frame();
    EXPECT_EQ(Table(), (Rows{{"New Layer 1", "null"}, {"New Layer 0", "null"}, {"New Layer", "anims/walk"}}));
}

TEST_F(AnimatorEditorTest, SaveWritesTheTableAndLoadReadsItBack)
{
    File::WriteAllText(folder + "/assets/anims/walk.anim", R"({"duration": 1, "bindings": []})");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(ClickWidget(Widget("Add"), View()));
    std::snprintf(animator().layers[0].name, 512, "%s", "100%s");
    std::snprintf(animator().layers[0].clipPath, 512, "%s", "anims/walk");
    std::snprintf(animator().savePath, 512, "%s", "assets/made/hero.controller");
    ASSERT_TRUE(ClickWidget(Widget("Save"), View()));
    String text;
    ASSERT_TRUE(File::TryReadAllText(folder + "/assets/made/hero.controller", text));
    const rapidjson::Document written = JsonParse(text);
    const rapidjson::Value& infos = written["animatorClipInfos"];
    ASSERT_EQ(infos.Size(), 3u);
    EXPECT_STREQ(infos[0].MemberBegin()->name.GetString(), "name");
    EXPECT_STREQ(infos[0]["clip"].GetString(), "anims/walk");
    EXPECT_STREQ(infos[2]["clip"].GetString(), "null");

    const Rows saved = Table();
    // Emptied first, so that the rows compared below can only come from the file.
    animator().layers.Clear();
    // Save was given the full relative path; Load takes one below assets and without the
    // extension.
    std::snprintf(animator().loadPath, 512, "%s", "made/hero");
    ASSERT_TRUE(ClickWidget(Widget("Load"), View()));
    // A layer saved without a clip names the clip "null", which does not exist.
    EXPECT_EQ(Table(), saved);
    // The name must be drawn as plain text: used as a printf format, its "%s" would read an
    // argument that is not there.
    EXPECT_NE(ShownText().find("100%s"), std::string::npos);

    // Not JSON: reported, and the table stays.
    File::WriteAllText(folder + "/assets/made/bad.controller", "{\"animatorClipInfos\": [");
    std::snprintf(animator().loadPath, 512, "%s", "made/bad");
    OrvelEngine::Debug::instance->logText.clear();
    ASSERT_TRUE(ClickWidget(Widget("Load"), View()));
    EXPECT_NE(Log().find("AnimatorController: " + folder + "/assets/made/bad.controller is not valid JSON"),
              std::string::npos)
        << Log();
    EXPECT_EQ(Table(), saved);
}
} // namespace EditorTests
