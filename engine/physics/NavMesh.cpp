/*
 * Lays a grid of nodes, half a tilemap cell wide and high, over the live tilemap and marks the
 * nodes that solid things stand on. Build lays the grid afresh, then MarkBodies probes colliders
 * and MarkObstacleTilemaps probes collidable cells; both mark through BlockAt, which finds the
 * node with NodeAt. The nodes are static, while the spacing they are looked up by belongs to the
 * instance. Pointers from NodeAt and GetNeighbours lead into the node storage, so they end with
 * the next Build that replaces it.
 */
#include "engine/physics/NavMesh.h"

#include <cmath>
#include <limits>

#include "core/Color.h"
#include "core/Matrix3x3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/NavMeshDrawing.h"
#include "engine/physics/NavMeshObstacle.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"

namespace OrvelEngine::AI
{
std::vector<std::vector<Node>> NavMesh::nodes;
// Goes up whenever Build replaces the nodes, even by none, so a changed value means that earlier
// node pointers are stale.
uint32_t NavMesh::generation = 0;

namespace
{
// Truncation toward zero of a double-precision product or quotient, as the grid bounds use it.
int32_t Trunc(double value)
{
    return static_cast<int32_t>(std::trunc(value));
}

// A component without a transform counts as standing at the identity.
Matrix3x3 LocalToWorldOf(Component& component)
{
    Transform* t = component.transform();
    return t != nullptr ? t->GetLocalToWorldMatrix() : Matrix3x3();
}

// Walks the tree depth first. An inactive child cuts off its whole subtree, but an object without
// a usable body or collider still has its children visited. What is collected has both pointers
// set, which IsObstacle relies on.
void Collect(GameObject& object, System::Collections::Generic::List<GameObject*>& bodies)
{
    Rigidbody2D* body = object.rigidbody2D;
    Collider2D* collider = object.collider2D;
    if (body != nullptr && body->simulated && collider != nullptr && collider->enabled)
        bodies.Add(&object);
    for (const stde::shared_ptr<GameObject>& child : object.children)
        if (child && child->activeSelfValue)
            Collect(*child, bodies);
}

// Solid bodies block; the player, enemies, walls, water, spawners and capture zones are left open.
bool IsObstacle(GameObject& object)
{
    if (!object.rigidbody2D->simulated || object.collider2D->isTrigger)
        return false;
    const String& name = object.name();
    // A match anywhere in the name counts, so a name with a suffix such as "EnemySpawner2" is left
    // open too.
    if (name.find("EnemySpawner") != String::npos || name.find("CaptureZone") != String::npos)
        return false;
    for (const char* tag : {"enemy", "player", "wall", "Water"})
        if (object.HasTag(tag))
            return false;
    return true;
}

// The sample coordinates of one axis of a box: from lo by step while at most hi. A step finer than
// a node would only probe the same nodes many times (and a large box would take billions of probes),
// so such a run probes once per node width instead, from lo up to its last sample.
std::vector<double> BoxSamples(double lo, double hi, double step, double nodeWidth)
{
    std::vector<double> samples;
    // Written as a negation so that a NaN step lands here as well and leaves through the empty
    // return, as does a step of 0 from an infinite extent.
    if (!(step >= nodeWidth))
    {
        if (!(step > 0.0) || !std::isfinite(step))
            return samples;
        // The last sample the fine step would have reached, kept so that the far edge is still
        // probed. From 0 to 200 with step 1 and nodes of 50, the samples are 0, 50, 100, 150 and
        // then 200.
        const double last = lo + std::floor((hi - lo) / step) * step;
        for (double s = lo; s < last; s += nodeWidth)
            samples.push_back(s);
        samples.push_back(last);
        return samples;
    }
    // An infinite step, which a box of zero extent produces, gives the single sample lo and then
    // ends the loop.
    for (double s = lo; s <= hi; s += step)
        samples.push_back(s);
    return samples;
}
} // namespace

Tilemaps::Tilemap* NavMesh::LiveTilemap()
{
    if (instance == nullptr)
        return nullptr;
    return instance->tilemap.get();
}

int32_t NavMesh::ColumnCount()
{
    return static_cast<int32_t>(nodes.size());
}

int32_t NavMesh::RowCount()
{
    return nodes.empty() ? 0 : static_cast<int32_t>(nodes[0].size());
}

// Without a live tilemap it returns before touching anything, so the earlier nodes stay. Otherwise
// every node is made anew and starts from its default state before the marking.
void NavMesh::Build()
{
    Tilemaps::Tilemap* map = LiveTilemap();
    if (map == nullptr)
        return;
    NavMesh& mesh = *instance;
    // Node geometry is in whole units, so a fraction of the cell size is dropped: 33.5 becomes 33
    // and the spacing 16.
    const int32_t cw = static_cast<int32_t>(map->cellSize.x);
    const int32_t ch = static_cast<int32_t>(map->cellSize.y);
    const Vector2Int minCell = map->GetMinCell();
    const Vector2Int maxCell = map->GetMaxCell();
    // The x and y rules differ on purpose: only the y origin gains ch / 1.5.
    mesh.origin = Vector2Int(minCell.x * cw - cw / 2, minCell.y * ch + Trunc(ch / 1.5) - ch / 2);
    // With cells of 100 by 100 from (0, 0) to (9, 4), the origin is (-50, 16), the limit (1050,
    // 550) and the spacing (50, 50). The 1100 by 534 units between them hold 22 columns and 10
    // rows; the division drops the last 34 units.
    mesh.limit = Vector2Int(maxCell.x * cw + Trunc(1.5 * cw), maxCell.y * ch + Trunc(1.5 * ch));
    mesh.spacing = Vector2Int(cw / 2, ch / 2);
    mesh.gridSize = Vector2Int(mesh.limit.x - mesh.origin.x, mesh.limit.y - mesh.origin.y);

    nodes.clear();
    ++generation;
    // A cell side below 2 makes the spacing 0; the test avoids dividing by it and leaves the grid
    // empty.
    const int32_t columns = mesh.spacing.x > 0 ? mesh.gridSize.x / mesh.spacing.x : 0;
    const int32_t rows = mesh.spacing.y > 0 ? mesh.gridSize.y / mesh.spacing.y : 0;
    if (columns <= 0 || rows <= 0)
        return;
    nodes.resize(static_cast<size_t>(columns));
    for (int32_t i = 0; i < columns; ++i)
    {
        std::vector<Node>& column = nodes[static_cast<size_t>(i)];
        column.resize(static_cast<size_t>(rows));
        for (int32_t j = 0; j < rows; ++j)
        {
            Node& node = column[static_cast<size_t>(j)];
            node.size = mesh.spacing;
            node.position = Vector2Int(mesh.origin.x + i * mesh.spacing.x, mesh.origin.y + j * mesh.spacing.y);
            node.gridPos = Vector2Int(i, j);
            node.centre = Vector2(static_cast<float>(node.position.x + mesh.spacing.x / 2),
                                  static_cast<float>(node.position.y + mesh.spacing.y / 2));
        }
    }
    // The marking looks nodes up by position, so it has to follow the loop above. Both passes only
    // set blocked, so their own order does not matter.
    MarkBodies(mesh, *map);
    MarkObstacleTilemaps(mesh);
}

// A point outside the grid is ignored, so callers may probe past its edges.
void NavMesh::BlockAt(const Vector2& point)
{
    if (Node* node = NodeAt(point))
        node->blocked = true;
}

void NavMesh::MarkBodies(NavMesh& mesh, Tilemaps::Tilemap& map)
{
    SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
        return;
    const Matrix3x3 m = LocalToWorldOf(map);
    const Vector2 lo = m.MultiplyPoint(Vector2(mesh.origin));
    const Vector2 hi = m.MultiplyPoint(Vector2(mesh.limit));

    System::Collections::Generic::List<GameObject*> bodies;
    for (const stde::shared_ptr<GameObject>& root : scene->roots)
        if (root && root->activeSelfValue)
            Collect(*root, bodies);

    const double sx = mesh.spacing.x;
    const double sy = mesh.spacing.y;
    for (GameObject* object : bodies)
    {
        if (!IsObstacle(*object) || object->transform() == nullptr)
            continue;
        const Vector2 p = object->transform()->position();
        // Only the object's position is tested, edges included: a body standing outside marks
        // nothing, even where its collider reaches in.
        if (p.x < lo.x || p.x > hi.x || p.y > hi.y || p.y < lo.y)
            continue;
        Collider2D* collider = object->collider2D;
        if (auto* box = dynamic_cast<BoxCollider2D*>(collider))
        {
            // The samples stand around the object's position, not around the box's offset centre.
            const Matrix3x3 l = LocalToWorldOf(*box);
            const Vector2 across = l.MultiplyVector(Vector2(box->width / 2.0f, 0.0f));
            const Vector2 up = l.MultiplyVector(Vector2(0.0f, box->height / 2.0f));
            // Half extents of the upright rectangle around the turned box, whose corners are
            // therefore blocked too. A box of 100 by 20 turned by 90 degrees has across (0, 50)
            // and up (-10, 0), so ex is 10 and ey 50.
            const double ex = std::fabs(across.x) + std::fabs(up.x);
            const double ey = std::fabs(across.y) + std::fabs(up.y);
            // The step shrinks as the box grows: with a spacing of 50, a half extent of 100 gives
            // 1. Any half extent above 2 makes it finer than a node, and BoxSamples then goes by
            // node width.
            const std::vector<double> xs = BoxSamples(p.x - ex, p.x + ex, sx / ex * 2.0, sx);
            const std::vector<double> ys = BoxSamples(p.y - ey, p.y + ey, sy / ey * 2.0, sy);
            for (double x : xs)
                for (double y : ys)
                    BlockAt(Vector2(static_cast<float>(x), static_cast<float>(y)));
        }
        else if (auto* circle = dynamic_cast<CircleCollider2D*>(collider))
        {
            const Vector2 c = circle->GetCentre();
            const float r = circle->radius;
            // Half a node per step; at least one unit, so tiny cells cannot stall the walk.
            const int32_t stepX = std::max(1, mesh.spacing.x / 2);
            const int32_t stepY = std::max(1, mesh.spacing.y / 2);
            // Each row is walked outward from the centre's x, right and then left, until a point
            // falls outside the circle.
            for (double y = c.y - r; y < c.y + r; y += stepY)
            {
                const float fy = static_cast<float>(y);
                for (double x = c.x; circle->OverlapPoint(Vector2(static_cast<float>(x), fy)); x += stepX)
                    BlockAt(Vector2(static_cast<float>(x), fy));
                for (double x = c.x; circle->OverlapPoint(Vector2(static_cast<float>(x), fy)); x -= stepX)
                    BlockAt(Vector2(static_cast<float>(x), fy));
            }
            // Blocks the centre's node even when the rows miss it or, at radius 0, do not run at
            // all.
            BlockAt(c);
        }
        else
        {
            BlockAt(p);
        }
    }
}

// The cells come from each obstacle's own tilemap, but the probe offsets use the mesh's spacing,
// since it is the mesh's nodes that are marked.
void NavMesh::MarkObstacleTilemaps(NavMesh& mesh)
{
    SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
        return;
    const float sx = static_cast<float>(mesh.spacing.x);
    const float sy = static_cast<float>(mesh.spacing.y);
    for (NavMeshObstacle* obstacle : scene->GetComponentsOfType<NavMeshObstacle>(false))
    {
        Tilemaps::Tilemap* map = obstacle->gameObject->GetComponent<Tilemaps::Tilemap>();
        if (map == nullptr)
            continue;
        for (const auto& cell : map->GetCells())
        {
            if (!cell.second || !cell.second->collidable)
                continue;
            // The four nodes of the cell when a cell is twice the spacing.
            const Vector2 k = map->CellToWorld(Vector2(cell.first));
            // With the spacing of 50 the offsets are 25 and 75. In a grid whose first node is at
            // (-50, 16), a k of (0, 0) then reaches columns 1 and 2 and rows 0 and 1.
            BlockAt(k + Vector2(0.5f * sx, 0.5f * sy));
            BlockAt(k + Vector2(0.5f * sx, 1.5f * sy));
            BlockAt(k + Vector2(1.5f * sx, 1.5f * sy));
            BlockAt(k + Vector2(1.5f * sx, 0.5f * sy));
        }
    }
}

Node* NavMesh::NodeAt(const Vector2& point)
{
    Tilemaps::Tilemap* map = LiveTilemap();
    if (map == nullptr || nodes.empty() || nodes[0].empty())
        return nullptr;
    const NavMesh& mesh = *instance;
    // The matrix is read on each call, so lookups follow a tilemap that moves after Build. Only
    // the first node is transformed; the offset from it is divided by the spacing in world units.
    const Vector2 first = LocalToWorldOf(*map).MultiplyPoint(Vector2(nodes[0][0].position));
    const Vector2 d = point - first;
    // Truncation toward zero: up to one node left of or below node (0, 0) still lands in column or row 0.
    const double column = std::trunc(static_cast<double>(d.x / static_cast<float>(mesh.spacing.x)));
    const double row = std::trunc(static_cast<double>(d.y / static_cast<float>(mesh.spacing.y)));
    // Tested as doubles before the cast, so NaN and huge values are turned away here. At a spacing
    // of 50, an offset of -30 gives column 0 and one of -50 gives -1, hence null.
    if (!(column >= 0.0 && column < static_cast<double>(nodes.size())))
        return nullptr;
    std::vector<Node>& nodesOfColumn = nodes[static_cast<size_t>(column)];
    if (!(row >= 0.0 && row < static_cast<double>(nodesOfColumn.size())))
        return nullptr;
    return &nodesOfColumn[static_cast<size_t>(row)];
}

// Diagonal and blocked nodes are included, so callers must test blocked themselves. The order is
// column by column, lowest row first: node (0, 0) of a larger grid gets (0, 1), (1, 0) and (1, 1).
System::Collections::Generic::List<Node*> NavMesh::GetNeighbours(const Node& node)
{
    System::Collections::Generic::List<Node*> neighbours;
    const int32_t columns = ColumnCount();
    const int32_t rows = RowCount();
    for (int32_t dx = -1; dx <= 1; ++dx)
    {
        for (int32_t dy = -1; dy <= 1; ++dy)
        {
            if (dx == 0 && dy == 0)
                continue;
            // Widened so that adding 1 to the largest 32-bit position cannot overflow.
            const int64_t x = static_cast<int64_t>(node.gridPos.x) + dx;
            const int64_t y = static_cast<int64_t>(node.gridPos.y) + dy;
            if (x >= 0 && x < columns && y >= 0 && y < rows)
                neighbours.Add(&nodes[static_cast<size_t>(x)][static_cast<size_t>(y)]);
        }
    }
    return neighbours;
}

void NavMesh::DrawBlockedNodes()
{
    Tilemaps::Tilemap* map = LiveTilemap();
    if (map == nullptr)
        return;
    Matrix3x3 v;
    if (!GridDrawMatrix(*map, v))
        return;
    const Color colour(1.0f, 0.0f, 1.0f, 0.2f);
    // Node centres are in the tilemap's own space, and v takes them to the view. The rectangles
    // are 10 units smaller than the spacing, which keeps adjacent blocked nodes apart.
    for (const std::vector<Node>& column : nodes)
        for (const Node& node : column)
            if (node.blocked)
                Draw::FillRect(static_cast<float>(spacing.x - 10), static_cast<float>(spacing.y - 10), colour,
                               v * Matrix3x3::CreateTranslation(node.centre));
}

bool NavMesh::InsideGrid(GameObject* object)
{
    // False without a physics instance, and also without a main camera, since the grid then
    // contains nothing.
    return Physics::instance != nullptr && Physics::GetGrid().Contains(object);
}

// Zero stands both for no agent and for an agent whose path is empty.
uint64_t NavMesh::PathLengthOf(GameObject* object)
{
    return object->navMeshAgent != nullptr ? object->navMeshAgent->path.Count() : 0;
}

// Nearest means the fewest path entries, not the shortest distance. Null when no agent has a path.
GameObject* NavMesh::FindNearestAgent()
{
    SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
        return nullptr;
    GameObject* nearest = nullptr;
    uint64_t shortest = std::numeric_limits<uint64_t>::max();
    for (NavMeshAgent* agent : scene->GetComponentsOfType<NavMeshAgent>(false))
    {
        const uint64_t length = agent->path.Count();
        // An empty path is passed over, as it would otherwise win with 0. The strict comparison
        // lets the first of several equal agents stand.
        if (length > 0 && length < shortest)
        {
            shortest = length;
            nearest = agent->gameObject;
        }
    }
    return nearest;
}
} // namespace OrvelEngine::AI
