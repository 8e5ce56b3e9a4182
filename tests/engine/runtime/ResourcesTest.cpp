/*
 * Checks how an asset name becomes a path and a cache key, and how assets are loaded once,
 * remembered and dropped again. Two small text assets, Note and Memo, are described to the loader
 * by ResourceTraits specialisations, so no image or font file is needed. A test writes its files,
 * loads them through Resources and compares the log. TakeLog empties the log as it reads it, so a
 * log check covers just what happened since the one before. Note::alive shows when the cache has
 * really let go of an object.
 */
#include "engine/runtime/Resources.h"

#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/runtime/Font.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Texture2D.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace AssetTests
{
// A text asset plugged in the way every asset type plugs in: its traits beside it. A file whose text
// is "broken" makes an unusable note.
class Note : public OrvelEngine::IResource
{
public:
    // The count goes up after the members are built. If reading the file throws, the body never
    // runs and neither does the destructor, so the count stays right.
    explicit Note(const String& path) : path(path), text(File::ReadAllText(path)) { ++alive; }
    ~Note() override { --alive; }
    String GetName() const override { return NameFromPath(path); }

    String path;
    String text;
    // Shared by the whole process, so the fixture sets it back to zero before each test.
    static inline int alive = 0; // notes in existence
};

// A second type reading the same extension, to show that types keep apart.
class Memo : public OrvelEngine::IResource
{
public:
    // The file is not opened here, so making a Memo succeeds whatever the file holds.
    explicit Memo(const String& path) : path(path) {}
    String GetName() const override { return NameFromPath(path); }
    String path;
};
} // namespace AssetTests

namespace OrvelEngine
{
// A specialisation must be declared in the primary template's namespace and before its first use,
// so it stands above the RegisterType<Note>() call.
template <>
struct ResourceTraits<AssetTests::Note> : PlainResourceTraits<AssetTests::Note>
{
    // Goes in front of the name to form the cache key. Note and Memo share an extension, so for
    // the name "a" it is the keys "nta" and "mea" that keep them apart.
    static constexpr const char* tag = "nt";
    static constexpr const char* extension = "txt";
    static constexpr const char* word = "Note";
    // Asked about a note that has already been built. Answering false makes the load return null
    // and the note is destroyed.
    static bool IsUsable(const AssetTests::Note& note) { return note.text != "broken"; }
};

template <>
struct ResourceTraits<AssetTests::Memo> : PlainResourceTraits<AssetTests::Memo>
{
    static constexpr const char* tag = "me";
    static constexpr const char* extension = "txt";
    static constexpr const char* word = "Memo";
};
} // namespace OrvelEngine

namespace AssetTests
{
using OrvelEngine::IResource;
using OrvelEngine::Resources;

namespace
{
// Runs during static initialisation, before any test starts. The variable gives the call a place
// at namespace scope. Memo has no such line, so LoadByTypeName returns null for it.
const bool noteLoader = Resources::RegisterType<Note>();
}

class ResourcesTest : public AssetFixture
{
protected:
    // Notes from an earlier test must be gone by the time the count is zeroed, or their
    // destructors would later take it below zero.
    void SetUp() override
    {
        AssetFixture::SetUp();
        Note::alive = 0;
    }

