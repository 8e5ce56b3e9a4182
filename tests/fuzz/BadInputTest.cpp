#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "fuzz/Readers.h"

namespace
{
namespace fs = std::filesystem;

// Inputs too large to keep as files, made by the test: a scene whose objects nest depth deep (one
// child each), a scene of many roots, text nested depth deep inside open and close.
template <int Depth>
std::string NestedChildren()
{
    std::string text = "{\"roots\": [";
    for (int i = 0; i < Depth; i++)
        text += "{\"name\":\"\",\"children\":[";
    text += "{\"name\":\"leaf\"}";
    for (int i = 0; i < Depth; i++)
        text += "]}";
    return text + "]}";
}

template <int Count>
std::string SiblingRoots()
{
    std::string text = "{\"roots\": [{\"name\":\"r\"}";
    for (int i = 1; i < Count; i++)
        text += ",{\"name\":\"r\"}";
    return text + "]}";
}

std::string Nested(std::size_t depth, const std::string& open, const std::string& inner, const std::string& close)
{
    std::string text;
    text.reserve(depth * (open.size() + close.size()) + inner.size());
    for (std::size_t i = 0; i < depth; i++)
        text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; i++)
        text += close;
    return text;
}

template <int Depth>
std::string RecordsOfNestedObjects()
{
    return Nested(Depth, "{\"a\":", "0", "}");
}

std::string RecordsOfNestedArrays()
{
    return "{\"a\":" + Nested(1000000, "[", "", "]") + "}";
}

std::string NestedArrays()
{
    return Nested(1000000, "[", "", "]");
}

// The editor's layout of one tree of Levels levels: a chain of splits, each with a panel beside the
// next split, and a panel below the last.
template <int Levels>
std::string DockChain()
{
    const int splits = Levels - 1;
    std::string text = "[Dock][panel:EditorSystemDock]\n[Dock][Size:" + std::to_string(2 * splits + 1) + "]\n";
    const auto panel = [&](int index, int parent) {
        text += "[Dock][Dock:" + std::to_string(index) + "]\nlabel=p" + std::to_string(index) +
                "##EditorSystemDock\nstatus=0\nparent=" + std::to_string(parent) + "\n";
    };
    for (int i = 0; i < splits; i++)
        text += "[Dock][Dock:" + std::to_string(i) + "]\nstatus=0\nchild0=" + std::to_string(i + 1) +
                "\nchild1=" + std::to_string(splits + 1 + i) + "\nparent=" + std::to_string(i - 1) + "\n";
    panel(splits, splits - 1);
    for (int i = 0; i < splits; i++)
        panel(splits + 1 + i, i);
    return text;
}

// The records saved while the disk is full: the temporary file the save writes first is the full
// device. The save fails with the system's reason and the records stay to be saved again.
Readers::Outcome SaveOnAFullDisk(const std::string& bytes)
{
    using OrvelEngine::Records;
    Readers::Outcome outcome = Readers::ReadRecords(bytes);
    const fs::path temporary(static_cast<const std::string&>(Records::GetFilePath() + ".tmp"));
    fs::create_symlink("/dev/full", temporary);
    Records::SetInt("MaxCombo", 4);
    Records::Save();
    outcome.loaded = !Records::instance->dirty;
    outcome.log = Readers::TakeLog();
    fs::remove(temporary);
    Records::Load();
    return outcome;
}

