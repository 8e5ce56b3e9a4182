/*
 * Exercises a tile map through its whole life: filling cells, writing and reading JSON, converting
 * coordinates, choosing visible cells, drawing and cloning. The fixture prepares tile files, a
 * scene and a screen of known size, so expected numbers can be worked out by hand. Tests put tiles
 * straight into the map's cell table or feed it JSON, then compare contents as sorted sets, or as
 * ordered lists where drawing order matters. Camera, editor state and editor hooks are global, so
 * they are reset around each test.
 */
#include "engine/physics/Tilemap.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Json.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "tests/engine/SceneSupport.h"
#include "tests/engine/runtime/AssetFixture.h"

namespace TilemapTests
{
using OrvelEngine::Camera;
using OrvelEngine::EditorCamera;
using OrvelEngine::EditorHooks;
using OrvelEngine::EditorState;
using OrvelEngine::GameObject;
using OrvelEngine::Resources;
using OrvelEngine::Screen;
using OrvelEngine::Vector2;
using OrvelEngine::Vector2Int;
using OrvelEngine::SceneManagement::Scene;
using OrvelEngine::SceneManagement::SceneManager;
using OrvelEngine::Tilemaps::Tile;
using OrvelEngine::Tilemaps::Tilemap;
using Cells = std::vector<std::pair<int, int>>;

// Assets in a fresh "assets" folder, an active scene, the matrix stack and a 1600 by 900 screen;
// three tiles "t/grass", "t/rock" (collidable) and "t/water" on disk.
class TilemapTest : public AssetTests::AssetFixture
{
protected:
    void SetUp() override
    {
        // The base set-up runs first, because the tile files below go into the asset folder. Each
        // singleton is instantiated before its instance is touched.
        AssetFixture::SetUp();
        SceneManager::Instantiate();
        SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("tiles"));
        OrvelEngine::MatrixStack::Instantiate();
        Screen::Instantiate();
        Screen::instance->size = Vector2Int(1600, 900);
        Screen::instance->sizeF = Vector2(1600, 900);
        EditorState::Reset();
        Camera::ResetMain();
        WriteText("assets/t/grass.tile", "{}");
        WriteText("assets/t/rock.tile", R"({"collidable": true})");
        WriteText("assets/t/water.tile", R"({"color": {"r": 0, "g": 0, "b": 1, "a": 0.5}})");
    }

    void TearDown() override
    {
        // The hooks return static pointers to a test's map. They are cleared before the scene is
        // destroyed, so that no later gizmo call can reach a map that is gone.
        EditorHooks::table.paletteTarget = nullptr;
        EditorHooks::table.collisionGizmosShown = nullptr;
        Camera::ResetMain();
        EditorState::Reset();
        SceneManager::Destroy();
        Screen::Destroy();
        OrvelEngine::MatrixStack::Destroy();
        AssetFixture::TearDown();
    }

    static GameObject* Root(const char* name) { return SceneSupport::AddRoot(name, true); }

    // The map belongs to its new root object, so callers never delete it. Repeated calls give
    // separate maps on separate roots, even though the roots share a name.
    static Tilemap* NewTilemap(const Vector2& cellSize = Vector2(32, 32))
    {
        Tilemap* map = Root("Map")->AddComponent<Tilemap>();
        map->SetCellSize(cellSize);
        return map;
    }

    static stde::shared_ptr<Tile> Load(const char* name) { return Resources::Load<Tile>(name); }

    // Reads into the map as it stands. Cells and bounds from an earlier read stay, which the
    // bounds test relies on.
    static void Read(Tilemap& map, const char* json)
    {
        const rapidjson::Document fields = JsonParse(json);
        map.OnDeserialize(fields);
    }

    // The cells with their tiles' names, sorted, for comparing maps whatever their order.
    static std::set<std::pair<std::pair<int, int>, String>> Contents(Tilemap& map)
    {
        // Holds position and tile name, not tile pointers, so two maps compare equal by what they
        // show. Each cell must hold a tile, since the entry is dereferenced.
        std::set<std::pair<std::pair<int, int>, String>> contents;
        for (const auto& entry : map.GetCells())
            contents.insert({{entry.first.x, entry.first.y}, entry.second->GetName()});
        return contents;
    }

