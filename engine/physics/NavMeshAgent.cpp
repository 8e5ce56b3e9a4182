/*
 * Searches the navigation grid with A* and tracks how far the agent has come along the result.
 * SetDestination decides whether a search is due, FindPath writes costs and parents into the
 * grid's nodes, and Retrace copies the chain into path and points current at its first entry;
 * OnUpdate then moves current on. Agents share the grid's nodes, so a later search may overwrite
 * those costs, while the copies in path keep theirs. Methods that follow stored grid pointers call
 * ForgetStaleGrid first, because a rebuild leaves these pointers dangling.
 */
#include "engine/physics/NavMeshAgent.h"

#include <cmath>
#include <unordered_set>
#include <vector>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/NavMeshDrawing.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "platform/Gl.h"

OBJECT_POOL(OrvelEngine::AI::NavMeshAgent, 256);

namespace OrvelEngine::AI
{
namespace
{
Color RandomPathColour()
{
    // Without the random service the colour is white; the alpha is set afterwards in both cases.
    Color colour = Random::instance != nullptr ? Random::ColorHSV() : Color(1.0f, 1.0f, 1.0f, 1.0f);
    colour.a = 0.7f;
    return colour;
}

int64_t Total(const Node* node)
{
    // Widened before adding, so two large 32-bit costs cannot overflow.
    return static_cast<int64_t>(node->g) + node->h;
}

// The approximate distance between two centres, truncated toward zero: 16 for a straight step and
// 24 for a diagonal one at a spacing of 16.
int32_t StepCost(const Vector2& a, const Vector2& b)
{
    return static_cast<int32_t>(a.Distance(b));
}

Vector2 PositionOf(GameObject* object)
{
    Transform* t = object != nullptr ? object->transform() : nullptr;
    return t != nullptr ? t->position() : Vector2(0.0f, 0.0f);
}
} // namespace

NavMeshAgent::NavMeshAgent(GameObject* owner)
    : Behavior(owner),
      forceRepath(false),
      pathColour(RandomPathColour()),
      current(nullptr),
      lastTarget(nullptr),
      gridGeneration(NavMesh::generation)
{
}

stde::shared_ptr<Component> NavMeshAgent::Clone(GameObject& newOwner)
{
    stde::shared_ptr<NavMeshAgent> clone = ObjectPool<NavMeshAgent>::Create(&newOwner);
    if (clone)
    {
        // The copied parents point into the table the source agent knew, so its generation must
        // come along; the constructor's newer number could make a stale path look current. current
        // stays null, and the clone has no position to head for until it searches.
        clone->path = path;
        clone->gridGeneration = gridGeneration;
    }
    return clone;
}

void NavMeshAgent::Start()
{
    if (NavMesh::LiveTilemap() == nullptr)
        Debug::LogWarning("Failed to create agent because there is no valid nav mesh");
}

void NavMeshAgent::ForgetStaleGrid()
{
    if (gridGeneration == NavMesh::generation)
        return;
    // The old pointers are dropped without being read. current points into path, so it has to go
    // when the list is cleared.
    path.Clear();
    current = nullptr;
    lastTarget = nullptr;
    gridGeneration = NavMesh::generation;
}

bool NavMeshAgent::SetDestination(const Vector2& target)
{
    ForgetStaleGrid();
    if (Physics::instance == nullptr || !Physics::GetGrid().Contains(gameObject))
        return false;
    Node* goal = NavMesh::NodeAt(target);
    if (goal == nullptr)
        return true;
    // Compared by grid position, so a target moving about inside one node starts no new search.
    if (!forceRepath && lastTarget != nullptr && goal->gridPos == lastTarget->gridPos)
        return true;
    forceRepath = false;
    // A blocked goal leaves lastTarget alone, so the same node is tried again next time.
    if (goal->blocked)
        return true;
    FindPath(PositionOf(gameObject), target);
    // Stored whether or not the search succeeded: an unreachable goal is not searched again until
    // the target changes node or a search is forced.
    lastTarget = goal;
    return true;
}

void NavMeshAgent::SetForceRepath(bool value)
{
    forceRepath = value;
}

Node* const& NavMeshAgent::GetCurrentNode()
{
    ForgetStaleGrid();
    return current;
}

Vector2 NavMeshAgent::GetNextPosition()
{
    ForgetStaleGrid();
    if (current == nullptr || path.Count() == 0)
        return Vector2(0.0f, 0.0f);
    // Heads one node behind current. For the route S, A, B, C the path holds B and C, current
    // starts at B, and the agent is sent to its parent A. Later searches don't disturb this, since
    // a grid node's position stays fixed until a rebuild.
    const Node* next = current->parent != nullptr ? current->parent : current;
    return Vector2(next->position);
}

void NavMeshAgent::OnUpdate()
{
    ForgetStaleGrid();
    if (path.Count() == 0 || current == nullptr)
        return;
    Node* here = NavMesh::NodeAt(PositionOf(gameObject));
    if (here == nullptr)
        return;
    for (Node* neighbour : NavMesh::GetNeighbours(*current))
    {
        if (!(neighbour->gridPos == here->gridPos))
            continue;
        // Marks the entry, then takes the first unmarked one in path order. After the last entry
        // nothing is left to take, so current stays on the goal's entry.
        current->visited = true;
        for (Node& entry : path)
        {
            if (!entry.visited)
            {
                current = &entry;
                break;
            }
        }
        return;
    }
}

bool NavMeshAgent::FindPath(const Vector2& from, const Vector2& to)
{
    ForgetStaleGrid();
    Node* start = NavMesh::NodeAt(from);
    Node* goal = NavMesh::NodeAt(to);
    if (start == nullptr || goal == nullptr)
        return false;

    // g, h and parent stay from earlier searches: every node this search reaches takes its own
    // values, and the start's leftovers add the same amount to every cost.
    std::vector<Node*> open{start};
    // Nodes already expanded; they are not opened again, which also keeps the start's parent from
    // being rewritten.
    std::unordered_set<Node*> closed;
    while (!open.empty())
    {
        size_t best = 0;
        for (size_t i = 1; i < open.size(); ++i)
            if (Total(open[i]) <= Total(open[best]))
                best = i; // among equal totals the last one wins
        Node* node = open[best];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(best));
        closed.insert(node);

        if (node->centre.Approximately(goal->centre, 1e-10f))
        {
            Retrace(start, node);
            return true;
        }
        for (Node* neighbour : NavMesh::GetNeighbours(*node))
        {
            if (neighbour->blocked || closed.count(neighbour) != 0)
                continue;
            // From a node with g 16, a diagonal step of 24 gives 40.
            const int32_t cost = node->g + StepCost(node->centre, neighbour->centre);
            // The stored g is comparable only for a node already in open. For others it may be
            // left from an earlier search, so they take the new cost unconditionally.
            const bool inOpen = std::find(open.begin(), open.end(), neighbour) != open.end();
            if (inOpen && cost >= neighbour->g)
                continue;
            neighbour->g = cost;
            neighbour->h = StepCost(neighbour->centre, goal->centre);
            neighbour->parent = node;
            if (!inOpen)
                open.push_back(neighbour);
        }
    }
    return false;
}

