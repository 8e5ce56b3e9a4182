/*
 * Tile files are written under the assets folder, loaded through Resources or built directly with
 * ResourceTraits, and the resulting tiles, log lines and pool counts are compared. Loading by name
 * goes through a cache, so a test that needs a fresh tile uses a new name or calls Construct.
 * Where the log is checked, TakeLog is called just before the load to drop earlier lines, since
 * the whole text is compared. The pool of Tile slots is shared by the tests of a run, so the
 * full-pool test also relies on the others having released their tiles.
 */
#include "engine/physics/Tile.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "engine/runtime/Sprite.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace TileTests
{
using OrvelEngine::Color;
using OrvelEngine::ResourceTraits;
using OrvelEngine::Resources;
using OrvelEngine::Tilemaps::Tile;

class TileTest : public AssetTests::AssetFixture
{
};

TEST_F(TileTest, FileSetsWhatItNamesAndLeavesTheRestAtTheDefaults)
{
    struct Case
    {
        const char* text;
        Color color;
        bool collidable;
    };
    // The colour parts are fractions such as 0.25 and 0.75 that a float holds exactly, so the
    // comparisons below need no tolerance.
    const Case cases[] = {
        {"{}", Color(1, 1, 1, 1), false},
        {R"({"collidable": true})", Color(1, 1, 1, 1), true},
        {R"({"color": {"r": 0.5, "g": 0.25, "b": 0, "a": 0.75}, "collidable": false})", Color(0.5f, 0.25f, 0, 0.75f),
         false},
        // Values of the wrong kind and unknown keys change nothing.
        {R"({"color": 3, "collidable": "yes", "size": 4, "path": "elsewhere"})", Color(1, 1, 1, 1), false},
    };
    int index = 0;
    for (const Case& c : cases)
    {
        // Each case gets its own name, case0, case1 and so on; with a repeated name the cache
        // would answer with the tile of the case before.
        const String name = "tiles/case" + std::to_string(index++);
        WriteText("assets/" + name + ".tile", c.text);
        const stde::shared_ptr<Tile> tile = Resources::Load<Tile>(name);
        ASSERT_NE(tile, nullptr) << c.text;
        // No case names a sprite, so nothing has to be uploaded and the test runs without an
        // OpenGL context.
        EXPECT_EQ(tile->sprite, nullptr) << c.text;
        EXPECT_EQ(tile->color.r, c.color.r) << c.text;
        EXPECT_EQ(tile->color.g, c.color.g) << c.text;
        EXPECT_EQ(tile->color.b, c.color.b) << c.text;
        EXPECT_EQ(tile->color.a, c.color.a) << c.text;
        EXPECT_EQ(tile->IsCollidable(), c.collidable) << c.text;
        // The name comes from the file's place, so the "path" key in the last case has no say in
        // it.
        EXPECT_EQ(tile->GetName(), name) << c.text;
    }
}

TEST_F(TileTest, SpriteIsLoadedByNameAndAMissingOneLeavesItEmpty)
{
    // Sprites upload their textures, which takes an OpenGL context.
    if (!OpenContext())
        GTEST_SKIP() << "no X display with an OpenGL context";
    WriteDds("assets/tiles/grass.dds", Solid(4, 4, 0, 255, 0));
    // The sprite is given like any resource name, without the assets folder or the extension:
    // "tiles/grass" leads to assets/tiles/grass.dds.
    WriteText("assets/tiles/grass.tile", R"({"sprite": "tiles/grass"})");
    WriteText("assets/tiles/bare.tile", R"({"sprite": "tiles/nothing", "collidable": true})");

    const stde::shared_ptr<Tile> grass = Resources::Load<Tile>("tiles/grass");
    ASSERT_NE(grass, nullptr);
    // The pointers are compared: the tile holds the very sprite that the cache hands to everyone
    // else.
    EXPECT_EQ(grass->sprite, Resources::Load<OrvelEngine::Sprite>("tiles/grass"));
    ASSERT_NE(grass->sprite, nullptr);

    TakeLog();
    const stde::shared_ptr<Tile> bare = Resources::Load<Tile>("tiles/bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->sprite, nullptr);
    EXPECT_TRUE(bare->IsCollidable());
    // The sprite is loaded while the tile is being built, so its lines follow the tile's. The
    // failure ends with the sprite: the tile itself still loads and keeps its other fields.
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Loading Tile: assets/tiles/bare.tile\n"
                         "SYSTEM___ : Loading Sprite: assets/tiles/nothing.dds\n"
                         "ERROR____ : Failed to load Sprite \"assets/tiles/nothing.dds\":  cannot read file.\n");
}

TEST_F(TileTest, CacheKeepsOneTilePerNameAndAMissingFileGivesNone)
{
    WriteText("assets/tiles/wall.tile", R"({"collidable": true})");
    const stde::shared_ptr<Tile> first = Resources::Load<Tile>("tiles/wall");
    EXPECT_EQ(Resources::Load<Tile>("tiles/wall"), first);
    // Loading by the type's name as text shares the cache with the typed call, so both give one
    // and the same tile.
    EXPECT_EQ(Resources::LoadByTypeName("Tile", "tiles/wall"), first);

    TakeLog();
    EXPECT_EQ(Resources::Load<Tile>("tiles/absent"), nullptr);
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Loading Tile: assets/tiles/absent.tile\n"
                         "ERROR____ : Failed to load Tile \"assets/tiles/absent.tile\":  cannot read file.\n");
}