    // Keeps the list's order, unlike Contents, so that a test can check the order in which cells
    // are drawn.
    static Cells AsPairs(const System::Collections::Generic::List<Vector2Int>& cells)
    {
        Cells pairs;
        for (const Vector2Int& c : cells)
            pairs.emplace_back(c.x, c.y);
        return pairs;
    }
};

TEST_F(TilemapTest, EmptyMapWritesEmptyTileAndGridArraysAfterTheReflectedFields)
{
    GameObject* g = Root("Map");
    g->AddComponent<Tilemap>()->SetCellSize(Vector2(16, 8));
    const rapidjson::Value json = OrvelEngine::WriteGameObject(*g);
    // The map is the second component written for the object. Comparing the exact text also fixes
    // the member order, and shows that empty arrays are written rather than left out.
    EXPECT_EQ(JsonToString(json["components"][1]), R"({
  "name": "Tilemap",
  "fields": {
    "isEnabled": true,
    "cellSize": {
      "x": 16.0,
      "y": 8.0
    },
    "tiles": [],
    "grid": []
  }
})");
}

TEST_F(TilemapTest, OneTileNameServesEveryCellThatHoldsIt)
{
    Tilemap* map = NewTilemap();
    map->GetCells()[Vector2Int(2, -1)] = Load("t/rock");
    rapidjson::Value fields(rapidjson::kObjectType);
    map->OnSerialize(fields);
    EXPECT_EQ(JsonToString(fields), R"({
  "tiles": [
    "t/rock"
  ],
  "grid": [
    {
      "pos": {
        "x": 2,
        "y": -1
      },
      "tileId": 0
    }
  ]
})");

    map->GetCells()[Vector2Int(7, 3)] = Load("t/rock");
    map->GetCells()[Vector2Int(0, 0)] = Load("t/grass");
    map->OnSerialize(fields); // replaces both members
    // RapidJSON's AddMember appends without looking for an existing name, so a second write into
    // the same object could leave four members. A count of two shows the old arrays were replaced.
    ASSERT_EQ(fields.MemberCount(), 2u);
    const rapidjson::Value& tiles = fields["tiles"];
    const rapidjson::Value& grid = fields["grid"];
    ASSERT_EQ(tiles.Size(), 2u);
    ASSERT_EQ(grid.Size(), 3u);
    // Tile ids depend on the order in which the cells are walked, so each id is resolved through
    // the tiles array before comparing. Three cells share two names here, because both rock cells
    // use one id.
    std::set<std::pair<std::pair<int, int>, String>> written;
    for (const rapidjson::Value& element : grid.GetArray())
        written.insert({{element["pos"]["x"].GetInt(), element["pos"]["y"].GetInt()},
                        tiles[element["tileId"].GetUint()].GetString()});
    EXPECT_EQ(written, Contents(*map));
}

TEST_F(TilemapTest, SceneRoundTripKeepsCellsTilesAndCellSize)
{
    Tilemap* map = NewTilemap(Vector2(24, 12));
    const Cells cells = {{0, 0}, {1, 0}, {-4, 9}, {3, -2}, {100, 100}};
    const char* names[] = {"t/grass", "t/rock", "t/water", "t/rock", "t/grass"};
    for (size_t i = 0; i < cells.size(); ++i)
        map->GetCells()[Vector2Int(cells[i].first, cells[i].second)] = Load(names[i]);

    // Goes through the whole game object rather than the map's own OnSerialize, so that the cell
    // size, a reflected field, makes the trip along with the cells.
    const rapidjson::Value json = OrvelEngine::WriteGameObject(*map->gameObject);
    const stde::shared_ptr<GameObject> read = OrvelEngine::ReadGameObject(json);
    ASSERT_NE(read, nullptr);
    Tilemap* copy = read->GetComponent<Tilemap>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Contents(*copy), Contents(*map));
    EXPECT_EQ(copy->GetCellSize().x, 24.0f);
    EXPECT_EQ(copy->GetCellSize().y, 12.0f);
    // The cells share the cached tiles.
    EXPECT_EQ(copy->GetCells().At(Vector2Int(1, 0)), Load("t/rock"));
    // 48 / 24 is 2 and 36 / 12 is 3. This holds only if reading also set up the coordinate
    // conversion; restoring the cell size field alone would not be enough.
    EXPECT_EQ(copy->WorldToCell(Vector2(48, 36)).x, 2.0f);
    EXPECT_EQ(copy->WorldToCell(Vector2(48, 36)).y, 3.0f);
}

