/*
 * Checks the saved records of a game from file to memory and back: where the file lives, what
 * loading makes of missing, damaged or unreadable files, and when saving really writes. Each test
 * runs in its own temporary home folder and usually calls Start to load, changes records through
 * the setters, then calls Save and compares the file, the log and the dirty flag. That flag links
 * the steps: a change sets it, a successful load or save leaves it clear, and a failed save keeps
 * it set. Files are placed before Start, since that is when they are read.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <filesystem>

#include "core/Debug.h"
#include "core/File.h"
#include "core/Json.h"
#include "engine/runtime/FrontEnd.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/UserDataStore.h"

using OrvelEngine::Debug;
using OrvelEngine::FrontEnd;
using OrvelEngine::Records;
using OrvelEngine::UserDataStore;

namespace
{
namespace fs = std::filesystem;

fs::path Path(const String& path)
{
    return fs::path(static_cast<const std::string&>(path));
}

// Sets or unsets an environment variable for the fixture's lifetime.
class ScopedEnv
{
public:
    // Copies the old value before changing the variable, because the text getenv points to may not
    // survive setenv. The name is kept as a pointer and must outlive the object, as the literals
    // used here do.
    ScopedEnv(const char* name, const char* value) : name(name)
    {
        if (const char* old = std::getenv(name))
        {
            // Tells a variable that was set but empty from one that was not set, so the destructor
            // restores the right one of the two.
            hadValue = true;
            oldValue = old;
        }
        Set(value);
    }
    ~ScopedEnv() { Set(hadValue ? oldValue.c_str() : nullptr); }
    // Null unsets the variable, while an empty string sets it to nothing; the path test needs
    // both.
    void Set(const char* value)
    {
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

private:
    const char* name;
    bool hadValue = false;
    std::string oldValue;
};

// HOME points at a fresh temporary folder; the records are named as at start-up, for the game
// "Movra", but not loaded yet.
class RecordsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's real name over the X characters, so the pattern has to be a
        // writable array and not a literal.
        char pattern[] = "/tmp/records-test-XXXXXX";
        home = mkdtemp(pattern);
        homeVariable.Set(home.c_str());
        // With the profile variable unset, HOME alone decides the folder, whatever the machine
        // running the tests has set.
        profileVariable.Set(nullptr);
        FrontEnd::Instantiate();
        FrontEnd::instance->inGameName = "Movra";
        Debug::Instantiate();
        UserDataStore::Instantiate();
        Records::Instantiate();
        recordPath = home + "/OrvelEngine/data/records/Movra.record";
    }
    void TearDown() override
    {
        FrontEnd::Destroy();
        fs::remove_all(Path(home));
    }

    // Names and loads the records, as start-up does.
    void Start()
    {
        // The folder comes first because SetName loads the file and needs the full path by then.
        // Tests may call Start again to reload from disk.
        UserDataStore::SetFolder("data");
        Records::SetName("records");
    }
    static String Log() { return Debug::instance->logText; }
    // The text shows the members in their stored order, so tests can check the order as well as
    // the values.
    static String Data() { return JsonToString(*Records::instance->data); }

    ScopedEnv homeVariable{"HOME", nullptr};
    ScopedEnv profileVariable{"USERPROFILE", nullptr};
    String home;
    String recordPath;
};

// An empty HOME counts as missing, just like an unset one. The rest of the path is joined with
// forward slashes even after a Windows-style folder.
TEST_F(RecordsTest, TheFileLivesInTheHomeFolderElseTheUserProfile)
{
    struct Case
    {
        const char* home;
        const char* profile;
        const char* expected;
    };
    const Case cases[] = {
        {"/home/ana", "C:\\Users\\ana", "/home/ana/OrvelEngine/data/records/Movra.record"},
        {"", "C:\\Users\\ana", "C:\\Users\\ana/OrvelEngine/data/records/Movra.record"},
        {nullptr, "C:\\Users\\ana", "C:\\Users\\ana/OrvelEngine/data/records/Movra.record"},
    };
    for (const Case& c : cases)
    {
        homeVariable.Set(c.home);
        profileVariable.Set(c.profile);
        UserDataStore::SetFolder("data");
        // Setting the field directly, without SetName, gives the path its name without loading
        // anything from these made-up folders.
        Records::instance->name = "records";
        EXPECT_EQ(Records::GetFilePath(), c.expected);
    }
}

// No file is the normal state of a first start, so it is not logged as an error, and the records
// are not marked as changed.
TEST_F(RecordsTest, AMissingFileGivesEmptyCleanRecordsWithoutAWord)
{
    Start();
    EXPECT_EQ(Data(), "{}");
    EXPECT_FALSE(Records::instance->dirty);
    EXPECT_EQ(Log(), "");
}

TEST_F(RecordsTest, SaveWritesThePrettyPrintedObjectAndCreatesTheFolders)
{
    Start();
    Records::SetInt("MaxCombo", 12);
    // The float is stored as a double, so the file shows the nearest float to 0.1 with all its
    // digits: 0.10000000149011612.
    Records::SetFloat("TotalTime", 0.1f);
    Records::SetBool("PlayerDied", true);
    Records::SetString("nextLevel", "scenes/level2");
    // Setting an existing key replaces its value in place: MaxCombo stays first in the file, now
    // with 13.
    Records::SetInt("MaxCombo", 13);
    Records::Save();

    EXPECT_EQ(File::ReadAllText(recordPath), "{\n"
                                             "  \"MaxCombo\": 13,\n"
                                             "  \"TotalTime\": 0.10000000149011612,\n"
                                             "  \"PlayerDied\": true,\n"
                                             "  \"nextLevel\": \"scenes/level2\"\n"
                                             "}");
    EXPECT_EQ(Log(), "LOG______ : Saving Record to: " + recordPath + "\n");
    EXPECT_FALSE(Records::instance->dirty);
    // The text goes to a temporary file that is then renamed over the records, so none may be left
    // after a good save.
    EXPECT_FALSE(fs::exists(Path(recordPath + ".tmp")));
}

TEST_F(RecordsTest, SaveWritesOnlyWhenSomethingChanged)
{
    Start();
    Records::SetInt("MaxCombo", 3);
    Records::Save();
    // With the file deleted, a second write would show by bringing it back.
    fs::remove(Path(recordPath));
    Records::Save();
    EXPECT_FALSE(fs::exists(Path(recordPath)));

    // The same value again still counts as a change.
    Records::SetInt("MaxCombo", 3);
    Records::Save();
    EXPECT_TRUE(fs::exists(Path(recordPath)));
}

TEST_F(RecordsTest, LoadReadsWhatSaveWrote)
{
    // Windows line ends in the file are plain white space to the parser and do not come back in
    // the printed text.
    File::WriteAllText(recordPath, "{\r\n  \"currentLevel\": \"scenes/hub\",\r\n  \"MaxCombo\": 4\r\n}");
    Start();
    EXPECT_EQ(Data(), "{\n  \"currentLevel\": \"scenes/hub\",\n  \"MaxCombo\": 4\n}");
    EXPECT_FALSE(Records::instance->dirty);
}

// Removal does not keep the order: taking a out of a, b, c puts c in its place, which leaves c, b.
// A key that is absent leaves the dirty flag clear.
TEST_F(RecordsTest, RemoveMovesTheLastMemberIntoTheGapAndChangesOnlyWhenPresent)
{
    Start();
    Records::SetInt("a", 1);
    Records::SetInt("b", 2);
    Records::SetInt("c", 3);
    Records::Save();

    Records::Remove("missing");
    EXPECT_FALSE(Records::instance->dirty);

    Records::Remove("a");
    EXPECT_TRUE(Records::instance->dirty);
    EXPECT_EQ(Data(), "{\n  \"c\": 3,\n  \"b\": 2\n}");
}

// Clearing sets the flag even when the records were already empty.
TEST_F(RecordsTest, ClearEmptiesTheObjectAndAlwaysCountsAsAChange)
{
    Start();
    Records::Clear();
    EXPECT_TRUE(Records::instance->dirty);
    Records::SetInt("a", 1);
    Records::Clear();
    EXPECT_EQ(Data(), "{}");
}

// A damaged file must not keep the game from ever starting again: it is kept aside for inspection
// and the game goes on with empty records.
TEST_F(RecordsTest, AFileThatIsNotAJsonObjectIsCopiedAsideAndTheRecordsStartEmpty)
{
    // The first two texts fail to parse; the array and the number are valid JSON but not objects.
    // All four must end the same way.
    const char* const texts[] = {"{\"MaxCombo\": 4", "", "[1, 2]", "42"};
    for (const char* text : texts)
    {
        // Removes the copy from the round before, so the one checked below was made in this round.
        fs::remove(Path(recordPath + ".bad"));
        Debug::instance->logText.clear();
        File::WriteAllText(recordPath, text);
        Start();
        EXPECT_EQ(Data(), "{}") << text;
        EXPECT_FALSE(Records::instance->dirty) << text;
        EXPECT_EQ(File::ReadAllText(recordPath + ".bad"), text);
        // Text that is not JSON at all is first reported with the place of the error.
        const String aside = "ERROR____ : Records file " + recordPath + " is not a JSON object; copied aside to " +
                             recordPath + ".bad and starting with empty records\n";
        const String log = Log();
        // Stops here if the log is too short, since the unsigned subtraction below would wrap
        // round to a huge offset.
        ASSERT_GE(log.size(), aside.size()) << text;
        EXPECT_EQ(log.substr(log.size() - aside.size()), aside) << text;
        if (log.size() > aside.size())
        {
            // rfind with position 0 matches only at the very start, so the parse error has to come
            // before the line about the copy.
            EXPECT_EQ(log.rfind("ERROR____ : JSON Parsing error in " + recordPath + " at line 1, offset ", 0), 0u)
                << log;
        }
    }

    Records::SetInt("MaxCombo", 1);
    Records::Save();
    EXPECT_EQ(File::ReadAllText(recordPath), "{\n  \"MaxCombo\": 1\n}");
}

// Numbers read at full precision: what the file holds is the double that is saved back.
TEST_F(RecordsTest, NumbersLoadAndSaveBackExactly)
{
    const String text = File::ReadAllText(KM_SOURCE_DIR "/tests/data/bad-inputs/records-number-drift.record");
    // Parses the first number after the first colon on its own, as the reference for what the
    // records must hold.
    const double written = std::strtod(text.c_str() + text.find(':') + 1, nullptr);
    File::WriteAllText(recordPath, text);
    Start();
    EXPECT_EQ(Records::instance->data->FindMember("neg")->value.GetDouble(), written);
    // Loading leaves the flag clear, and Save would then write nothing; setting it by hand forces
    // the round trip without touching the number.
    Records::instance->dirty = true;
    Records::Save();
    Start();
    EXPECT_EQ(Records::instance->data->FindMember("neg")->value.GetDouble(), written);
}

TEST_F(RecordsTest, ANumberTooLargeForADoubleDropsOnlyItsKey)
{
    const String huge = File::ReadAllText(KM_SOURCE_DIR "/tests/data/bad-inputs/records-huge-number-becomes-null.record");
    // The number sits inside a nested object, so the test also shows that its parent stays, as an
    // empty object, next to the untouched key.
    File::WriteAllText(recordPath, "{\"kept\": 1, \"deep\": " + huge + "}");
    Start();
    EXPECT_EQ(Data(), "{\n  \"kept\": 1,\n  \"deep\": {}\n}");
    EXPECT_EQ(Log(), "WARNING__ : Records file " + recordPath + ": the number of \"n\" is too large and is dropped\n");
    EXPECT_FALSE(fs::exists(Path(recordPath + ".bad")));
}

TEST_F(RecordsTest, AFailedSaveIsLoggedWithItsReasonAndTriedAgainLater)
{
    Start();
    // A folder where a file should be: in place of the records, the rename fails; in place of the
    // temporary file, its write does.
    for (const String& blocked : {recordPath, String(recordPath + ".tmp")})
    {
        SCOPED_TRACE(blocked);
        Debug::instance->logText.clear();
        // Also creates the parent folders, so the save fails at the blocked name and not for want
        // of a folder.
        fs::create_directories(Path(blocked));
        Records::SetInt("MaxCombo", 7);
        Records::Save();
        EXPECT_TRUE(Records::instance->dirty);
        EXPECT_EQ(Log(), "LOG______ : Saving Record to: " + recordPath + "\nERROR____ : Could not save records to: " +
                             recordPath + " (Is a directory)\n");
        fs::remove(Path(blocked));
    }
    EXPECT_FALSE(fs::exists(Path(recordPath + ".tmp")));
    // No setter is called first: the flag left by the failed saves is enough to make this one
    // write.
    Records::Save();
    EXPECT_FALSE(Records::instance->dirty);
    EXPECT_EQ(File::ReadAllText(recordPath), "{\n  \"MaxCombo\": 7\n}");
}

// A file that is there but cannot be read is moved out of the way, and the game starts and saves.
TEST_F(RecordsTest, AnUnreadableFileIsMovedAsideAndTheRecordsStartEmpty)
{
    // The inner folder serves as a marker: finding it under the .bad name proves the folder was
    // moved with its contents.
    fs::create_directories(Path(recordPath + "/inside"));
    Start();
    EXPECT_EQ(Data(), "{}");
    EXPECT_EQ(Log(), "ERROR____ : Records file " + recordPath + " cannot be read (it is a folder); moved aside to " +
                         recordPath + ".bad and starting with empty records\n");
    EXPECT_TRUE(fs::is_directory(Path(recordPath + ".bad/inside")));
    Records::SetInt("MaxCombo", 1);
    Records::Save();
    EXPECT_EQ(File::ReadAllText(recordPath), "{\n  \"MaxCombo\": 1\n}");
}

// SetUp already unset the profile variable, so neither source is left. The records still work in
// memory and stay marked as changed.
TEST_F(RecordsTest, WithoutAHomeFolderNothingIsReadOrWritten)
{
    homeVariable.Set(nullptr);
    Start();
    Records::SetInt("MaxCombo", 7);
    Records::Save();
    EXPECT_TRUE(Records::instance->dirty);
    // An empty home joined to the rest of the path would point at the root of the disk, so nothing
    // may appear there.
    EXPECT_FALSE(fs::exists(Path("/OrvelEngine")));
    // The first line comes from start-up and the second from the save, so the player's loss is
    // reported at both moments.
    EXPECT_EQ(Log(), "ERROR____ : No user folder: neither HOME nor USERPROFILE is set, so records will not be saved\n"
                     "ERROR____ : Records not saved: there is no user folder (neither HOME nor USERPROFILE is set)\n");
}
} // namespace
