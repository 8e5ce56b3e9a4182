#pragma once
#include <unordered_map>
#include <vector>

#include "core/HashSet.h"
#include "core/List.h"
#include "core/Matrix3x3.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
class GameObject;

// One cell of the broad-phase grid: the objects whose bounding box covers it. Not owning.
struct EntityCell
{
    System::Collections::Generic::HashSet<GameObject*> entities;
};

// The walk order a HashSet<GameObject*> would have after the same additions, kept in flat arrays that
// are reused from one query to the next, so that a neighbour query allocates nothing once warm. It
// follows the hash table's rules exactly (see HashTable.h): the same hash, the same bucket runs, the
// same growth, so the order of the swept tests stays what the set gave.
class NeighbourOrder
{
public:
    // Empties it, back to 8 buckets.
    void Clear();
    // An address already present changes nothing.
    void Add(GameObject* object);
    // The additions in the set's walk order, appended to out.
    void AppendTo(std::vector<GameObject*>& out) const;

private:
    struct Node
    {
        GameObject* object;
        uint64_t hash;
        uint32_t prev; // 0 is the sentinel: the end of the walk
        uint32_t next;
    };
    struct Bucket
    {
        uint32_t first; // 0 when empty
        uint32_t last;
    };
    void Link(uint32_t node);
    void Grow();

    std::vector<Node> nodes{Node{nullptr, 0, 0, 0}}; // the sentinel, then the additions
    std::vector<Bucket> buckets;                     // per bucket, its run in the walk
    std::vector<uint32_t> walk;                      // scratch of Grow
    uint64_t mask = 7;                               // bucket count - 1
};

// The broad phase of the physics step: a fixed grid of 10 by 5 cells of 400 by 400 units, always
// centred on the main camera, so it covers 4000 by 2000 units around it. Objects are entered in the
// cells their bounding box covers; two objects can interact only when they share a cell, and an
// object whose centre lies outside the grid takes no part in the step at all. The grid doubles as
// the engine's "is this near the camera" test (Contains).
//
// An object's centre is its collider's world centre, else its transform's position; its half
// extents come from a box or circle collider, and are zero for anything else (a point).
//
// Without a main camera the grid is nowhere: nothing enters it and nothing is inside it.
class EntityGrid
{
public:
    EntityGrid();

    // Enters each object whose centre lies strictly inside the grid's rectangle.
    void Insert(const System::Collections::Generic::List<GameObject*>& objects);
    // Enters one object in the cells it covers inside the grid, the rectangle starting at min.
    void InsertObject(const Vector2& min, GameObject* object);
    // Every object held by any cell, once each, in no particular order.
    System::Collections::Generic::List<GameObject*> GetObjects() const;
    // Every other object that shares at least one cell with the object.
    System::Collections::Generic::HashSet<GameObject*> Query(GameObject* object) const;
    // The same objects in the same order as Query's walk, into out (emptied first), without building a set.
    void QueryNeighbours(GameObject* object, std::vector<GameObject*>& out);
    // Empties every cell.
    void Clear();
    // Empties the cells that hold exactly one object: they can give nobody a neighbour.
    void ClearSingles();
    // The object's centre lies strictly inside the rectangle around the current camera position.
    bool Contains(GameObject* const& object) const;
    bool ContainsPoint(const Vector2& point) const;
    // The cell lines around the camera, while the editor is on.
    void DrawGizmos() const;
    // What the cell lines are drawn with: the view being drawn (the matrix stack's current matrix)
    // times a translation to the main camera, given in world units while the editor is editing (its
    // own camera then shows the world) and in the main camera's own space otherwise. False without a
    // camera.
    static bool GizmoMatrix(Matrix3x3& matrix);

    // The world position of the main camera; false, without a log line, when the scene has none.
    static bool GetCameraPosition(Vector2& position);
    // The centre and half extents the grid uses for an object.
    static Vector2 CentreOf(GameObject* object);
    static Vector2 HalfExtentsOf(GameObject* object);

    Vector2 cellSize;        // (400, 400) world units
    Vector2 inverseCellSize; // 1 / cellSize, per component
    Vector2 cellCount;       // (10, 5) columns and rows, held as floats
    // Row-major, row 0 at the lowest y: the cell of column c and row r is at r * columns + c.
    System::Collections::Generic::List<EntityCell> cells;

private:
    // The cells an entered object covers: columns and rows, both ends included.
    struct CellSpan
    {
        int firstColumn;
        int endColumn;
        int firstRow;
        int endRow;
    };

    // The rectangle around the camera; false without a camera.
    bool GetBounds(Vector2& min, Vector2& max) const;
    // Copies each cell's walk into cellWalks when a cell changed since the last copy.
    void RefreshWalks();

    std::unordered_map<GameObject*, CellSpan> spans; // the cells of each entered object, until Clear
    bool spansExact = true;                 // false once an object was entered twice: queries scan every cell
    std::vector<std::vector<GameObject*>> cellWalks; // each cell's entities in their walk order
    bool walksStale = true;                 // a cell changed since cellWalks was copied
    NeighbourOrder order;                   // the scratch of QueryNeighbours
};
} // namespace OrvelEngine
