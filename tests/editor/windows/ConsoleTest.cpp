/*
 * Checks what the console stores and lists, without drawing a frame. Entries arrive through the
 * static Debug calls, which reach the console while the editor state is enabled, or directly
 * through AddLog. ListedLogs applies the kind toggles, collapsing and the text filter, and Listed
 * turns its result into "kind text" strings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Debug.h"
#include "engine/runtime/EditorState.h"
#include "editor/windows/Console.h"

namespace
{
using OrvelEditor::Windows::Console;
using OrvelEngine::Debug;

class ConsoleTest : public ::testing::Test
{
protected:
    ConsoleTest() : console("Console##0", true) { OrvelEngine::EditorState::enabled = true; }
    ~ConsoleTest() override { OrvelEngine::EditorState::Reset(); }

    std::vector<std::string> Listed() const
    {
        std::vector<std::string> texts;
        for (const Console::Log* entry : console.ListedLogs())
            texts.push_back(std::to_string(entry->kind) + " " + entry->text);
        return texts;
    }

    Console console;
};

TEST_F(ConsoleTest, TheLogHandsItsEntriesByKindAndNeverItsSystemLines)
{
    console.logs.Clear();
    Debug::Log("plain");
    Debug::LogWarning("careful");
    Debug::LogError("broken");
    Debug::LogSystem("internal");
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1 plain", "3 careful", "2 broken"}));
    EXPECT_TRUE(console.scrollToBottom);

    // The count stays at three because a message logged with the editor state off is not stored.
    OrvelEngine::EditorState::enabled = false;
    Debug::Log("editor off");
    EXPECT_EQ(console.logs.Count(), 3u);
}

TEST_F(ConsoleTest, The201stEntryDropsTheOldest)
{
    console.logs.Clear();
    // The log holds 200 entries, so the last of these pushes out "1" and leaves "2" to "201".
    for (int i = 1; i <= 201; ++i)
        console.AddLog({1, std::to_string(i)});
    ASSERT_EQ(console.logs.Count(), 200u);
    EXPECT_EQ(console.logs.begin()->text, "2");
    EXPECT_EQ(Listed().back(), "1 201");
}

TEST_F(ConsoleTest, CollapsingKeepsTheFirstOccurrenceAndAHiddenOneHidesItsRepeats)
{
    console.logs.Clear();
    console.AddLog({3, "same"});
    console.AddLog({3, "same"});
    // Repeats are matched by text alone: this entry folds into the first "same" although its kind
    // differs.
    console.AddLog({1, "same"});
    console.AddLog({2, "other"});
    console.AddLog({3, "same"});
    console.collapse = true;
    EXPECT_EQ(Listed(), (std::vector<std::string>{"3 same", "2 other"}));

    // The first "same" is a warning and now hidden. The one of kind 1 stays folded under it and
    // does not take its place.
    console.showWarning = false;
    EXPECT_EQ(Listed(), (std::vector<std::string>{"2 other"}));

    console.collapse = false;
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1 same", "2 other"}));
}

TEST_F(ConsoleTest, TheFilterKeepsOnlyMatchingTexts)
{
    console.logs.Clear();
    console.AddLog({1, "loading level"});
    console.AddLog({2, "texture missing"});
    console.AddLog({5, "odd kind"}); // kinds the toggles do not know are always listed
    std::snprintf(console.filter.InputBuf, sizeof(console.filter.InputBuf), "%s", "-texture");
    // InputBuf was written directly, so Build must parse it before it takes effect. The leading
    // minus excludes texts that match.
    console.filter.Build();
    EXPECT_EQ(Listed(), (std::vector<std::string>{"1 loading level", "5 odd kind"}));
}
} // namespace