TEST_F(TilemapTest, UnusableElementsAreSkippedAndTheRestOfTheMapLoads)
{
    Tilemap* map = NewTilemap();
    // Discards what was logged so far, so that the exact comparison below sees the messages of
    // this read alone.
    TakeLog();
    // Bad tile entries keep their slots: 7 is id 1 and the missing tile is id 2, so rock remains
    // id 3. Dropping them would shift later ids and change the map. Cells are skipped when the id
    // is negative, past the end, absent, a string, or points to a slot without a tile; the bare 3
    // is skipped because it is no object.
    Read(*map, R"({
        "tiles": ["t/grass", 7, "t/missing", "t/rock"],
        "grid": [
            {"pos": {"x": 1, "y": 1}, "tileId": 0},
            {"pos": {"x": 2, "y": 1}, "tileId": -1},
            {"pos": {"x": 3, "y": 1}, "tileId": 4},
            {"pos": {"x": 4, "y": 1}},
            {"pos": {"x": 5, "y": 1}, "tileId": "0"},
            {"pos": {"x": 6, "y": 1}, "tileId": 1},
            {"pos": {"x": 7, "y": 1}, "tileId": 2},
            3,
            {"pos": {"x": 1, "y": 1}, "tileId": 3},
            {"pos": {"x": 8, "y": 1}, "tileId": 3}
        ]})");
    // The later element of a position given twice wins.
    const std::set<std::pair<std::pair<int, int>, String>> expected = {{{1, 1}, "t/rock"}, {{8, 1}, "t/rock"}};
    EXPECT_EQ(Contents(*map), expected);
    // Tiles are loaded once each, in the order listed. The entry that is not a string causes no
    // load and no message, and neither do the skipped cells.
    EXPECT_EQ(std::string(TakeLog()), "SYSTEM___ : Loading Tile: assets/t/grass.tile\n"
                         "SYSTEM___ : Loading Tile: assets/t/missing.tile\n"
                         "ERROR____ : Failed to load Tile \"assets/t/missing.tile\":  cannot read file.\n"
                         "SYSTEM___ : Loading Tile: assets/t/rock.tile\n");

    // Members that are absent or not arrays read as empty.
    Tilemap* other = NewTilemap();
    for (const char* text : {"{}", R"({"tiles": "t/rock", "grid": {"pos": {"x": 1, "y": 1}, "tileId": 0}})"})
    {
        Read(*other, text);
        EXPECT_EQ(other->GetCells().Count(), 0u) << text;
    }
}

