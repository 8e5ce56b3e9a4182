/*
 * Tests agents that follow paths over the navigation grid. The fixture builds a real grid from a
 * tilemap, and each test puts agents on node centres, asks for a path and reads back the path, the
 * current node or the remembered target. Path entries live in the agent's own list, while the
 * remembered target points into the static node table shared by all agents. SetDestination returns
 * true here even where no path results; only the agent far from the camera gets false.
 */
#include "engine/physics/NavMeshAgent.h"

#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshSurface.h"
#include "engine/physics/Tilemap.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace NavMeshAgentTests
{
using OrvelEngine::Vector2Int;
using OrvelEngine::AI::NavMesh;
using OrvelEngine::AI::NavMeshAgent;
using OrvelEngine::AI::NavMeshSurface;
using OrvelEngine::AI::Node;
using OrvelEngine::Tilemaps::Tilemap;
using namespace PhysicsTests;

// Stands in for the game's enemy base in the path-length query.
class Enemy : public OrvelEngine::Behavior
{
public:
    explicit Enemy(GameObject* owner) : Behavior(owner) {}
    stde::shared_ptr<OrvelEngine::Component> Clone(GameObject&) override { return nullptr; }
};

// The 44 by 22 grid of 16-unit nodes over a 32-unit tilemap at the origin (node (0, 0) at (-16, 5)).
class NavMeshAgentTest : public PhysicsFixture
{
protected:
    NavMeshAgentTest()
    {
        NavMesh::Instantiate();
        mapObject = Root("Map", Vector2(0.0f, 0.0f));
        Tilemap* map = mapObject->AddComponent<Tilemap>();
        map->SetCellSize(Vector2(32.0f, 32.0f));
        map->maxCell = Vector2Int(20, 10);
        surface = mapObject->AddComponent<NavMeshSurface>();
        // The grid is made from the cell size and bounds in this call, so both must be set before
        // it.
        surface->Awake();
    }

    ~NavMeshAgentTest() override
    {
        NavMesh::Destroy();
        // The table is static and outlives the instance, so it is emptied separately to keep nodes
        // out of the next test.
        NavMesh::nodes.clear();
    }

    static Vector2 CentreOf(int x, int y) { return NavMesh::nodes[x][y].centre; }
    static Node& GridNode(int x, int y) { return NavMesh::nodes[x][y]; }

    NavMeshAgent* Agent(const char* name, int x, int y)
    {
        GameObject* g = Root(name, CentreOf(x, y));
        return g->AddComponent<NavMeshAgent>();
    }

    static std::vector<std::pair<int, int>> PathOf(const NavMeshAgent& agent)
    {
        std::vector<std::pair<int, int>> steps;
        for (const Node& n : agent.path)
            steps.push_back({n.gridPos.x, n.gridPos.y});
        return steps;
    }

    GameObject* mapObject;
    NavMeshSurface* surface;
};

TEST_F(NavMeshAgentTest, ATargetOnTheAgentsOwnNodeGivesNoPath)
{
    NavMeshAgent* agent = Agent("Agent", 5, 5);
    // Node (5, 5) spans (64, 85) to (80, 101); its centre (72, 93) moved by (3, 3) gives (75, 96),
    // still inside, so start and goal are one node.
    EXPECT_TRUE(agent->SetDestination(CentreOf(5, 5) + Vector2(3.0f, 3.0f)));
    EXPECT_EQ(agent->path.Count(), 0u);
    EXPECT_EQ(agent->GetCurrentNode(), nullptr);
    EXPECT_TRUE(Near(agent->GetNextPosition(), Vector2(0.0f, 0.0f)));
    EXPECT_EQ(agent->lastTarget, &GridNode(5, 5));
}

TEST_F(NavMeshAgentTest, ANeighbouringTargetIsTheWholePathAndStaysCurrentOnceReached)
{
    NavMeshAgent* agent = Agent("Agent", 5, 5);
    ASSERT_TRUE(agent->SetDestination(CentreOf(6, 5)));
    ASSERT_EQ(PathOf(*agent), (std::vector<std::pair<int, int>>{{6, 5}}));
    // Compared by address: the current node is the entry in the agent's list, not the table's
    // node.
    EXPECT_EQ(agent->GetCurrentNode(), &agent->path.First());
    // Heads for the corner of its own node, the goal's parent.
    EXPECT_TRUE(Near(agent->GetNextPosition(), Vector2(GridNode(5, 5).position)));
    // Standing next to (6, 5) is enough to visit it; with no later entry to move to, it stays
    // current.
    agent->OnUpdate();
    EXPECT_TRUE(agent->path.First().visited);
    EXPECT_EQ(agent->GetCurrentNode(), &agent->path.First());
}

TEST_F(NavMeshAgentTest, ALongerPathDropsItsFirstStepAndIsFollowedNodeByNode)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    ASSERT_TRUE(agent->SetDestination(CentreOf(6, 5)));
    // The search's steps are 3, 4, 5, 6; the first one is dropped.
    ASSERT_EQ(PathOf(*agent), (std::vector<std::pair<int, int>>{{4, 5}, {5, 5}, {6, 5}}));
    // The dropped step is still the parent of (4, 5), so its corner (32, 85) is the next position.
    EXPECT_TRUE(Near(agent->GetNextPosition(), Vector2(GridNode(3, 5).position)));

    agent->OnUpdate(); // standing on (2, 5): not next to (4, 5) yet
    EXPECT_EQ(agent->GetCurrentNode()->gridPos, Vector2Int(4, 5));
    // From (3, 5) the node (4, 5) is a neighbour, so one update moves on by one entry.
    agent->gameObject->transform()->SetPosition(CentreOf(3, 5));
    agent->OnUpdate();
    EXPECT_EQ(agent->GetCurrentNode()->gridPos, Vector2Int(5, 5));
    EXPECT_TRUE(Near(agent->GetNextPosition(), Vector2(GridNode(4, 5).position)));
}

