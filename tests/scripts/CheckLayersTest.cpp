/*
 * Runs the check-layers script as a child process and compares its exit status and printed text,
 * first over the repository itself and then over small trees built for the purpose. CheckLayers
 * starts the script through the shell and returns both results in an Outcome. The fixture owns a
 * temporary folder for the length of one test, and each case in it writes one file, runs the
 * script and deletes the file again.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace ScriptTests
{
namespace fs = std::filesystem;

struct Outcome
{
    // The script's exit code, or -1 when it could not be started or did not exit normally.
    int status;
    std::string output;
};

// scripts/check-layers run over root: its exit status and what it printed.
Outcome CheckLayers(const std::string& root)
{
    // Error output is merged into the pipe, so the exact comparisons below cover it too. The
    // quotes let root hold spaces, but not a single quote.
    const std::string command = std::string(KM_SOURCE_DIR) + "/scripts/check-layers '" + root + "' 2>&1";
    Outcome outcome{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    char buffer[256];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        outcome.output += buffer;
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

// A tree of the five layer folders with one file each, in a fresh temporary folder.
class CheckLayersTest : public ::testing::Test
{
protected:
    CheckLayersTest()
    {
        // mkdtemp replaces the X's in place, so this must be a writable array.
        char pattern[] = "/tmp/layers-test-XXXXXX";
        root = mkdtemp(pattern);
    }
    ~CheckLayersTest() override
    {
        // With an error code remove_all reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Write(const std::string& path, const std::string& text)
    {
        fs::create_directories(fs::path(root + "/" + path).parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the script reads it.
        std::ofstream(root + "/" + path) << text;
    }

    std::string root;
};

TEST(CheckLayers, TheRepositoryIncludesOnlyDownwards)
{
    const Outcome outcome = CheckLayers(KM_SOURCE_DIR);
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_EQ(outcome.output, "");
}

TEST_F(CheckLayersTest, AnIncludeThatRunsUpFailsNamingFileLineAndHeader)
{
    struct Case
    {
        const char* file;
        const char* include;
        bool allowed;
    };
    const Case cases[] = {
        {"platform/Window.cpp", "core/List.h", true},
        {"engine/scene/A.cpp", "platform/Window.h", true},
        {"game/scripts/B.cpp", "engine/scene/A.h", true},
        {"editor/core/C.cpp", "game/scripts/B.h", true},
        {"engine/runtime/Main.cpp", "editor/core/C.h", true}, // the composition root
        {"core/D.h", "engine/runtime/E.h", false},
        {"platform/F.cpp", "engine/scene/A.h", false},
        {"engine/physics/G.cpp", "game/scripts/B.h", false},
        {"engine/runtime/H.cpp", "editor/core/C.h", false},
        {"game/menus/I.h", "editor/windows/J.h", false},
    };
    for (const Case& c : cases)
    {
        // The tested include lands on the fourth line, hence the ":4:" expected below.
        Write(c.file, std::string("#pragma once\n#include <vector>\n\n#include \"") + c.include + "\"\n");
        const Outcome outcome = CheckLayers(root);
        if (c.allowed)
            EXPECT_EQ(outcome.status, 0) << c.file << ": " << outcome.output;
        else
        {
            EXPECT_EQ(outcome.status, 1) << c.file;
            const std::string layer = std::string(c.file).substr(0, std::string(c.file).find('/'));
            EXPECT_EQ(outcome.output, std::string(c.file) + ":4: includes " + c.include + ", a layer above " + layer +
                                          "\ncheck-layers: includes run up the layers (core < platform < engine < "
                                          "game < editor)\n");
        }
        // Left in place, a forbidden include would also fail the cases after it.
        fs::remove(root + "/" + c.file);
    }
}
} // namespace ScriptTests