// Each input that once made a reader crash, hang, fill the memory, end the program, change data or
// reach outside its folder, with what the reader now does with it: the asset loads (a part of it left
// out) or fails, and one line its log must hold (ending in "*": a line that begins so; none: it logs
// nothing). No log holds the same warning or error twice in a row. The records load back exactly in every case.
struct Case
{
    const char* file; // in the folder; for a generated input, the name whose extension chooses the reader
    bool loaded;
    const char* line;
    std::string (*generate)() = nullptr; // the input, when it is made by the test instead of kept
    Readers::Reader read = nullptr;      // the reader, when it is not the one of the extension
};
const Case cases[] = {
    {"config-inGameName-leaves-the-user-folder.config", true,
     "ERROR____ : Engine setting inGameName is \"../../outside\": expected a relative name inside the user data "
     "folder (no \"..\" part, root or backslash); the records use the default name"},
    {"config-nested-1e6-arrays.config", false,
     "Assertion in core/Debug.cpp line 44: JSON Parsing error in fuzz.config at line 1, offset 1024: Arrays and "
     "objects nest deeper than 1024 levels.",
     &NestedArrays},
    {"config-smoothDeltaSMA-int-max.config", false,
     "Assertion in core/Debug.cpp line 44: Engine setting smoothDeltaSMA is 2147483647: expected at most 10000"},
    {"dock-position-int-max.ini", true, nullptr},
    {"dock-tree-of-256-levels.ini", true, nullptr, &DockChain<256>},
    {"dock-tree-of-257-levels.ini", false,
     "WARNING__ : The saved dock layout of EditorSystemDock is dropped (its tree nests deeper than 256 levels); its "
     "panels dock afresh",
     &DockChain<257>},
    {"dock-unlabelled-docked-node.ini", false,
     "WARNING__ : The saved dock layout of EditorSystemDock is dropped (a panel in its tree has no label); its "
     "panels dock afresh"},
    {"font-huge-glyph-hang.ttf", true, "SYSTEM___ : Loading Font: assets/fuzz.ttf"},
    {"font-huge-glyph-slow.ttf", true, "SYSTEM___ : Loading Font: assets/fuzz.ttf"},
    {"ogg-empty-file.ogg", false,
     "ERROR____ : Sound file could not be decoded: assets/fuzz.ogg (no Ogg Vorbis samples in it)"},
    {"prefab-gun-every-field-wrong-type.prefab", true,
     "WARNING__ : assets/fuzz.prefab: the field EngravedShotgun.BulletPrefab is 3: expected the name of a Prefab "
     "or null; it keeps its value"},
    {"prefab-self-reference.prefab", true,
     "ERROR____ : Failed to load Prefab \"assets/fuzz.prefab\": it refers to itself, directly or through another "
     "asset."},
    {"records-huge-number-becomes-null.record", true,
     "WARNING__ : Records file RECORDS: the number of \"n\" is too large and is dropped"},
    {"records-nested-40000-objects.record", false,
     "ERROR____ : JSON Parsing error in RECORDS at line 1, offset 5120: Arrays and objects nest deeper than 1024 "
     "levels.",
     &RecordsOfNestedObjects<40000>},
    {"records-nested-1e5-objects.record", false,
     "ERROR____ : JSON Parsing error in RECORDS at line 1, offset 5120: Arrays and objects nest deeper than 1024 "
     "levels.",
     &RecordsOfNestedObjects<100000>},
    {"records-nested-1e6-arrays.record", false,
     "ERROR____ : JSON Parsing error in RECORDS at line 1, offset 1028: Arrays and objects nest deeper than 1024 "
     "levels.",
     &RecordsOfNestedArrays},
    {"records-number-drift.record", true, "LOG______ : Saving Record to: RECORDS"},
    {"records-save-on-a-full-disk.record", false,
     "ERROR____ : Could not save records to: RECORDS (No space left on device)", nullptr, &SaveOnAFullDisk},
    {"scene-32-deep-chain-doubled-every-frame.scene", true, "SYSTEM___ : Scene successfully loaded"},
    {"scene-dynamic-body-without-collider.scene", true, "SYSTEM___ : Scene successfully loaded"},
    {"scene-nested-300-children.scene", false,
     "ERROR____ : Failed to load Scene assets/fuzz.scene: its objects nest deeper than 256 levels.",
     &NestedChildren<300>},
    {"scene-nested-1e4-children.scene", false,
     "ERROR____ : JSON Parsing error in assets/fuzz.scene at line 1, offset *", &NestedChildren<10000>},
    {"scene-nested-1e6-children.scene", false,
     "ERROR____ : JSON Parsing error in assets/fuzz.scene at line 1, offset *", &NestedChildren<1000000>},
    // A million roots flooded the log with one line per root past the object pools: as many as it takes
    // to pass them show the same.
    {"scene-sibling-roots-past-the-pools.scene", true, "SYSTEM___ : Scene successfully loaded",
     &SiblingRoots<20000>},
    {"scene-sprite-name-leaves-assets.scene", true,
     "ERROR____ : Failed to load Sprite \"assets/../../outside/sprite.dds\": its name is not a relative name inside "
     "the resources folder (no \"..\" part, root or backslash)."},
    {"shader-garbage-does-not-compile.GLSL", false,
     "Assertion in core/Debug.cpp line 44: Shader file could not be compiled: assets/movra/shaders/fuzz.GLSL: *"},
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

// Whether a whole line of the log is line, or begins with it when it ends in "*".
bool HasLine(const std::string& log, const std::string& line)
{
    const bool prefix = !line.empty() && line.back() == '*';
    const std::string text = prefix ? line.substr(0, line.size() - 1) : line;
    std::size_t start = 0;
    while (start < log.size())
    {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::size_t length = end - start;
        if (prefix ? length >= text.size() && log.compare(start, text.size(), text) == 0
                   : log.compare(start, length, text) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// The first warning or error of the log that is the same as the line before it; "" when none is.
// Plain and system entries stand for events and are written each time.
std::string RepeatedFault(const std::string& log)
{
    std::string previous;
    std::size_t start = 0;
    while (start < log.size())
    {
        const std::size_t end = std::min(log.find('\n', start), log.size());
        std::string line = log.substr(start, end - start);
        if (line == previous && (line.rfind("WARNING__ : ", 0) == 0 || line.rfind("ERROR____ : ", 0) == 0))
            return line;
        previous = std::move(line);
        start = end + 1;
    }
    return "";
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
        if (c.generate == nullptr)
        {
            ASSERT_EQ(files.erase(c.file), 1u) << "no such file";
        }
        const Readers::Entry* reader = Readers::Find(fs::path(c.file).extension().string());
        ASSERT_NE(reader, nullptr) << "no reader for the extension";
        const Readers::Reader read = c.read != nullptr ? c.read : reader->read;
        const Readers::Outcome outcome = read(c.generate != nullptr ? c.generate() : Bytes(folder / c.file));
        // Logs can be long (a refused file is quoted in part): the first lines show what happened.
        const std::string shown = outcome.log.substr(0, 4000);
        EXPECT_EQ(outcome.loaded, c.loaded) << shown;
        EXPECT_TRUE(outcome.exact);
        EXPECT_EQ(RepeatedFault(outcome.log), "") << shown;
        if (c.line == nullptr)
        {
            EXPECT_EQ(outcome.log, "");
            continue;
        }
        std::string line = c.line;
        const std::size_t records = line.find("RECORDS");
        if (records != std::string::npos)
            line.replace(records, 7, OrvelEngine::Records::GetFilePath());
        EXPECT_TRUE(HasLine(outcome.log, line)) << shown;
    }
    EXPECT_TRUE(files.empty()) << "a bad input without its case: " << *files.begin();
}
} // namespace
