#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "fuzz/Readers.h"

namespace
{
namespace fs = std::filesystem;

// Each input that once made a reader crash, hang, fill the memory, end the program or change data,
// with what the reader now does with it: the asset loads (a part of it left out) or fails, and one
// whole line its log must hold (none: it logs nothing). The records load back exactly in every case.
struct Case
{
    const char* file;
    bool loaded;
    const char* line;
};
const Case cases[] = {
    {"config-smoothDeltaSMA-int-max.config", false,
     "Assertion in core/Debug.cpp line 44: Engine setting smoothDeltaSMA is 2147483647: expected at most 10000"},
    {"dock-position-int-max.ini", true, nullptr},
    {"dock-unlabelled-docked-node.ini", false,
     "WARNING__ : The saved dock layout of EditorSystemDock is dropped (a panel in its tree has no label); its "
     "panels dock afresh"},
    {"font-huge-glyph-hang.ttf", true, "SYSTEM___ : Loading Font: assets/fuzz.ttf"},
    {"font-huge-glyph-slow.ttf", true, "SYSTEM___ : Loading Font: assets/fuzz.ttf"},
    {"ogg-empty-file.ogg", false,
     "ERROR____ : Sound file could not be decoded: assets/fuzz.ogg (no Ogg Vorbis samples in it)"},
    {"prefab-self-reference.prefab", true,
     "ERROR____ : Failed to load Prefab \"assets/fuzz.prefab\": it refers to itself, directly or through another "
     "asset."},
    {"records-huge-number-becomes-null.record", true,
     "WARNING__ : Records file RECORDS: the number of \"n\" is too large and is dropped"},
    {"records-number-drift.record", true, "LOG______ : Saving Record to: RECORDS"},
    {"thirdparty-stb_image-heap-overflow-16to8.png", false,
     "ERROR____ : SOIL decoding error in assets/fuzz.png: not a PNG file"},
    {"thirdparty-stb_vorbis-hang-comment-header.ogg", false,
     "ERROR____ : Sound file could not be decoded: assets/fuzz.ogg (no Ogg Vorbis samples in it)"},
    {"thirdparty-stb_vorbis-segv-setup_free.ogg", false,
     "ERROR____ : Sound file could not be decoded: assets/fuzz.ogg (no Ogg Vorbis samples in it)"},
    {"thirdparty-libvorbisfile-leak-after-clear.ogg", false,
     "ERROR____ : Sound file could not be decoded: assets/fuzz.ogg (no Ogg Vorbis samples in it)"},
    {"thirdparty-libvorbisfile-leaks-link-headers.ogg", false,
     "ERROR____ : Sound file could not be decoded: assets/fuzz.ogg (no Ogg Vorbis samples in it)"},
    {"thirdparty-rapidjson-huge-number-past-its-table.record", true,
     "WARNING__ : Records file RECORDS: the number of \"n\" is too large and is dropped"},
    {"thirdparty-rapidjson-zero-with-large-exponent.record", true, "LOG______ : Saving Record to: RECORDS"},
    {"tile-cut-short.tile", false,
     "ERROR____ : JSON Parsing error in assets/fuzz.tile at line 1, offset 20: Missing a name for object member."},
};

std::string Bytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool HasLine(const std::string& log, const std::string& line)
{
    std::size_t start = 0;
    while (start < log.size())
    {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        if (log.compare(start, end - start, line) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

class BadInputTest : public ::testing::Test
{
protected:
    Readers::Engine engine;
};

// Every file of the folder has its case, and runs through the reader of its extension.
TEST_F(BadInputTest, EveryBadInputFailsCleanlyOrLoadsBackExactly)
{
    const fs::path folder = KM_SOURCE_DIR "/tests/data/bad-inputs";
    std::set<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        files.insert(entry.path().filename().string());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        ASSERT_EQ(files.erase(c.file), 1u) << "no such file";
        const Readers::Entry* reader = Readers::Find(fs::path(c.file).extension().string());
        ASSERT_NE(reader, nullptr) << "no reader for the extension";
        const Readers::Outcome outcome = reader->read(Bytes(folder / c.file));
        EXPECT_EQ(outcome.loaded, c.loaded) << outcome.log;
        EXPECT_TRUE(outcome.exact);
        if (c.line == nullptr)
        {
            EXPECT_EQ(outcome.log, "");
            continue;
        }
        std::string line = c.line;
        const std::size_t records = line.find("RECORDS");
        if (records != std::string::npos)
            line.replace(records, 7, OrvelEngine::Records::GetFilePath());
        EXPECT_TRUE(HasLine(outcome.log, line)) << outcome.log;
    }
    EXPECT_TRUE(files.empty()) << "a bad input without its case: " << *files.begin();
}
} // namespace
