#include "engine/physics/EntityGrid.h"

#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"

#include "tests/engine/physics/PhysicsFixture.h"

namespace PhysicsTests
{
using OrvelEngine::EntityGrid;
using System::Collections::Generic::List;

class EntityGridTest : public PhysicsFixture
{
protected:
    // The indices of the cells holding the object.
    static std::vector<int> CellsOf(const EntityGrid& grid, GameObject* g)
    {
        std::vector<int> result;
        for (uint64_t i = 0; i < grid.cells.Count(); ++i)
            if (grid.cells[i].entities.Contains(g))
                result.push_back(static_cast<int>(i));
        return result;
    }

    EntityGrid grid;
};

TEST_F(EntityGridTest, TheRectangleAroundTheCameraExcludesItsBorder)
{
    cameraObject->transform()->SetPosition({100, 0});
    struct Case
    {
        Vector2 point;
        bool inside;
    };
    const Case cases[] = {{{2100, 0}, false}, {{2099, 0}, true}, {{-1900, 0}, false}, {{-1899, 0}, true},
                          {{0, 1000}, false}, {{0, 999}, true},  {{0, -1000}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(grid.ContainsPoint(c.point), c.inside) << c.point.ToString();
}

TEST_F(EntityGridTest, ObjectsEnterTheCellsTheirExtentCoversInsideTheGrid)
{
    GameObject* edge = Root("edge", {-1990, 0});
    AddBox(edge, 100, 100);
    GameObject* big = Root("big", {0, 0});
    AddCircle(big, 500);
    GameObject* point = Root("point", {10, -990});
    GameObject* outside = Root("outside", {2000, 0});
    AddCircle(outside, 500);
    List<GameObject*> objects;
    for (GameObject* g : {edge, big, point, outside})
        objects.Add(g);
    grid.Insert(objects);

    // Row 2 (y from -200 to 200), column 0 only: the part beyond the border is in no cell.
    EXPECT_EQ(CellsOf(grid, edge), std::vector<int>({20}));
    // Columns 3 to 6 of rows 1 to 3.
    EXPECT_EQ(CellsOf(grid, big), std::vector<int>({13, 14, 15, 16, 23, 24, 25, 26, 33, 34, 35, 36}));
    // No collider: the single cell of its position.
    EXPECT_EQ(CellsOf(grid, point), std::vector<int>({5}));
    // A centre on the border keeps the object out, however far it reaches in.
    EXPECT_TRUE(CellsOf(grid, outside).empty());
    EXPECT_EQ(grid.GetObjects().Count(), 3u);
}

TEST_F(EntityGridTest, NeighboursShareACellAndSinglesAreEmptied)
{
    GameObject* a = Root("a", {10, 10});
    GameObject* b = Root("b", {20, 20});
    GameObject* far = Root("far", {-1500, -800});
    List<GameObject*> objects;
    for (GameObject* g : {a, b, far})
        objects.Add(g);
    grid.Insert(objects);
    const auto neighbours = grid.Query(a);
    EXPECT_EQ(neighbours.Count(), 1u);
    EXPECT_TRUE(neighbours.Contains(b));
    EXPECT_EQ(grid.Query(far).Count(), 0u);

    grid.ClearSingles();
    EXPECT_TRUE(CellsOf(grid, far).empty());
    EXPECT_FALSE(CellsOf(grid, a).empty());
    grid.Clear();
    EXPECT_EQ(grid.GetObjects().Count(), 0u);
}

TEST_F(EntityGridTest, TheGridFollowsTheCamera)
{
    GameObject* g = Root("traveller", {2500, 0});
    EXPECT_FALSE(grid.Contains(g));
    cameraObject->transform()->SetPosition({1000, 0});
    EXPECT_TRUE(grid.Contains(g));
}

TEST_F(EntityGridTest, WithoutACameraNothingIsInsideAndNothingIsLogged)
{
    cameraObject->Destroy();
    SceneManager::instance->currentScene = stde::shared_ptr<Scene>(new Scene("empty"));
    Camera::ResetMain();
    GameObject* g = Root("alone", {0, 0});
    List<GameObject*> objects;
    objects.Add(g);
    grid.Insert(objects);
    EXPECT_FALSE(grid.Contains(g));
    EXPECT_EQ(grid.GetObjects().Count(), 0u);
    EXPECT_EQ(TakeLog(), "");
}
// The gizmo pass draws through the editor camera while editing, as it draws the main camera's
// outline: the grid stays on that camera when the editor camera pans away from it.
TEST_F(EntityGridTest, TheGridGizmoSitsOnTheMainCameraInTheViewItIsDrawnIn)
{
    using OrvelEngine::EditorState;
    cameraObject->transform()->SetPosition({100, 40});
    OrvelEngine::EditorCamera editorCamera;
    editorCamera.position = Vector2(300, -50);
    EditorState::enabled = true;
    EditorState::sceneCamera = &editorCamera;
    struct Case
    {
        const char* name;
        bool playing;
        Vector2 centre; // where the grid's centre is drawn
    };
    const Case cases[] = {
        {"editing, through the panned editor camera", false, {-200, 90}},
        {"playing, in the main camera's space", true, {0, 0}},
    };
    for (const Case& c : cases)
    {
        EditorState::playing = c.playing;
        if (!c.playing)
            editorCamera.PushView();
        OrvelEngine::Matrix3x3 m;
        ASSERT_TRUE(EntityGrid::GizmoMatrix(m)) << c.name;
        const Vector2 centre = m.MultiplyPoint(Vector2(0, 0));
        EXPECT_FLOAT_EQ(centre.x, c.centre.x) << c.name;
        EXPECT_FLOAT_EQ(centre.y, c.centre.y) << c.name;
        if (!c.playing)
        {
            // The camera's outline is drawn around the same point.
            cameraObject->transform()->PushLocalMatrix();
            const Vector2 outline = OrvelEngine::MatrixStack::GetCurrent().MultiplyPoint(Vector2(0, 0));
            cameraObject->transform()->PopLocalMatrix();
            EXPECT_FLOAT_EQ(outline.x, centre.x);
            EXPECT_FLOAT_EQ(outline.y, centre.y);
            editorCamera.PopView();
        }
    }
    EditorState::Reset();
}
} // namespace PhysicsTests

namespace PhysicsTests
{
// The step walks neighbours from flat arrays, shared between objects of the same cells where that is
// exact; they must come in the order Query's set walks them, which follows the objects' slots and the
// set's bucket runs and growth: crowds large enough to grow the set several times, spread over cell
// borders, after the single cells are cleared, and with one object entered twice.
TEST_F(EntityGridTest, NeighbourQueriesWalkInTheOrderOfTheQuerySet)
{
    // Crowds of 70 and 900: the larger grows each cell's set and the query sets past 512 buckets, so
    // that leaving the asking object out of a shared walk is sometimes exact and sometimes not.
    for (const int size : {70, 900})
    {
        SCOPED_TRACE(size);
        grid.Clear();
        std::vector<GameObject*> crowd;
        List<GameObject*> objects;
        for (int i = 0; i < size; ++i)
        {
            GameObject* g = Root(("g" + std::to_string(i)).c_str(),
                                 {-390.0f + 23.0f * static_cast<float>(i % 35), -30.0f + 11.0f * static_cast<float>(i / 35)});
            AddCircle(g, i % 9 == 0 ? 260.0f : 5.0f);
            crowd.push_back(g);
            objects.Add(g);
        }
        GameObject* lonely = Root("lonely", {1800, 900});
        AddCircle(lonely, 5);
        crowd.push_back(lonely);
        objects.Add(lonely);

        const auto expectSameOrder = [&](const char* when) {
            std::vector<GameObject*> walked;
            for (GameObject* g : crowd)
            {
                std::vector<GameObject*> expected;
                for (GameObject* other : grid.Query(g))
                    expected.push_back(other);
                grid.QueryNeighbours(g, walked);
                ASSERT_EQ(walked, expected) << when << ": " << g->name();
            }
        };
        grid.Insert(objects);
        expectSameOrder("entered");
        grid.ClearSingles();
        expectSameOrder("singles cleared");
        Vector2 min;
        ASSERT_TRUE(EntityGrid::GetCameraPosition(min));
        grid.InsertObject(min - Vector2(2000, 1000), crowd[3]);
        expectSameOrder("entered twice");
        grid.Clear();
        expectSameOrder("cleared");
    }
}

// A cell's set walks as a HashSet<GameObject*> given the same additions would: through each growth
// of the table, with objects added again, and after being emptied.
TEST_F(EntityGridTest, ACellWalksAsAHashSetOfTheSameAdditions)
{
    std::vector<stde::shared_ptr<GameObject>> objects;
    for (int i = 0; i < 1200; ++i)
        objects.push_back(stde::shared_ptr<GameObject>(new GameObject("o", true)));
    OrvelEngine::EntitySet cell;
    System::Collections::Generic::HashSet<GameObject*> set;
    const auto expectSameWalk = [&](int additions) {
        std::vector<GameObject*> walked(cell.begin(), cell.end());
        std::vector<GameObject*> expected(set.begin(), set.end());
        ASSERT_EQ(walked, expected) << additions << " additions";
    };
    unsigned state = 7;
    for (int round = 0; round < 2; ++round)
    {
        for (int i = 1; i <= 3000; ++i)
        {
            state = state * 1103515245u + 12345u;
            GameObject* g = objects[(state >> 8) % (round == 0 ? 1200 : 40)].get();
            cell.Add(g, System::Collections::Generic::HashAddress(g), 0);
            set.Add(g);
            if (i == 5 || i == 9 || i == 65 || i == 600 || i == 3000)
                expectSameWalk(i);
        }
        EXPECT_TRUE(cell.Contains(objects[0].get()) == set.Contains(objects[0].get()));
        cell.Clear();
        set.Clear();
        expectSameWalk(0);
    }
}
} // namespace PhysicsTests

// The order of the same additions less one, told a few values at a time, is the walk those
// additions make: through every growth, with many values sharing buckets, for any value left out.
TEST(WalkOrderWithoutTest, SortsAsTheWalkOfTheOtherAdditions)
{
    using OrvelEngine::WalkOrder;
    struct Case
    {
        uint32_t count;
        uint64_t hashes; // how many distinct hashes there are; 0: any 64-bit hash
    };
    const Case cases[] = {{3, 0},  {9, 0},  {10, 0},  {10, 3},   {65, 0},  {66, 0},   {66, 16},
                          {80, 0}, {80, 5}, {513, 0}, {514, 64}, {600, 0}, {1100, 0}, {1100, 200}};
    uint64_t state = 12345;
    const auto next = [&state]() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return state >> 11;
    };
    for (const Case& c : cases)
    {
        std::vector<uint64_t> hashes(c.count + 1);
        WalkOrder<uint32_t> all;
        for (uint32_t i = 1; i <= c.count; ++i)
        {
            hashes[i] = c.hashes == 0 ? next() : next() % c.hashes * 0x9E3779B97F4A7C15ull;
            all.Add(i, hashes[i]); // value i goes in i-th: its node is i
        }
        OrvelEngine::WalkOrderWithout<uint32_t> without;
        without.Build(all);
        const uint32_t step = c.count <= 80 ? 1 : c.count / 11;
        for (uint32_t left = 1; left <= c.count; left += step)
        {
            SCOPED_TRACE(std::to_string(c.count) + " additions, " + std::to_string(c.hashes) + " hashes, less " +
                         std::to_string(left));
            WalkOrder<uint32_t> walk;
            std::vector<uint32_t> expected;
            for (uint32_t i = 1; i <= c.count; ++i)
                if (i != left)
                    walk.Add(i, hashes[i]);
            for (uint32_t n = walk.First(); n != 0; n = walk.Next(n))
                expected.push_back(walk.At(n).value);
            // Every other value at once, handed over in a shuffled order, and a few at a time.
            std::vector<uint32_t> nodes;
            for (uint32_t i = 1; i <= c.count; ++i)
                if (i != left)
                    nodes.push_back(i);
            for (std::size_t i = nodes.size(); i > 1; --i)
                std::swap(nodes[i - 1], nodes[next() % i]);
            without.Sort(left, nodes);
            ASSERT_EQ(nodes, expected);
            std::vector<uint32_t> few;
            for (std::size_t i = 0; i < expected.size(); i += 1 + next() % 5)
                few.push_back(expected[i]);
            std::vector<uint32_t> shuffled(few.rbegin(), few.rend());
            without.Sort(left, shuffled);
            ASSERT_EQ(shuffled, few);
        }
    }
}