TEST_F(NavMeshAgentTest, ADiagonalStepCostsTwentyFour)
{
    NavMeshAgent* agent = Agent("Agent", 5, 5);
    ASSERT_TRUE(agent->FindPath(CentreOf(5, 5), CentreOf(6, 6)));
    EXPECT_EQ(PathOf(*agent), (std::vector<std::pair<int, int>>{{6, 6}}));
    // The search leaves its costs in the table's nodes. Differences are compared, so the start's
    // own cost does not matter.
    EXPECT_EQ(GridNode(6, 6).g - GridNode(5, 5).g, 24);
    EXPECT_EQ(GridNode(5, 6).g - GridNode(5, 5).g, 16);
}

TEST_F(NavMeshAgentTest, RequestsForTheSameNodeSearchOnceUnlessForced)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    ASSERT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    ASSERT_GT(agent->path.Count(), 0u);
    // An emptied path shows whether the next request searches, as a search would fill it again.
    // The current pointer leads into this list, so it is reset too.
    agent->path.Clear();
    agent->current = nullptr;
    EXPECT_TRUE(agent->SetDestination(CentreOf(8, 5) + Vector2(2.0f, 2.0f)));
    EXPECT_EQ(agent->path.Count(), 0u); // no second search
    agent->SetForceRepath(true);
    EXPECT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    EXPECT_GT(agent->path.Count(), 0u);
    EXPECT_FALSE(agent->forceRepath);
}

TEST_F(NavMeshAgentTest, ABlockedTargetIsNotSearchedNorRemembered)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    GridNode(8, 5).blocked = true;
    EXPECT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    EXPECT_EQ(agent->path.Count(), 0u);
    EXPECT_EQ(agent->lastTarget, nullptr);
    // The refused node was not remembered, so the same request counts as new and searches without
    // force.
    GridNode(8, 5).blocked = false;
    EXPECT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    EXPECT_GT(agent->path.Count(), 0u);
}

TEST_F(NavMeshAgentTest, AnUnreachableTargetKeepsTheOldPathAndIsRemembered)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    ASSERT_TRUE(agent->SetDestination(CentreOf(4, 5)));
    const auto before = PathOf(*agent);
    // The goal stays free while all eight neighbours are blocked, so the request gets past the
    // blocked-target check and the search itself fails.
    for (Node* n : NavMesh::GetNeighbours(GridNode(10, 10)))
        n->blocked = true;
    EXPECT_TRUE(agent->SetDestination(CentreOf(10, 10)));
    EXPECT_EQ(PathOf(*agent), before);
    EXPECT_EQ(agent->lastTarget, &GridNode(10, 10));
    EXPECT_FALSE(agent->FindPath(CentreOf(2, 5), CentreOf(10, 10)));
}

TEST_F(NavMeshAgentTest, PointsOffTheGridFindNoPath)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    EXPECT_FALSE(agent->FindPath(CentreOf(2, 5), Vector2(-500.0f, 0.0f)));
    EXPECT_FALSE(agent->FindPath(Vector2(-500.0f, 0.0f), CentreOf(2, 5)));
    EXPECT_TRUE(agent->SetDestination(Vector2(-500.0f, 0.0f)));
    EXPECT_EQ(agent->lastTarget, nullptr);
}