TEST_F(TilemapTest, ReadingWidensTheBoundsFromWhatTheyWereAndThePaletteGizmoStartsOver)
{
    Tilemap* map = NewTilemap();
    String grid;
    for (int x = 3; x <= 5; ++x)
        for (int y = 2; y <= 4; ++y)
            grid += String(grid.empty() ? "" : ",") + "{\"pos\": {\"x\": " + std::to_string(x) + ", \"y\": " +
                    std::to_string(y) + "}, \"tileId\": 0}";
    Read(*map, ("{\"tiles\": [\"t/grass\"], \"grid\": [" + grid + "]}").c_str());
    // The bounds begin at cell (0, 0) and only widen, so the minimum stays there although the
    // lowest cell read is (3, 2).
    EXPECT_EQ(map->GetMinCell(), Vector2Int(0, 0));
    EXPECT_EQ(map->GetMaxCell(), Vector2Int(5, 4));

    // Adds one cell at (-2, 7): the minimum x drops to -2 and the maximum y rises to 7, while
    // minimum y 0 and maximum x 5 remain from before.
    Read(*map, R"({"tiles": ["t/rock"], "grid": [{"pos": {"x": -2, "y": 7}, "tileId": 0}]})");
    EXPECT_EQ(map->GetMinCell(), Vector2Int(-2, 0));
    EXPECT_EQ(map->GetMaxCell(), Vector2Int(5, 7));

    // Another map's gizmo leaves these bounds alone; the palette target's recomputes them.
    map->GetCells().Remove(Vector2Int(-2, 7));
    // Taking out (5, 4) does not lower the recomputed maximum, because (5, 2), (5, 3), (3, 4) and
    // (4, 4) are still there from the first read.
    map->GetCells().Remove(Vector2Int(5, 4));
    map->OnDrawGizmos();
    EXPECT_EQ(map->GetMaxCell(), Vector2Int(5, 7));
    // A lambda without captures can use a static local but not an ordinary one. The assignment is
    // separate from the declaration so that it happens on every run, not just the first.
    static Tilemap* target;
    target = map;
    EditorHooks::table.paletteTarget = []() { return target; };
    map->OnDrawGizmos();
    EXPECT_EQ(map->GetMinCell(), Vector2Int(0, 0));
    EXPECT_EQ(map->GetMaxCell(), Vector2Int(5, 4));
}

TEST_F(TilemapTest, GizmosOfAMapWithoutCellSizeEnd)
{
    // The cell size is left at zero, so a loop that advances by the cell size would never finish.
    // The main check is that OnDrawGizmos returns at all.
    Tilemap* map = Root("Map")->AddComponent<Tilemap>();
    map->GetCells()[Vector2Int(-30, 40)] = Load("t/rock");
    static Tilemap* target;
    target = map;
    EditorHooks::table.paletteTarget = []() { return target; };
    // With this hook on and a collidable tile in the map, the collision gizmos have a cell to
    // handle as well as the grid.
    EditorHooks::table.collisionGizmosShown = []() { return true; };
    EditorState::enabled = true;
    map->OnDrawGizmos();
    // Recomputed bounds take in the origin too: the only cell is (-30, 40), yet the maximum x and
    // the minimum y are 0.
    EXPECT_EQ(map->GetMinCell(), Vector2Int(-30, 0));
    EXPECT_EQ(map->GetMaxCell(), Vector2Int(0, 40));
}

TEST_F(TilemapTest, WorldToCellAndCellToWorldFollowTheTransformAndCellSize)
{
    struct Case
    {
        Vector2 position;
        float scale;
        Vector2 world;
        Vector2 cell;
    };
    // World to cell subtracts the position, then divides by scale and cell size. In the last case
    // (164 - 100) / 2 / 32 is 1 and (18 - 50) / 2 / 32 is -0.5.
    const Case cases[] = {
        // The lower-left corner of cell (2, 1) is exactly (2, 1); just left of it floors to column 1.
        {Vector2(0, 0), 1, Vector2(64, 32), Vector2(2, 1)},
        {Vector2(0, 0), 1, Vector2(-16, -48), Vector2(-0.5f, -1.5f)},
        {Vector2(100, 50), 1, Vector2(164, 18), Vector2(2, -1)},
        {Vector2(100, 50), 2, Vector2(164, 18), Vector2(1, -0.5f)},
    };
    for (const Case& c : cases)
    {
        Tilemap* map = NewTilemap();
        // The transform changes after the cell size was set, so both conversions have to follow
        // the current transform.
        map->transform()->SetLocalPosition(c.position);
        map->transform()->SetLocalScale(Vector2(c.scale, c.scale));
        const Vector2 cell = map->WorldToCell(c.world);
        EXPECT_FLOAT_EQ(cell.x, c.cell.x) << c.world.ToString();
        EXPECT_FLOAT_EQ(cell.y, c.cell.y) << c.world.ToString();
        const Vector2 world = map->CellToWorld(c.cell);
        EXPECT_FLOAT_EQ(world.x, c.world.x) << c.world.ToString();
        EXPECT_FLOAT_EQ(world.y, c.world.y) << c.world.ToString();
    }
    // 63.9 / 32 is about 1.997: WorldToCell keeps the fraction, and callers that want a whole cell
    // must floor it.
    EXPECT_LT(NewTilemap()->WorldToCell(Vector2(63.9f, 32)).x, 2.0f);

    // Without a cell size the cell matrices stay identities: cell coordinates are local ones.
    Tilemap* bare = Root("Bare")->AddComponent<Tilemap>();
    bare->transform()->SetLocalPosition(Vector2(10, 20));
    EXPECT_EQ(bare->GetCellSize().x, 0.0f);
    EXPECT_EQ(bare->WorldToCell(Vector2(13, 27)).x, 3.0f);
    EXPECT_EQ(bare->WorldToCell(Vector2(13, 27)).y, 7.0f);
}

