/*
 * Tests how the navigation grid is laid over a tilemap, how points map to nodes, and which bodies
 * and tiles block them. A test sets the bounds, places its objects and then calls Build, which
 * wakes the surface and makes the node table anew; bodies that move or arrive later have no effect
 * until another Build. Results are read from the static NavMesh::nodes, through Blocked for the
 * blocked positions and GridPosAt for point lookups. The fixture destroys the service and empties
 * the table after each test.
 */
#include "engine/physics/NavMesh.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "engine/physics/NavMeshObstacle.h"
#include "engine/physics/NavMeshSurface.h"
#include "engine/physics/Tile.h"
#include "engine/physics/Tilemap.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace NavMeshTests
{
using OrvelEngine::Vector2Int;
using OrvelEngine::AI::NavMesh;
using OrvelEngine::AI::NavMeshObstacle;
using OrvelEngine::AI::NavMeshSurface;
using OrvelEngine::AI::Node;
using OrvelEngine::Tilemaps::Tile;
using OrvelEngine::Tilemaps::Tilemap;
using namespace PhysicsTests;

// A collidable tile, read from a file of its own.
inline stde::shared_ptr<Tile> MakeTile(bool collidable)
{
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "navmesh-test.tile";
    // The temporary stream is closed at the end of this statement, so the content is written out
    // before the tile reads the file.
    std::ofstream(file) << (collidable ? R"({"collidable": true})" : "{}");
    stde::shared_ptr<Tile> tile(new Tile(file.string()));
    std::filesystem::remove(file);
    return tile;
}

// The physics world with the navigation service and a root "Map" at the origin holding a tilemap of
// 32-unit cells whose bounds run from (0, 0) to (20, 10): 44 columns of 22 nodes, node (0, 0) at
// (-16, 5).
class NavMeshTest : public PhysicsFixture
{
protected:
    NavMeshTest()
    {
        NavMesh::Instantiate();
        mapObject = Root("Map", Vector2(0.0f, 0.0f));
        map = mapObject->AddComponent<Tilemap>();
        // No grid is built yet: a test can still place its objects or change the bounds before it
        // calls Build.
        Bounds(*map, 32.0f);
    }

    ~NavMeshTest() override
    {
        NavMesh::Destroy();
        NavMesh::nodes.clear();
    }

    static void Bounds(Tilemap& tilemap, float cell)
    {
        tilemap.SetCellSize(Vector2(cell, cell));
        tilemap.minCell = Vector2Int(0, 0);
        tilemap.maxCell = Vector2Int(20, 10);
    }

    // The surface wakes on the map and builds.
    void Build()
    {
        // A second Build in one test wakes the same surface again instead of adding another to the
        // map.
        if (surface == nullptr)
            surface = mapObject->AddComponent<NavMeshSurface>();
        surface->Awake();
    }

    // A solid box body standing at position.
    GameObject* Crate(const char* name, const Vector2& position, float size = 20.0f)
    {
        GameObject* g = Root(name, position);
        AddBody(g, RigidbodyType2D::Static);
        AddBox(g, size, size);
        return g;
    }

    static std::set<std::pair<int, int>> Blocked()
    {
        std::set<std::pair<int, int>> blocked;
        for (const auto& column : NavMesh::nodes)
            for (const Node& node : column)
                if (node.blocked)
                    blocked.insert({node.gridPos.x, node.gridPos.y});
        return blocked;
    }

    // A point without a node gives (-1, -1), which no node has, so lookups can be compared without
    // handling null.
    static Vector2Int GridPosAt(const Vector2& point)
    {
        Node* node = NavMesh::NodeAt(point);
        return node != nullptr ? node->gridPos : Vector2Int(-1, -1);
    }

    GameObject* mapObject;
    Tilemap* map;
    NavMeshSurface* surface = nullptr;
};

TEST_F(NavMeshTest, TheGridCoversTheMapInNodesOfHalfACell)
{
    Build();
    const NavMesh& mesh = *NavMesh::instance;
    EXPECT_EQ(mesh.origin, Vector2Int(-16, 5));
    EXPECT_EQ(mesh.limit, Vector2Int(688, 368));
    EXPECT_EQ(mesh.spacing, Vector2Int(16, 16));
    EXPECT_EQ(mesh.gridSize, Vector2Int(704, 363));
    // 704 / 16 gives 44 columns; 363 / 16 is about 22.7 and is cut to 22 rows. The rows thus end
    // at 5 + 22 * 16 = 357, and the strip from there to 368 has no nodes.
    ASSERT_EQ(NavMesh::ColumnCount(), 44);
    ASSERT_EQ(NavMesh::RowCount(), 22);

    const Node& first = NavMesh::nodes[0][0];
    EXPECT_EQ(first.position, Vector2Int(-16, 5));
    EXPECT_TRUE(Near(first.centre, Vector2(-8.0f, 13.0f)));
    EXPECT_EQ(first.size, Vector2Int(16, 16));
    const Node& other = NavMesh::nodes[3][2];
    EXPECT_EQ(other.gridPos, Vector2Int(3, 2));
    EXPECT_EQ(other.position, Vector2Int(32, 37));
    EXPECT_TRUE(Near(other.centre, Vector2(40.0f, 45.0f)));
    EXPECT_FALSE(other.blocked || other.visited || other.parent != nullptr);
    EXPECT_EQ(mesh.tilemap.get(), map);
}

TEST_F(NavMeshTest, NodeAtTruncatesTowardTheFirstNode)
{
    Build();
    struct Case
    {
        Vector2 point;
        Vector2Int expected; // (-1, -1): no node
    };
    // The offset from the origin is divided by 16 and cut toward zero. At x = -21 that is -5 / 16,
    // cut to 0, so column 0 also takes in points less than a node to its left; at -36 it is -20 /
    // 16, cut to -1, which is no column. The last point's quotient fits no int and must still find
    // nothing.
    const Case cases[] = {
        {Vector2(-8.0f, 13.0f), Vector2Int(0, 0)},
        {Vector2(-21.0f, 13.0f), Vector2Int(0, 0)},   // 5 left of the corner still in column 0
        {Vector2(-36.0f, 13.0f), Vector2Int(-1, -1)}, // 20 left: none
        {Vector2(-8.0f, -5.0f), Vector2Int(0, 0)},    // 10 below the corner: row 0
        {Vector2(-8.0f, -12.0f), Vector2Int(-1, -1)},
        {Vector2(40.0f, 45.0f), Vector2Int(3, 2)},
        {Vector2(687.0f, 13.0f), Vector2Int(43, 0)},
        {Vector2(688.0f, 13.0f), Vector2Int(-1, -1)},
        {Vector2(-8.0f, 357.0f), Vector2Int(-1, -1)}, // row 22 of 22
        {Vector2(1e30f, 1e30f), Vector2Int(-1, -1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GridPosAt(c.point), c.expected) << c.point.ToString();
}

TEST_F(NavMeshTest, NodeAtFollowsTheTilemapTransform)
{
    mapObject->transform()->SetPosition(Vector2(100.0f, 0.0f));
    Build();
    // Relative to the map (92, 13) is (-8, 13), in node (0, 0). The second point becomes (-40,
    // 13), and -24 / 16 cuts to -1; without the shift it would fall in column 4.
    EXPECT_EQ(GridPosAt(Vector2(92.0f, 13.0f)), Vector2Int(0, 0));
    EXPECT_EQ(GridPosAt(Vector2(60.0f, 13.0f)), Vector2Int(-1, -1));
}

TEST_F(NavMeshTest, NothingIsFoundWithoutALiveTilemap)
{
    Build();
    ASSERT_NE(NavMesh::NodeAt(Vector2(40.0f, 45.0f)), nullptr);
    // Only the reference is emptied; the lookup has to depend on it, as the table alone would
    // still give a node.
    NavMesh::instance->tilemap = stde::observer_ptr<Tilemap>();
    EXPECT_EQ(NavMesh::NodeAt(Vector2(40.0f, 45.0f)), nullptr);
    // The old nodes stay in the table until a new build.
    EXPECT_EQ(NavMesh::ColumnCount(), 44);
}

TEST_F(NavMeshTest, CellsTooSmallForNodesBuildNoTable)
{
    // Half of 1.9 is 0.95, cut to a spacing of 0, which cannot divide the map into columns. The
    // crate makes the build meet a solid body while there are no nodes to block.
    Bounds(*map, 1.9f);
    Crate("Crate", Vector2(5.0f, 5.0f));
    Build();
    EXPECT_EQ(NavMesh::instance->spacing, Vector2Int(0, 0));
    EXPECT_EQ(NavMesh::ColumnCount(), 0);
    EXPECT_EQ(NavMesh::NodeAt(Vector2(0.0f, 0.0f)), nullptr);
}

TEST_F(NavMeshTest, NeighboursAreListedColumnByColumnFromTheLeft)
{
    Build();
    auto positions = [](const Node& node) {
        std::vector<std::pair<int, int>> result;
        for (Node* n : NavMesh::GetNeighbours(node))
            result.push_back({n->gridPos.x, n->gridPos.y});
        return result;
    };
    // All eight directions count and the node itself does not; a corner node has three neighbours.
    const std::vector<std::pair<int, int>> inner = {{4, 4}, {4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 4}, {6, 5}, {6, 6}};
    EXPECT_EQ(positions(NavMesh::nodes[5][5]), inner);
    const std::vector<std::pair<int, int>> corner = {{0, 1}, {1, 0}, {1, 1}};
    EXPECT_EQ(positions(NavMesh::nodes[0][0]), corner);
    const std::vector<std::pair<int, int>> farCorner = {{42, 20}, {42, 21}, {43, 20}};
    EXPECT_EQ(positions(NavMesh::nodes[43][21]), farCorner);
}

TEST_F(NavMeshTest, OnlySolidBodiesOfTheRightKindBlock)
{
    struct Case
    {
        const char* name;
        const char* tag; // null: none
        bool trigger;
        bool simulated;
        bool blocks;
    };
    // The spawner and zone names are found anywhere in a name, as in BigEnemySpawner and
    // EnemySpawner 2. A crate tagged rock blocks, but not once it is a trigger.
    const Case cases[] = {
        {"Crate", nullptr, false, true, true},
        {"BigEnemySpawner", nullptr, false, true, false},
        {"EnemySpawner 2", nullptr, false, true, false},
        {"TheCaptureZone", nullptr, false, true, false},
        {"Crate", "wall", false, true, false},
        {"Crate", "enemy", false, true, false},
        {"Crate", "player", false, true, false},
        {"Crate", "Water", false, true, false},
        {"Crate", "rock", false, true, true},
        {"Crate", nullptr, true, true, false},
        {"Crate", "rock", true, true, false},
        {"Crate", nullptr, false, false, false},
    };
    for (const Case& c : cases)
    {
        GameObject* g = Crate(c.name, Vector2(320.0f, 160.0f));
        if (c.tag != nullptr)
            g->AddTag(c.tag);
        g->collider2D->isTrigger = c.trigger;
        g->rigidbody2D->simulated = c.simulated;
        Build();
        EXPECT_EQ(!Blocked().empty(), c.blocks) << c.name << " " << (c.tag ? c.tag : "") << " " << c.trigger;
        // Inactive bodies are passed over, so this crate cannot block in place of the next case's,
        // which stands on the same spot.
        g->activeSelfValue = false;
    }
}

TEST_F(NavMeshTest, ABoxBlocksTheNodesItCoversAroundItsObjectsPosition)
{
    // A 20 by 20 box at (320, 160): samples from 310 to 330 every 3.2 units (finer than a node, so a
    // probe per node width), over the columns and rows of those points.
    Crate("Crate", Vector2(320.0f, 160.0f));
    // A box 200 units wide covers many nodes; a huge one must not take billions of probes.
    Crate("Wall", Vector2(500.0f, 300.0f), 4000.0f);
    Build();

    std::set<std::pair<int, int>> expected;
    // Both corners must lie on the grid: off it GridPosAt gives (-1, -1), which would put
    // positions without a node in the set.
    auto cover = [&expected](const Vector2& lo, const Vector2& hi) {
        const Vector2Int a = GridPosAt(lo);
        const Vector2Int b = GridPosAt(hi);
        for (int x = a.x; x <= b.x; ++x)
            for (int y = a.y; y <= b.y; ++y)
                expected.insert({x, y});
    };
    // (310 + 16) / 16 cuts to column 20 and (330 + 16) / 16 to 21; (150 - 5) / 16 cuts to row 9
    // and (170 - 5) / 16 to 10.
    cover(Vector2(310.0f, 150.0f), Vector2(330.0f, 170.0f));
    const std::set<std::pair<int, int>> small = {{20, 9}, {20, 10}, {21, 9}, {21, 10}};
    EXPECT_EQ(expected, small);
    // The box reaches from -1500 to 2500 across and from -1700 to 2300 up, so the corners used
    // here are those of the grid, not of the box.
    cover(Vector2(-16.0f, 5.0f), Vector2(687.0f, 356.0f)); // the huge box covers the whole grid
    EXPECT_EQ(Blocked(), expected);
}

TEST_F(NavMeshTest, ACircleBlocksTheNodesUnderItEvenWithTinyCells)
{
    GameObject* g = Root("Barrel", Vector2(320.0f, 160.0f));
    AddBody(g, RigidbodyType2D::Static);
    AddCircle(g, 10.0f);
    Build();
    // Samples every 8 units from 150 up: (312..328, 158), (320, 166) and the centre (320, 160).
    const std::set<std::pair<int, int>> expected = {{20, 9}, {21, 9}, {21, 10}};
    // Node (20, 10) stays free, unlike under a box of the same width: the one sample in row 10 is
    // (320, 166), in column 21.
    EXPECT_EQ(Blocked(), expected);

    // Cells of 3 units give nodes of 1: half a node is no step at all, the walk still advances.
    Bounds(*map, 3.0f);
    g->transform()->SetPosition(Vector2(20.0f, 15.0f));
    Build();
    EXPECT_EQ(NavMesh::instance->spacing, Vector2Int(1, 1));
    EXPECT_FALSE(Blocked().empty());
    EXPECT_TRUE(NavMesh::NodeAt(Vector2(20.0f, 15.0f))->blocked);
}

TEST_F(NavMeshTest, BodiesOffTheMapOrInactiveBlockNothing)
{
    Crate("Far", Vector2(900.0f, 160.0f));
    GameObject* hidden = Crate("Hidden", Vector2(320.0f, 160.0f));
    hidden->activeSelfValue = false;
    GameObject* holder = Root("Holder", Vector2(0.0f, 0.0f));
    holder->activeSelfValue = false;
    // The child is active itself; it is the inactive holder above it that keeps it from blocking.
    GameObject* child = Child(holder, "Child", Vector2(100.0f, 100.0f));
    AddBody(child, RigidbodyType2D::Static);
    AddBox(child, 20.0f, 20.0f);
    Build();
    EXPECT_TRUE(Blocked().empty());
}

TEST_F(NavMeshTest, TheGridIgnoresBodiesThatMoveOrArriveAfterTheBuild)
{
    GameObject* crate = Crate("Crate", Vector2(320.0f, 160.0f));
    Build();
    const std::set<std::pair<int, int>> before = Blocked();
    crate->transform()->SetPosition(Vector2(100.0f, 100.0f));
    Crate("Late", Vector2(200.0f, 200.0f));
    // Both new spots lie on the grid, so another build would change the set; without one the table
    // keeps its state.
    EXPECT_EQ(Blocked(), before);
}

TEST_F(NavMeshTest, CollidableCellsOfObstacleTilemapsBlockTheirFourNodes)
{
    const stde::shared_ptr<Tile> solid = MakeTile(true);
    // The surface's own map: its collidable cells are no obstacle without the component.
    map->GetCells()[Vector2Int(3, 2)] = solid;
    GameObject* rocks = Root("Rocks", Vector2(0.0f, 0.0f));
    Tilemap* obstacleMap = rocks->AddComponent<Tilemap>();
    Bounds(*obstacleMap, 32.0f);
    rocks->AddComponent<NavMeshObstacle>();
    obstacleMap->GetCells()[Vector2Int(5, 5)] = solid;
    obstacleMap->GetCells()[Vector2Int(8, 5)] = MakeTile(false);
    Build();
    // Cell (5, 5) spans (160, 160) to (192, 192); the node rows start 5 units up.
    const std::set<std::pair<int, int>> expected = {{11, 10}, {11, 11}, {12, 10}, {12, 11}};
    // Columns 11 and 12 start at 160 and 176, rows 10 and 11 at 165 and 181. Row 9 also touches
    // the cell, from 160 to 165, but stays free.
    EXPECT_EQ(Blocked(), expected);
}
} // namespace NavMeshTests