TEST_F(NavMeshAgentTest, AnAgentFarFromTheCameraRequestsNothing)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    agent->gameObject->transform()->SetPosition(Vector2(5000.0f, 0.0f));
    EXPECT_FALSE(agent->SetDestination(CentreOf(8, 5)));
    EXPECT_EQ(agent->lastTarget, nullptr);
}

TEST_F(NavMeshAgentTest, StartingWithoutAGridWarns)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    TakeLog();
    agent->Start();
    EXPECT_EQ(TakeLog(), "");
    NavMesh::instance->tilemap = stde::observer_ptr<Tilemap>();
    agent->Start();
    EXPECT_EQ(TakeLog(), "WARNING__ : Failed to create agent because there is no valid nav mesh\n");
}

TEST_F(NavMeshAgentTest, ARebuildOfTheGridDropsPathsIntoTheOldOne)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    ASSERT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    surface->Awake(); // a second wake replaces the node table
    // The remembered target was an address in the replaced table, so it goes along with the path;
    // the next request for the same point then searches without force.
    EXPECT_TRUE(Near(agent->GetNextPosition(), Vector2(0.0f, 0.0f)));
    EXPECT_EQ(agent->path.Count(), 0u);
    EXPECT_EQ(agent->lastTarget, nullptr);
    EXPECT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    EXPECT_GT(agent->path.Count(), 0u);
}

TEST_F(NavMeshAgentTest, CloneCopiesThePathButNotTheProgress)
{
    NavMeshAgent* agent = Agent("Agent", 2, 5);
    ASSERT_TRUE(agent->SetDestination(CentreOf(8, 5)));
    GameObject* other = Root("Other", CentreOf(2, 5));
    stde::shared_ptr<OrvelEngine::Component> copy = agent->Clone(*other);
    auto* clone = dynamic_cast<NavMeshAgent*>(copy.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(PathOf(*clone), PathOf(*agent));
    // The current pointer leads into an agent's own path list, so a copied one would tie the clone
    // to the original's list.
    EXPECT_EQ(clone->current, nullptr);
    EXPECT_EQ(clone->lastTarget, nullptr);
    EXPECT_FLOAT_EQ(clone->pathColour.a, 0.7f);
}

TEST_F(NavMeshAgentTest, PathLengthQueriesOrderTheAgentsByTheirPaths)
{
    // Paths of 3, 1 and 2 steps in scene order, and one agent without a path.
    struct Case
    {
        const char* name;
        int targetColumn;
    };
    const Case cases[] = {{"Long", 7}, {"Short", 3}, {"Middle", 5}, {"Idle", 1}};
    for (const Case& c : cases)
    {
        // The agents all start on node (1, 5). Short's search finds columns 2 and 3 and drops the
        // first, leaving one step; Idle's target is its own node, so it gets no path.
        NavMeshAgent* agent = Agent(c.name, 1, 5);
        agent->gameObject->AttachComponent(stde::shared_ptr<OrvelEngine::Component>(new Enemy(agent->gameObject)));
        agent->FindPath(CentreOf(1, 5), CentreOf(c.targetColumn, 5));
    }
    auto names = [](const System::Collections::Generic::List<GameObject*>& objects) {
        std::vector<std::string> result;
        for (GameObject* g : objects)
            result.push_back(g->name());
        return result;
    };
    // The limit cuts in scene order before the sort: the first two agents are Long and Short,
    // which sort to Short, Long, and Middle is not considered. A limit of 10 takes in all three;
    // Idle is left out for want of a path.
    EXPECT_EQ(names(NavMesh::FindEnemiesByPathLength<Enemy>(2)), (std::vector<std::string>{"Short", "Long"}));
    EXPECT_EQ(names(NavMesh::FindEnemiesByPathLength<Enemy>(10)),
              (std::vector<std::string>{"Short", "Middle", "Long"}));
    EXPECT_TRUE(NavMesh::FindEnemiesByPathLength<Enemy>(0).Count() == 0);
    ASSERT_NE(NavMesh::FindNearestAgent(), nullptr);
    // The agents share one node, so the length of the path decides which is nearest, and an agent
    // without a path does not win.
    EXPECT_EQ(NavMesh::FindNearestAgent()->name(), "Short");
}
} // namespace NavMeshAgentTests