TEST_F(TilemapTest, ACellsQuadCoversItWidenedByAThousandthOfACell)
{
    Tilemap* map = NewTilemap();
    const OrvelEngine::Matrix3x3 model = map->CellModel(Vector2Int(-3, 2));
    const OrvelEngine::MeshTriangle& first = map->quad.triangles[0];
    const OrvelEngine::MeshTriangle& second = map->quad.triangles[1];
    const Vector2 lowerLeft = model.MultiplyPoint(first.p0);
    const Vector2 upperRight = model.MultiplyPoint(second.p1);
    // Cell (-3, 2) spans -96 to -64 by 64 to 96. A thousandth of 32 is 0.032, added on every side,
    // so neighbouring quads overlap slightly. The tolerance is far smaller than that margin, so a
    // quad without it would fail.
    EXPECT_NEAR(lowerLeft.x, -96.032f, 1e-4f);
    EXPECT_NEAR(lowerLeft.y, 63.968f, 1e-4f);
    EXPECT_NEAR(upperRight.x, -63.968f, 1e-4f);
    EXPECT_NEAR(upperRight.y, 96.032f, 1e-4f);
    // The cell's top samples the texture at v = 0.01, its bottom at 0.99.
    EXPECT_FLOAT_EQ(first.uv0.y, 0.99f);
    EXPECT_FLOAT_EQ(second.uv1.y, 0.01f);
}

TEST_F(TilemapTest, ViewRectComesFromTheMainCameraOrWhileEditingTheSceneCamera)
{
    Tilemap* map = NewTilemap();
    Vector2 lo;
    Vector2 hi;
    EXPECT_FALSE(map->GetViewRect(lo, hi)); // no camera

    GameObject* eye = Root("Main Camera");
    // The orthographic size is half the view's height. Half the width is 90 * 1600 / 900 = 160, so
    // around (10, -20) the view runs from -150 to 170 and from -110 to 70.
    eye->AddComponent<Camera>()->SetOrthographicSize(90);
    eye->transform()->SetLocalPosition(Vector2(10, -20));
    ASSERT_TRUE(map->GetViewRect(lo, hi));
    EXPECT_FLOAT_EQ(lo.x, -150);
    EXPECT_FLOAT_EQ(hi.x, 170);
    EXPECT_FLOAT_EQ(lo.y, -110);
    EXPECT_FLOAT_EQ(hi.y, 70);

    EditorState::enabled = true;
    // The main camera still exists here but is not used as a fallback while editing.
    EXPECT_FALSE(map->GetViewRect(lo, hi)); // editing without a scene camera
    EditorCamera sceneCamera;
    sceneCamera.position = Vector2(0, 100);
    sceneCamera.orthographicSize = 45;
    // The editor state only points at this local camera, which dies with the test body; TearDown
    // resets the state afterwards.
    EditorState::sceneCamera = &sceneCamera;
    ASSERT_TRUE(map->GetViewRect(lo, hi));
    // 45 * 1600 / 900 is 80 either side of x = 0, and 45 above and below y = 100 gives 55 to 145.
    EXPECT_FLOAT_EQ(lo.x, -80);
    EXPECT_FLOAT_EQ(hi.x, 80);
    EXPECT_FLOAT_EQ(lo.y, 55);
    EXPECT_FLOAT_EQ(hi.y, 145);
    EditorState::playing = true; // the game view again
    ASSERT_TRUE(map->GetViewRect(lo, hi));
    EXPECT_FLOAT_EQ(hi.y, 70);
}