void NavMeshAgent::Retrace(Node* start, Node* goal)
{
    System::Collections::Generic::LinkedList<Node> steps;
    // Must stop at start: its parent may be left from an older search and would lead the walk onto
    // a foreign route.
    for (Node* node = goal; node != nullptr && node != start; node = node->parent)
        steps.AddFirst(*node);
    // Replacing the list invalidates current, which is set again below. When start and goal are
    // the same node the list is empty and current becomes null.
    path = std::move(steps);
    // The first step leads off the start node, which the agent already stands on.
    if (path.Count() > 1)
        path.RemoveFirst();
    current = path.Count() > 0 ? &path.First() : nullptr;
}

void NavMeshAgent::DrawPath()
{
    ForgetStaleGrid();
    Tilemaps::Tilemap* map = NavMesh::LiveTilemap();
    if (map == nullptr || path.Count() == 0)
        return;
    Matrix3x3 v;
    if (!GridDrawMatrix(*map, v))
        return;
    const bool gl = Platform::GlContext::Exists();
    for (const Node& entry : path)
    {
        if (entry.parent == nullptr)
            break;
        // The line width is global OpenGL state, so it is set back after each line; without a
        // context no GL call may be made.
        if (gl)
            glLineWidth(4.0f);
        Draw::Line(entry.centre, entry.parent->centre, pathColour, v);
        if (gl)
            glLineWidth(1.0f);
    }
}

namespace
{
// Initialised for its side effect: it registers the creator during static initialisation, so the
// factory can add the component by name.
const bool creatorInstalled = ComponentFactory::SetCreator(
    "NavMeshAgent", [](GameObject& owner) -> Component* { return owner.AddComponent<NavMeshAgent>(); });
}
} // namespace OrvelEngine::AI

RTTR_REGISTRATION
{
    rttr::registration::class_<OrvelEngine::AI::NavMeshAgent>("NavMeshAgent");
}