TEST_F(TileTest, NameIsThePathLessALeadingAssetsAndEverythingFromItsLastDot)
{
    struct Case
    {
        const char* path;
        const char* name;
    };
    // For "assets/my.folder/wall" the leading "assets/" goes first, leaving "my.folder/wall", and
    // the cut at the last dot then leaves "my". Without a dot nothing is cut, and an "assets"
    // further along the path stays.
    const Case cases[] = {
        {"assets/a/wall.tile", "a/wall"},
        // The last dot decides, also when it stands in a folder name.
        {"assets/my.folder/wall", "my"},
        {"assets/my.folder/wall.tile", "my.folder/wall"},
        {"other/assets/x.tile", "other/assets/x"},
        {"assets/plain", "plain"},
    };
    for (const Case& c : cases)
    {
        WriteText(c.path, "{}");
        // Construct takes the full path as it stands, which lets the cases use files outside
        // assets and files without an extension.
        const stde::shared_ptr<Tile> tile = ResourceTraits<Tile>::Construct(c.path);
        ASSERT_NE(tile, nullptr) << c.path;
        EXPECT_EQ(tile->GetName(), c.name) << c.path;
    }
}

TEST_F(TileTest, AFullPoolStillLoadsTheTileFromOrdinaryMemory)
{
    WriteText("assets/tiles/one.tile", "{}");
    std::vector<stde::shared_ptr<Tile>> held;
    // Construct makes a new tile on every call. Load would keep returning the one cached tile,
    // take no further slot, and the loop would never end.
    while (ObjectPool<Tile>::FreeCount() > 0)
        held.push_back(ResourceTraits<Tile>::Construct("assets/tiles/one.tile"));
    ASSERT_GE(held.size(), 1u);

    TakeLog();
    const stde::shared_ptr<Tile> beyond = Resources::Load<Tile>("tiles/one");
    ASSERT_NE(beyond, nullptr);
    EXPECT_EQ(ObjectPool<Tile>::SlotIndex(beyond.get()), -1);
    // The overflow warning is given once per class and run, so this text needs a run in which the
    // Tile pool has not overflowed before.
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Loading Tile: assets/tiles/one.tile\n"
                                      "WARNING__ : ObjectPool<Tile> overflowed: all 512 slots are in use; further "
                                      "objects come from ordinary memory\n");

    // Every slot comes back with its owners.
    held.clear();
    // The tile in "beyond" is still alive here, but it holds no slot, so the count reaches the
    // full 512.
    EXPECT_EQ(ObjectPool<Tile>::FreeCount(), 512);
}

// A broken tile is a failed load naming the file, as a broken scene is; the game goes on without it.
TEST_F(TileTest, InvalidJsonIsAFailedLoadNamingTheFileAndGivesTheSlotBack)
{
    // Copying a file does not create the folders it goes into.
    std::filesystem::create_directories("assets/tiles");
    std::filesystem::copy_file(KM_SOURCE_DIR "/tests/data/bad-inputs/tile-cut-short.tile", "assets/tiles/broken.tile");
    const int64_t free = ObjectPool<Tile>::FreeCount();
    TakeLog();
    EXPECT_EQ(Resources::Load<Tile>("tiles/broken"), nullptr);
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Loading Tile: assets/tiles/broken.tile\n"
                                      "ERROR____ : JSON Parsing error in assets/tiles/broken.tile at line 1, offset "
                                      "20: Missing a name for object member.\n"
                                      "ERROR____ : Failed to load Tile \"assets/tiles/broken.tile\": unexpected.\n");
    // A slot taken for the tile before the parser failed must be free again, or every broken file
    // would shrink the pool.
    EXPECT_EQ(ObjectPool<Tile>::FreeCount(), free);
}
} // namespace TileTests