TEST_F(TilemapTest, CellsInViewAreThoseInTheRangeWithAMarginRowByRowUpward)
{
    Tilemap* map = NewTilemap();
    // The filled block is larger than the expected range on every side, so the view limits the
    // result and not the edge of the map.
    for (int x = -6; x <= 6; ++x)
        for (int y = -6; y <= 6; ++y)
            map->GetCells()[Vector2Int(x, y)] = Load("t/grass");
    // (0, 0) to (64, 32) is cells 0 to 2 by 0 to 1; the margin adds one cell below and left, and the
    // upper ends are excluded: columns -1 to 2, rows -1 to 1.
    Cells expected;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 2; ++x)
            expected.emplace_back(x, y);
    EXPECT_EQ(AsPairs(map->GetCellsInView(Vector2(0, 0), Vector2(64, 32))), expected);

    // Empty positions are not listed.
    map->GetCells().Remove(Vector2Int(0, 0));
    // Row -1 takes indices 0 to 3 and row 0 starts at index 4 with column -1, so (0, 0) is at
    // index 5.
    expected.erase(expected.begin() + 5);
    EXPECT_EQ(AsPairs(map->GetCellsInView(Vector2(0, 0), Vector2(64, 32))), expected);
}

TEST_F(TilemapTest, FarZoomedOutViewVisitsTheMapNotTheRange)
{
    Tilemap* map = NewTilemap(Vector2(0.01f, 0.01f));
    // Placed out of order on purpose, since the result must come back sorted by row, then column.
    // Column 40000000 lies at x = 400000, inside the view; row 2000000000 lies at y = 20000000,
    // far outside it.
    const Cells placed = {{5, 3}, {-2, 3}, {0, -7}, {9, -7}, {40000000, 0}, {-3, 2000000000}};
    for (const auto& c : placed)
        map->GetCells()[Vector2Int(c.first, c.second)] = Load("t/rock");
    const auto start = std::chrono::steady_clock::now();
    // A view a million units across over cells a hundredth wide: 10^16 positions.
    const Cells inView = AsPairs(map->GetCellsInView(Vector2(-1e6f, -1e6f), Vector2(1e6f, 1e6f)));
    // Visiting every position in the range could not finish within this limit; visiting the six
    // stored cells takes next to no time.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    // In drawing order, and without the cell beyond the view.
    const Cells expected = {{0, -7}, {9, -7}, {40000000, 0}, {-2, 3}, {5, 3}};
    EXPECT_EQ(inView, expected);
}

TEST_F(TilemapTest, ACameraMovedRightSeesItsCellsDrawnFromEdgeToEdgeOfTheScreen)
{
    // A long strip of 32-unit cells on a map moved left of the origin; the camera 1200 units right,
    // showing 800 units either side of its centre on the 1600 by 900 screen.
    Tilemap* map = NewTilemap();
    map->transform()->SetLocalPosition(Vector2(-50, 0));
    for (int x = -100; x <= 100; ++x)
        for (int y = -3; y <= 3; ++y)
            map->GetCells()[Vector2Int(x, y)] = Load("t/grass");
    GameObject* eye = Root("Main Camera");
    eye->AddComponent<Camera>()->SetOrthographicSize(450);
    eye->transform()->SetLocalPosition(Vector2(1200, 0));

    Vector2 lo;
    Vector2 hi;
    ASSERT_TRUE(map->GetViewRect(lo, hi));
    // Taken once and passed to CellModel for each cell. It brings in the camera, so results are
    // relative to the view's centre rather than world positions.
    const OrvelEngine::Matrix3x3 base = map->DrawMatrix();
    // The start values are the wrong way round, so that an empty cell list fails the checks below
    // instead of passing them.
    float left = 1e9f;
    float right = -1e9f;
    for (const Vector2Int& cell : map->GetCellsInView(lo, hi))
    {
        // Cell centres in view units, where the screen spans -800 to 800.
        const Vector2 centre = map->CellModel(cell, base).MultiplyPoint(Vector2(0.5f, 0.5f));
        left = std::min(left, centre.x);
        right = std::max(right, centre.x);
    }
    // The outermost centres must lie within one cell inside the screen edge, so no gap shows, and
    // within two cells outside it, so little is drawn in vain. On the left, margin column 13 is
    // centred at 13 * 32 - 50 + 16 = 382, which is -818 in view units.
    EXPECT_LE(left, -800.0f + 32.0f);
    EXPECT_GE(right, 800.0f - 32.0f);
    EXPECT_GE(left, -800.0f - 64.0f);
    EXPECT_LE(right, 800.0f + 64.0f);
    // The cell under the camera is drawn at the middle of the screen.
    const Vector2 middle = map->CellModel(Vector2Int(39, 0), base).MultiplyPoint(Vector2(0.5f, 0.5f));
    // Column 39 starts at 39 * 32 - 50 = 1198, so its centre is 1214, 14 to the right of the
    // camera. Row 0 is centred at 16.
    EXPECT_NEAR(middle.x, 14.0f, 1e-3f);
    EXPECT_NEAR(middle.y, 16.0f, 1e-3f);
}

