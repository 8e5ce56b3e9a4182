/*
 * Tests the file helpers against the real file system: existence, reading, writing with folder
 * creation, and the check on names taken from data. The fixture makes a temporary folder the
 * working directory, so relative paths in the tests resolve inside it, and removes it afterwards.
 * Files are prepared and inspected with raw binary streams, not with the helpers being tested, so
 * changes to line endings on either side become visible.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

#include "core/File.h"

namespace
{
// Each test runs in a fresh empty folder as its working directory.
class FileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A writable array, because mkdtemp replaces the X characters in place with the name it
        // picked.
        char pattern[] = "/tmp/km-file-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = pattern;
        // With a null buffer getcwd allocates the result itself, which is why it is freed after
        // being copied.
        char* cwd = getcwd(nullptr, 0);
        previous = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(root.c_str()), 0);
    }

    void TearDown() override
    {
        // Leaves the folder before it is deleted, so the process does not stay in a directory that
        // no longer exists.
        ASSERT_EQ(chdir(previous.c_str()), 0);
        std::system(("rm -rf '" + root + "'").c_str());
    }

    static void WriteRaw(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadRaw(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    static bool IsFolder(const std::string& path)
    {
        struct stat status;
        // The status is filled in only when stat succeeds, so the mode must be looked at second.
        return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
    }

    std::string root;
    std::string previous;
};
}

TEST_F(FileTest, ExistsForFilesAndFolders)
{
    WriteRaw("file.txt", "x");
    mkdir("folder", 0777);
    EXPECT_TRUE(File::Exists("file.txt"));
    EXPECT_TRUE(File::Exists("folder"));
    EXPECT_TRUE(File::Exists("folder/"));
    EXPECT_FALSE(File::Exists("missing.txt"));
    EXPECT_FALSE(File::Exists(""));
}

TEST_F(FileTest, BothReadersDropEveryCarriageReturn)
{
    WriteRaw("lines.txt", "a\r\nb\r\nlone\rcr\r");
    // Carriage returns vanish even when no line feed follows: "lone\rcr\r" becomes "lonecr", not
    // two lines.
    EXPECT_EQ(File::ReadAllText("lines.txt"), "a\nb\nlonecr");

    String text = "old";
    EXPECT_TRUE(File::TryReadAllText("lines.txt", text));
    EXPECT_EQ(text, "a\nb\nlonecr");
}

TEST_F(FileTest, TryReadLeavesTextAloneWhenNothingOpens)
{
    mkdir("folder", 0777);
    String text = "kept";
    EXPECT_FALSE(File::TryReadAllText("missing.txt", text));
    // A folder counts as a failed read, even though the path exists.
    EXPECT_FALSE(File::TryReadAllText("folder", text));
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(File::ReadAllText("missing.txt"), "");

    WriteRaw("empty.txt", "");
    // An empty file is a successful read and does overwrite the text, which is how callers can
    // tell it from a missing one.
    EXPECT_TRUE(File::TryReadAllText("empty.txt", text));
    EXPECT_EQ(text, "");
}

TEST_F(FileTest, WriteCreatesEveryMissingFolder)
{
    struct Case
    {
        const char* path;
        std::vector<const char*> folders;
    };
    // Each slash ends a folder to create, at any depth. The doubled slash in "a//b/c.txt" gives an
    // empty piece that must not stop the rest, so "a" and "a/b" both appear.
    const Case cases[] = {
        {"records/x/y.record", {"records", "records/x"}},
        {"a//b/c.txt", {"a", "a/b"}},
        {"plain.txt", {}},
    };
    for (const Case& c : cases)
    {
        File::WriteAllText(c.path, "{}");
        EXPECT_EQ(ReadRaw(c.path), "{}") << c.path;
        for (const char* folder : c.folders)
            EXPECT_TRUE(IsFolder(folder)) << folder;
    }
    // The file without "/" lands in the working directory itself.
    EXPECT_EQ(ReadRaw(root + "/plain.txt"), "{}");
}

TEST_F(FileTest, WriteTakesAbsolutePathsAndBackslashPieces)
{
    // A backslash is an ordinary character in names here, so "abs\dir" is a single folder and not
    // two.
    String path = root + "/abs\\dir/deep/f.txt";
    EXPECT_TRUE(File::TryWriteAllText(path, "x"));
    EXPECT_TRUE(IsFolder(root + "/abs\\dir/deep"));
    EXPECT_EQ(ReadRaw(path), "x");
}

TEST_F(FileTest, WriteReplacesTheWholeContentWithLineFeeds)
{
    File::WriteAllText("f.txt", "a much longer earlier text\n");
    // Shorter than the first text on purpose: writing over the file without truncating it would
    // leave the old tail behind.
    File::WriteAllText("f.txt", "a\nb\n");
    EXPECT_EQ(ReadRaw("f.txt"), "a\nb\n");
    EXPECT_EQ(File::ReadAllText("f.txt"), "a\nb\n");
}

TEST_F(FileTest, TryWriteReportsAFileThatCannotBeWritten)
{
    // An ordinary file in the place of a folder makes creating anything beneath it impossible.
    WriteRaw("blocker", "a file where a folder is wanted");
    EXPECT_TRUE(File::TryWriteAllText("ok/file.txt", "x"));
    EXPECT_FALSE(File::TryWriteAllText("blocker/file.txt", "x"));
    // A path that ends in a slash names no file to write.
    EXPECT_FALSE(File::TryWriteAllText("ends/in/slash/", "x"));
    EXPECT_FALSE(File::TryWriteAllText("", "x"));

    // The plain form fails silently and leaves what was there.
    File::WriteAllText("blocker/file.txt", "x");
    EXPECT_EQ(ReadRaw("blocker"), "a file where a folder is wanted");
}

// Names from data files become paths under a folder: only those that stay inside it pass.
TEST(FileNames, OnlyRelativeNamesWithoutParentPartsStayInside)
{
    struct Case
    {
        const char* name;
        bool inside;
    };
    // Parts are compared whole: "a..b", "..c" and "d.." merely contain dots and pass, while a part
    // that is exactly ".." fails wherever it stands, even in "sprites/..", which does not leave
    // the folder. Backslashes separate parts as well, although the file system here treats them as
    // plain characters.
    const Case cases[] = {
        {"sprites/ui/glow", true},
        {"Kelvorn Movra", true},
        {"a..b/..c/d..", true},
        {"./here", true},
        {"", false},
        {"..", false},
        {"../outside", false},
        {"sprites/../../outside", false},
        {"sprites/..", false},
        {"/etc/passwd", false},
        {"sprites\\..\\..\\outside", false},
        {"C:/Windows/win", false},
        {"name\twith a tab", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(File::IsNameInside(c.name), c.inside) << c.name;
    // The explicit length 11 carries the zero byte and what follows into the string; without it
    // the literal would end at "ok" and pass as a harmless name.
    EXPECT_FALSE(File::IsNameInside(String(std::string("ok\0/../../x", 11))));
}