    static void WriteText(const char* path, const char* text) { File::WriteAllText(path, text); }
};

TEST_F(ResourcesTest, SettingTheFolderLogsIt)
{
    Resources::SetResourcesFolder("data");
    EXPECT_EQ(TakeLog(), "LOG______ : Assets folder path: data\n");
    EXPECT_EQ(Resources::GetResourcesFolder(), "data");
}

TEST_F(ResourcesTest, PathsAndKeysAppendTheTypesExtensionAndTagWithoutNormalising)
{
    struct Case
    {
        const char* name;
        const char* path;
        const char* key;
    };
    // A path is folder, "/", name, "." and extension. A key is tag and name, without folder or
    // extension. Since "../up" is kept as written, two spellings of one file make two keys.
    const Case cases[] = {
        {"hero", "assets/hero.txt", "nthero"},
        {"ui/icons/Hero", "assets/ui/icons/Hero.txt", "ntui/icons/Hero"},
        {"hero.txt", "assets/hero.txt.txt", "nthero.txt"}, // an extension in the name is not taken off
        {"../up", "assets/../up.txt", "nt../up"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Resources::GetPath<Note>(c.name), c.path) << c.name;
        EXPECT_EQ(Resources::GetCacheKey<Note>(c.name), c.key) << c.name;
    }
    // These calls only build strings, so no such files have to exist.
    EXPECT_EQ(Resources::GetPath<OrvelEngine::Sprite>("hero"), "assets/hero.dds");
    EXPECT_EQ(Resources::GetCacheKey<OrvelEngine::Sprite>("hero"), "sphero");
    EXPECT_EQ(Resources::GetCacheKey<OrvelEngine::Texture2D>("hero"), "t2hero");
    EXPECT_EQ(Resources::GetPath<OrvelEngine::Font>("fonts/sans"), "assets/fonts/sans.ttf");
    EXPECT_EQ(Resources::GetCacheKey<OrvelEngine::Font>("fonts/sans"), "fofonts/sans");
}

TEST_F(ResourcesTest, TheFirstLoadMakesAndAnnouncesTheAssetAndLaterLoadsReturnItSilently)
{
    WriteText("assets/notes/a.txt", "first");
    const stde::shared_ptr<Note> first = Resources::Load<Note>("notes/a");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text, "first");
    EXPECT_EQ(first->GetName(), "assets/notes/a");
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Note: assets/notes/a.txt\n");

    // The equal pointer shows that the cached note came back, and the count of 1 below shows that
    // no second one is being held.
    EXPECT_EQ(Resources::Load<Note>("notes/a"), first);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(Note::alive, 1);
}

TEST_F(ResourcesTest, TypesAndTheCaseOfNamesKeepEntriesApart)
{
    WriteText("assets/a.txt", "x");
    // The names differ only in case, so the keys "nta" and "ntA" must differ too.
    WriteText("assets/A.txt", "y");
    const stde::shared_ptr<Note> note = Resources::Load<Note>("a");
    const stde::shared_ptr<Memo> memo = Resources::Load<Memo>("a");
    const stde::shared_ptr<Note> upper = Resources::Load<Note>("A");
    ASSERT_NE(note, nullptr);
    ASSERT_NE(memo, nullptr);
    ASSERT_NE(upper, nullptr);
    // Note and Memo are unrelated types, so their pointers can be compared only as pointers to the
    // shared base.
    EXPECT_NE(static_cast<IResource*>(note.get()), static_cast<IResource*>(memo.get()));
    EXPECT_NE(note, upper);
    EXPECT_EQ(upper->text, "y");
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Note: assets/a.txt\n"
                         "SYSTEM___ : Loading Memo: assets/a.txt\n"
                         "SYSTEM___ : Loading Note: assets/A.txt\n");
}