TEST_F(TilemapTest, DrawingWithAndWithoutACameraTouchesOnlyVisibleCells)
{
    // No OpenGL context: the primitives draw nothing, but the walk runs in full.
    Tilemap* map = NewTilemap();
    map->GetCells()[Vector2Int(0, 0)] = Load("t/water");
    map->OnDraw(); // no camera: nothing, and no failure
    // This view covers billions of cell positions while the map holds one tile, so the draw
    // returns promptly only if it does not step through them all.
    Root("Main Camera")->AddComponent<Camera>()->SetOrthographicSize(1000000);
    map->OnDraw();
    EXPECT_TRUE(map->gameObject->activeSelf());
}

TEST_F(TilemapTest, CloneCopiesCellsSizeBoundsAndEnabledState)
{
    Tilemap* map = NewTilemap(Vector2(20, 10));
    // Read from JSON rather than set directly, because reading is what widens the bounds: with the
    // origin they become (-1, -3) to (7, 2).
    Read(*map, R"({"tiles": ["t/rock", "t/grass"], "grid": [
        {"pos": {"x": 7, "y": -3}, "tileId": 0}, {"pos": {"x": -1, "y": 2}, "tileId": 1}]})");
    map->SetEnabled(false);
    GameObject* owner = Root("Copy");
    // The returned pointer has to stay in scope while copy, a raw pointer into it, is in use.
    const stde::shared_ptr<OrvelEngine::Component> component = map->Clone(*owner);
    Tilemap* copy = dynamic_cast<Tilemap*>(component.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->gameObject, owner);
    EXPECT_FALSE(copy->IsEnabled());
    EXPECT_EQ(Contents(*copy), Contents(*map));
    EXPECT_EQ(copy->GetMinCell(), Vector2Int(-1, -3));
    EXPECT_EQ(copy->GetMaxCell(), Vector2Int(7, 2));
    // Shows that the clone's coordinate conversion works, and not merely that its cell size was
    // copied.
    EXPECT_EQ(copy->CellToWorld(Vector2(1, 1)).x, 20.0f);
    EXPECT_EQ(copy->CellToWorld(Vector2(1, 1)).y, 10.0f);
    EXPECT_EQ(copy->quad.ToString(), map->quad.ToString());
}

TEST_F(TilemapTest, FactoryMakesOneTilemapPerGameObject)
{
    GameObject* g = Root("Map");
    EXPECT_NE(dynamic_cast<Tilemap*>(g->AddComponent(String("Tilemap"))), nullptr);
    TakeLog();
    // The first map was made by name and the second is asked for by type; the limit of one applies
    // across both ways. The refusal is a null result and a warning, so callers must check the
    // pointer.
    EXPECT_EQ(g->AddComponent<Tilemap>(), nullptr);
    EXPECT_EQ(std::string(TakeLog()), "WARNING__ : Can't add multiple Tilemap components to same GameObject.\n");
}
} // namespace TilemapTests
