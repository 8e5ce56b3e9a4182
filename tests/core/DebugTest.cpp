/*
 * Tests the debug log through its outputs: the accumulated log text, standard error, the process
 * console, the editor console and the String thrown by a fatal assertion. The fixture gives each
 * test a new log and installs two callbacks, which use the file-level flag and entry list that it
 * resets as well. Runs of identical warnings or errors are folded into a count, so expected texts
 * depend on the order of all earlier calls in a test. Assertion messages quote positions in
 * core/Debug.cpp, with one number for the log text and another for standard error.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/Debug.h"
#include "core/ObjectPool.h"

using OrvelEngine::Debug;

namespace
{
struct EditorEntry
{
    // The level as the editor receives it: 1 for a plain entry, 2 for an error, 3 for a warning.
    int kind;
    String message;
    bool operator==(const EditorEntry& other) const { return kind == other.kind && message == other.message; }
};

// Kept at file level so the captureless callbacks can reach both. A test can flip the flag midway
// without installing the callbacks again.
bool editorOn = false;
std::vector<EditorEntry> editorEntries;

// Each test starts with a fresh log and an editor console that records what it is handed.
class DebugTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Destroying first drops any log left over from earlier, so the text starts out empty.
        // Instantiate has to come before any check that reads Debug::instance.
        Debug::Destroy();
        Debug::Instantiate();
        editorOn = false;
        editorEntries.clear();
        Debug::SetEditorConsole([] { return editorOn; },
                                [](int kind, const String& message) { editorEntries.push_back({kind, message}); });
    }

    void TearDown() override
    {
        Debug::SetEditorConsole(nullptr, nullptr);
        // One test destroys the log in its own body, so this call can find no instance and has to
        // accept that.
        Debug::Destroy();
    }

    static const String& LogText() { return Debug::instance->logText; }
};

// The fatal form's thrown String, with its standard-error text.
std::pair<String, std::string> CatchLogAssert(const String& message)
{
    testing::internal::CaptureStderr();
    // A marker that no test uses as a message, so a call that returns without throwing shows up as
    // a mismatch.
    String thrown = "nothing thrown";
    try
    {
        Debug::LogAssert(message);
    }
    catch (const String& text)
    {
        thrown = text;
    }
    // Reached after a throw as well, which ends the capture before the next test writes to
    // standard error.
    return {thrown, testing::internal::GetCapturedStderr()};
}
}

TEST_F(DebugTest, EachLevelWritesItsPrefixedLine)
{
    Debug::Log("first");
    Debug::LogError("second");
    Debug::LogWarning("third");
    Debug::LogSystem("fourth");
    Debug::Log("");
    Debug::Log("two\nlines");
    // The prefix is written once per entry: an empty message still gets a line, and the second
    // line of a message has no prefix of its own.
    EXPECT_EQ(LogText(),
              "LOG______ : first\n"
              "ERROR____ : second\n"
              "WARNING__ : third\n"
              "SYSTEM___ : fourth\n"
              "LOG______ : \n"
              "LOG______ : two\nlines\n");
}

TEST_F(DebugTest, TrueAssertionWritesNothing)
{
    testing::internal::CaptureStderr();
    Debug::Assert(true, "never shown");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(LogText(), "");
}

TEST_F(DebugTest, FailedAssertionsRunTogetherInTheLogText)
{
    testing::internal::CaptureStderr();
    Debug::Assert(false, "first");
    Debug::Assert(false, "second");
    Debug::Log("after");
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Assertion failed in core/Debug.cpp line 25: first\n"
              "Assertion failed in core/Debug.cpp line 25: second\n");
    // Unlike the standard-error text, an assertion in the log text ends without a line feed, so
    // the next entry continues on the same line.
    EXPECT_EQ(LogText(),
              "Assertion in core/Debug.cpp line 24: first"
              "Assertion in core/Debug.cpp line 24: second"
              "LOG______ : after\n");
}

TEST_F(DebugTest, FatalAssertionReportsAndThrowsTheMessage)
{
    auto [thrown, error] = CatchLogAssert("x");
    // The thrown String is the bare message; the position appears only in the two written texts.
    EXPECT_EQ(thrown, "x");
    EXPECT_EQ(error, "Assertion in core/Debug.cpp line 45: x\n");
    EXPECT_EQ(LogText(), "Assertion in core/Debug.cpp line 44: x");
}

TEST_F(DebugTest, WithoutTheLogOnlyTheErrorStreamAndTheThrowRemain)
{
    Debug::Destroy();
    Debug::Log("lost");
    // Without a log this must not use up the single console a process can open: the console test
    // further down runs in the same process and still expects to get it.
    Debug::CreateConsole(true);

    testing::internal::CaptureStderr();
    Debug::Assert(false, "early");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Assertion failed in core/Debug.cpp line 25: early\n");

    auto [thrown, error] = CatchLogAssert("OrvelEngine not instantiated.");
    EXPECT_EQ(thrown, "OrvelEngine not instantiated.");
    EXPECT_EQ(error, "Assertion in core/Debug.cpp line 45: OrvelEngine not instantiated.\n");
    // None of the calls above brought the log back into being.
    EXPECT_EQ(Debug::instance, nullptr);
}

TEST_F(DebugTest, EditorConsoleTakesAllButSystemEntriesWhileEnabled)
{
    Debug::Log("hidden");
    // The entry logged while the flag was off is dropped, not queued, and so is missing from the
    // expected list below too.
    EXPECT_TRUE(editorEntries.empty());

    editorOn = true;
    Debug::Log("log");
    Debug::LogError("error");
    Debug::LogWarning("warning");
    Debug::LogSystem("system");
    testing::internal::CaptureStderr();
    Debug::Assert(false, "assert");
    // The text is discarded; the call is there to end the capture.
    testing::internal::GetCapturedStderr();

    const std::vector<EditorEntry> expected = {{1, "log"}, {2, "error"}, {3, "warning"}};
    EXPECT_EQ(editorEntries, expected);
}

// A flood of one warning or error is two lines, the count kept current; a different level or text, or
// anything else written to the log text, starts afresh. The editor gets the count when the run ends.
// Plain and system entries are events each time (a save, a scene loaded): every one is written.
TEST_F(DebugTest, ARunOfIdenticalFaultsIsWrittenOnceWithACount)
{
    editorOn = true;
    for (int i = 0; i < 1000; i++)
        Debug::LogWarning("pool exhausted");
    // The first of the 1000 calls writes the entry and the other 999 only raise the number, so the
    // log text holds one count line instead of 999.
    EXPECT_EQ(LogText(), "WARNING__ : pool exhausted\nWARNING__ : The entry above was repeated 999 more times\n");
    // Same text but another level, so this starts a new run. Its single repeat also checks the
    // singular wording, "1 more time".
    Debug::LogError("pool exhausted");
    Debug::LogError("pool exhausted");
    Debug::LogWarning("other");
    Debug::LogWarning("other");
    Debug::LogWarning("other");
    testing::internal::CaptureStderr();
    // The assertion breaks the run of "other", so the next one is written whole, directly behind
    // the assertion's unterminated text.
    Debug::Assert(false, "assert");
    testing::internal::GetCapturedStderr();
    Debug::LogWarning("other");
    Debug::Log("saved");
    Debug::Log("saved");
    Debug::LogSystem("loaded");
    Debug::LogSystem("loaded");
    EXPECT_EQ(LogText(), "WARNING__ : pool exhausted\nWARNING__ : The entry above was repeated 999 more times\n"
                         "ERROR____ : pool exhausted\nERROR____ : The entry above was repeated 1 more time\n"
                         "WARNING__ : other\nWARNING__ : The entry above was repeated 2 more times\n"
                         "Assertion in core/Debug.cpp line 24: assertWARNING__ : other\n"
                         "LOG______ : saved\nLOG______ : saved\nSYSTEM___ : loaded\nSYSTEM___ : loaded\n");
    // The editor sees no intermediate counts, only the final one, delivered before the entry that
    // ended the run. The "other" after the assertion was never repeated and so has no count behind
    // it.
    const std::vector<EditorEntry> expected = {
        {3, "pool exhausted"}, {3, "The entry above was repeated 999 more times"},
        {2, "pool exhausted"}, {2, "The entry above was repeated 1 more time"},
        {3, "other"},          {3, "The entry above was repeated 2 more times"},
        {3, "other"},          {1, "saved"},
        {1, "saved"},
    };
    EXPECT_EQ(editorEntries, expected);

    // Taking the text away ends the run too: the next entry is written whole.
    Debug::LogWarning("other");
    // Emptied behind the log's back: if the run carried on, the next warning would leave a count
    // referring to an entry that is no longer there.
    Debug::instance->logText.clear();
    Debug::LogWarning("other");
    EXPECT_EQ(LogText(), "WARNING__ : other\n");
}

TEST_F(DebugTest, PoolOverflowIsAWarning)
{
    System::ObjectPoolReport("ObjectPool<Transform> overflowed");
    EXPECT_EQ(LogText(), "WARNING__ : ObjectPool<Transform> overflowed\n");
}

// The whole console story in one test: a process opens its console once.
TEST_F(DebugTest, ConsoleOpensOnceAndShowsBareMessages)
{
    testing::internal::CaptureStdout();
    Debug::Log("before any console");
    Debug::CreateConsole(false);
    Debug::Log("still none");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Passing false opens nothing, so the handle is still null.
    EXPECT_EQ(Debug::instance->consoleHandle, nullptr);

    Debug::CreateConsole(true);
    ASSERT_NE(Debug::instance->consoleHandle, nullptr);
    testing::internal::CaptureStdout();
    Debug::LogWarning("shown");
    Debug::LogWarning("shown");
    Debug::LogWarning("shown");
    // Ends the run of "shown": the console gets its count only now, as a printed line cannot be
    // updated like the log text.
    Debug::LogSystem("two\nlines");
    Debug::CreateConsole(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "shown\nThe entry above was repeated 2 more times\ntwo\nlines\nDebug console already created\n");

    // A new log in the same process cannot open another console.
    Debug::Destroy();
    // The record of the opened console outlives the log object. The new log therefore keeps a null
    // handle, and its messages, including the refusal, reach the log text but not standard output.
    Debug::Instantiate();
    testing::internal::CaptureStdout();
    Debug::CreateConsole(true);
    Debug::Log("no console");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(Debug::instance->consoleHandle, nullptr);
    EXPECT_EQ(LogText(), "LOG______ : Debug console already created\nLOG______ : no console\n");
}
