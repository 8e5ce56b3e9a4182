#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/Singleton.h"
#include "core/Vector2.h"
#include "core/Vector2Int.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

class AI_Base; // the game's enemy base class; FindEnemiesByPathLength walks its components

namespace OrvelEngine
{
namespace Tilemaps
{
class Tilemap;
}

namespace AI
{
// One square of the navigation grid. The grid's nodes carry the search state of the latest path
// search that reached them (g, h, parent); agents keep copies of the nodes of their paths.
struct Node
{
    bool blocked = false;  // the node cannot be entered; set only by the build
    bool visited = false;  // false in the grid; set on an agent's path copies once it has reached them
    Vector2Int size;       // width and height: the grid's spacing
    Vector2Int position;   // lower-left corner in the tilemap's local units
    Vector2Int gridPos;    // (column, row)
    Vector2 centre;        // position + spacing / 2 (integer halves)
    int32_t g = 0;         // path cost from the start of the latest search that reached the node
    int32_t h = 0;         // estimated cost from the node to that search's goal
    Node* parent = nullptr; // the node that search came from; null in a fresh grid
};

// The navigation grid that agents search paths over: nodes half a tile wide and high laid over the
// tilemap of the navigation surface that woke last. The front end creates it last of the engine
// services; until a surface builds it, it holds no nodes.
//
// The build blocks the nodes under the solid physics bodies standing on the map at that moment and
// under the collidable cells of every tilemap carrying a NavMeshObstacle. Nothing changes the grid
// afterwards: bodies that move or appear later are not seen.
//
// Node positions are in the tilemap's local units. NodeAt and the debug views apply the tilemap's
// transform; the path answers of the agents use the positions as world points, which agrees while
// that transform is the identity.
//
// Every build replaces the node table, so pointers into it (an agent's last target, the parents in
// its path copies) die with it; generation tells the holders which table their pointers belong to.
class NavMesh : public Orvel::Singleton<NavMesh>
{
public:
    NavMesh() = default;
    ~NavMesh() override = default;

    // Builds the node table over the live tilemap and marks the obstacles; nothing without one.
    static void Build();
    // The node whose square holds the world point, or null (no live tilemap, no nodes, outside).
    static Node* NodeAt(const Vector2& point);
    // The up to eight grid nodes around node, blocked ones included, column by column from x - 1.
    static System::Collections::Generic::List<Node*> GetNeighbours(const Node& node);
    // Editor debug view: a translucent magenta square on every blocked node.
    void DrawBlockedNodes();

    // At most count enemies (game objects with a TEnemy component in the active scene's active
    // hierarchies, near the camera, whose agent has a path), the first count in scene order, sorted
    // by path length, shortest first.
    template <class TEnemy = ::AI_Base>
    static System::Collections::Generic::List<GameObject*> FindEnemiesByPathLength(const int32_t& count);
    // The game object of the agent with the shortest non-empty path (the first on a tie), or null.
    static GameObject* FindNearestAgent();

    // The service's tilemap when the service exists and the tilemap is alive, else null.
    static Tilemaps::Tilemap* LiveTilemap();
    // Columns of the node table, and rows of each column (every column has the same).
    static int32_t ColumnCount();
    static int32_t RowCount();

    stde::observer_ptr<Tilemaps::Tilemap> tilemap; // the tilemap of the surface that woke last
    Vector2Int origin;   // lower-left corner of node (0, 0), in the tilemap's local units
    Vector2Int limit;    // upper-right limit of the grid, same units
    Vector2Int spacing;  // width and height of one node: half the cell size; 0 when the cells are tiny
    Vector2Int gridSize; // limit - origin

    // The node table, indexed by column and then row; kept across scenes until the next build.
    static std::vector<std::vector<Node>> nodes;
    // Counts the builds that replaced the node table; 0 before the first.
    static uint32_t generation;

private:
    static void BlockAt(const Vector2& point);
    static void MarkBodies(NavMesh& mesh, Tilemaps::Tilemap& map);
    static void MarkObstacleTilemaps(NavMesh& mesh);
    static bool InsideGrid(GameObject* object);
    static uint64_t PathLengthOf(GameObject* object);
};

template <class TEnemy>
System::Collections::Generic::List<GameObject*> NavMesh::FindEnemiesByPathLength(const int32_t& count)
{
    System::Collections::Generic::List<GameObject*> taken;
    SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
        return taken;
    for (TEnemy* enemy : scene->template GetComponentsOfType<TEnemy>(false))
    {
        if (static_cast<int64_t>(taken.Count()) >= count)
            break;
        GameObject* object = enemy->gameObject;
        if (object != nullptr && InsideGrid(object) && PathLengthOf(object) > 0)
            taken.Add(object);
    }
    std::vector<GameObject*> sorted(taken.begin(), taken.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](GameObject* a, GameObject* b) { return PathLengthOf(a) < PathLengthOf(b); });
    System::Collections::Generic::List<GameObject*> result;
    for (GameObject* object : sorted)
        result.Add(object);
    return result;
}
} // namespace AI
} // namespace OrvelEngine