// The failure is remembered for the run: the file written afterwards is not read.
TEST_F(ResourcesTest, AMissingFileIsReportedOnceAndStaysFailed)
{
    EXPECT_EQ(Resources::Load<Note>("gone"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Note: assets/gone.txt\n"
                         "ERROR____ : Failed to load Note \"assets/gone.txt\":  cannot read file.\n");

    WriteText("assets/gone.txt", "here now");
    EXPECT_EQ(Resources::Load<Note>("gone"), nullptr);
    // An attempt to load would begin with a "Loading Note" line, so an empty log shows that the
    // file was not tried again.
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(Note::alive, 0);
}

TEST_F(ResourcesTest, AnUnusableAssetIsReportedAsUnexpectedAndDestroyed)
{
    // The file can be read and the constructor succeeds, so it is IsUsable that turns this note
    // down. That is why the log says "unexpected" and not "cannot read file".
    WriteText("assets/bad.txt", "broken");
    EXPECT_EQ(Resources::Load<Note>("bad"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Note: assets/bad.txt\n"
                         "ERROR____ : Failed to load Note \"assets/bad.txt\": unexpected.\n");
    // The rejected note had been counted, so zero means it was destroyed and not kept beside the
    // remembered failure.
    EXPECT_EQ(Note::alive, 0);
    EXPECT_EQ(Resources::Load<Note>("bad"), nullptr);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ResourcesTest, CreateIsUncachedAndReportsFailures)
{
    WriteText("assets/c.txt", "c");
    // Create takes the full path, with folder and extension, where Load takes a bare name. It
    // writes no "Loading" line when it succeeds.
    const stde::shared_ptr<Note> one = Resources::Create<Note>("assets/c.txt");
    const stde::shared_ptr<Note> two = Resources::Create<Note>("assets/c.txt");
    ASSERT_NE(one, nullptr);
    EXPECT_NE(one, two);
    EXPECT_EQ(TakeLog(), "");
    EXPECT_EQ(Resources::Create<Note>("nowhere.txt"), nullptr);
    EXPECT_EQ(TakeLog(), "ERROR____ : Failed to load Note \"nowhere.txt\":  cannot read file.\n");
}

TEST_F(ResourcesTest, UnloadUnusedDropsWhatOnlyTheCacheHoldsAndKeepsFailures)
{
    WriteText("assets/held.txt", "held");
    WriteText("assets/loose.txt", "loose");
    const stde::shared_ptr<Note> held = Resources::Load<Note>("held");
    // The shared pointer Load returns dies at the end of this line and an observer owns nothing,
    // so the cache is left as the only owner.
    const stde::observer_ptr<Note> loose(Resources::Load<Note>("loose"));
    EXPECT_EQ(Resources::Load<Note>("missing"), nullptr);
    // Throws away the lines of the three loads, so that the check below sees only later ones.
    TakeLog();

    Resources::UnloadUnused();
    EXPECT_TRUE(loose.expired());
    EXPECT_EQ(Note::alive, 1);

    EXPECT_EQ(Resources::Load<Note>("held"), held);
    EXPECT_EQ(Resources::Load<Note>("missing"), nullptr);
    EXPECT_EQ(TakeLog(), "");
    // The entry went with the note, so this reads the file again and logs it like a first load.
    EXPECT_NE(Resources::Load<Note>("loose"), nullptr);
    EXPECT_EQ(TakeLog(), "SYSTEM___ : Loading Note: assets/loose.txt\n");
}

TEST_F(ResourcesTest, UnloadUnusedOnlyFailuresChangesNothing)
{
    // Neither file exists, so the cache holds two failures and no object. Unloading must cope with
    // that and forget neither.
    EXPECT_EQ(Resources::Load<Note>("x"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("y"), nullptr);
    TakeLog();
    Resources::UnloadUnused();
    EXPECT_EQ(Resources::Load<Note>("x"), nullptr);
    EXPECT_EQ(Resources::Load<Note>("y"), nullptr);
    EXPECT_EQ(TakeLog(), "");
}

TEST_F(ResourcesTest, LoadByTypeNameReachesTheRegisteredTypeThroughTheSameCache)
{
    WriteText("assets/n.txt", "n");
    const stde::shared_ptr<IResource> byName = Resources::LoadByTypeName("Note", "n");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName.get(), static_cast<IResource*>(Resources::Load<Note>("n").get()));
    EXPECT_EQ(Resources::LoadByTypeName("Memo", "n"), nullptr); // never registered
    // The type name is matched with regard to case.
    EXPECT_EQ(Resources::LoadByTypeName("note", "n"), nullptr);
}

TEST(IResource, NameIsThePathWithoutItsLastExtension)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // Only the text from the last "." onwards is cut, so "a.b.dds" gives "a.b". A path without a
    // "." comes back whole.
    const Case cases[] = {
        {"assets/ui/hero.dds", "assets/ui/hero"},
        {"ui/hero.dds", "ui/hero"},
        {"a.b.dds", "a.b"},
        {"hero", "hero"},
        {"folder.v2/hero", "folder"}, // the last "." counts, even inside a folder name
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvelEngine::IResource::NameFromPath(c.path), c.name) << c.path;
}
} // namespace AssetTests
