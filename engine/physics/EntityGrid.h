#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "core/HashSet.h"
#include "core/List.h"
#include "core/Matrix3x3.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
class GameObject;

// The walk order a HashSet would have after the same additions, kept in flat arrays that are reused
// from one filling to the next, so that filling and walking allocate nothing once warm. It follows
// the hash table's rules exactly (see HashTable.h): the same bucket runs, the same growth. The caller
// gives each value's hash (HashAddress for a pointer), so it is computed once per object and step.
//
// Each node also remembers how it went in, which tells whether leaving one value out of the same
// additions would leave the others' order as it is (see LeavingOutKeepsOrder).
template <class T>
class WalkOrder
{
public:
    struct Node
    {
        T value;
        uint64_t hash;
        uint32_t prev; // 0 is the sentinel: the ends of the walk
        uint32_t next;
        uint32_t growths;  // growths of the table before this value went in
        bool startedRun;   // its bucket was empty when it went in
    };

    WalkOrder() { Clear(); }

    // Empties it, back to 8 buckets.
    void Clear()
    {
        nodes.resize(1);
        nodes[0] = Node{T(), 0, 0, 0, 0, false};
        mask = System::Collections::Generic::HashTable<int, int, System::Collections::Generic::ElementIsKey>::InitialBucketCount - 1;
        buckets.assign(mask + 1, Bucket{0, 0});
        growths = 0;
    }

    // Adds value unless an equal one is present; true when it is new.
    bool Add(const T& value, uint64_t hash)
    {
        if (Find(value, hash) != 0)
            return false;
        AddNew(value, hash);
        return true;
    }

    // Adds a value known not to be present.
    void AddNew(const T& value, uint64_t hash)
    {
        const Bucket& bucket = buckets[hash & mask];
        nodes.push_back(Node{value, hash, 0, 0, growths, bucket.first == 0});
        Link(static_cast<uint32_t>(nodes.size() - 1));
        // The table grows once its count exceeds its bucket count (a load factor of 1).
        if (nodes.size() - 1 > mask + 1)
            Grow();
    }

    // The node holding value, or 0. The run is searched from its last node back, as the table does.
    uint32_t Find(const T& value, uint64_t hash) const
    {
        const Bucket& bucket = buckets[hash & mask];
        if (bucket.first == 0)
            return 0;
        for (uint32_t n = bucket.last;; n = nodes[n].prev)
        {
            if (nodes[n].value == value)
                return n;
            if (n == bucket.first)
                return 0;
        }
    }

    uint64_t Count() const { return nodes.size() - 1; }
    // The walk: First, then Next until 0.
    uint32_t First() const { return nodes[0].next; }
    uint32_t Next(uint32_t node) const { return nodes[node].next; }
    const Node& At(uint32_t node) const { return nodes[node]; }

    // Whether the same additions without the value of this node would leave every other value in the
    // same order: the node went in after the last growth (so the growths happen at the same values
    // without it) and did not open a bucket run that later values joined (so every run stands where
    // it stands now).
    bool LeavingOutKeepsOrder(uint32_t node) const
    {
        const Node& n = nodes[node];
        if (n.growths != growths)
            return false;
        const Bucket& bucket = buckets[n.hash & mask];
        return !n.startedRun || (bucket.first == node && bucket.last == node);
    }

private:
    struct Bucket
    {
        uint32_t first; // 0 when empty
        uint32_t last;
    };

    void Link(uint32_t node)
    {
        Bucket& bucket = buckets[nodes[node].hash & mask];
        const uint32_t before = bucket.first; // the sentinel when empty: appended at the end
        nodes[node].next = before;
        nodes[node].prev = nodes[before].prev;
        nodes[nodes[before].prev].next = node;
        nodes[before].prev = node;
        if (bucket.first == 0)
            bucket.last = node;
        bucket.first = node;
    }

    void Grow()
    {
        const uint64_t count = mask + 1;
        const uint64_t grown = count < 512 ? count * 8 : count * 2;
        walk.clear();
        for (uint32_t n = nodes[0].next; n != 0; n = nodes[n].next)
            walk.push_back(n);
        mask = grown - 1;
        buckets.assign(grown, Bucket{0, 0});
        nodes[0].prev = nodes[0].next = 0;
        for (uint32_t n : walk)
            Link(n);
        ++growths;
    }

    std::vector<Node> nodes; // the sentinel, then the values in the order they went in
    std::vector<Bucket> buckets; // per bucket, its run in the walk
    std::vector<uint32_t> walk;  // scratch of Grow
    uint64_t mask = 7;           // bucket count - 1
    uint32_t growths = 0;
};

// The objects of one cell of the broad-phase grid, walked in the order of a HashSet<GameObject*>
// with the same additions. Each object carries the index of its entry in the grid.
class EntitySet
{
public:
    struct Member
    {
        GameObject* object;
        uint32_t entry;
        bool operator==(const Member& other) const { return object == other.object; }
    };

    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = GameObject*;
        using difference_type = std::ptrdiff_t;
        using pointer = GameObject* const*;
        using reference = GameObject*;

        Iterator(const WalkOrder<Member>* order, uint32_t node) : order(order), node(node) {}
        GameObject* operator*() const { return order->At(node).value.object; }
        Iterator& operator++()
        {
            node = order->Next(node);
            return *this;
        }
        bool operator!=(const Iterator& other) const { return node != other.node; }
        bool operator==(const Iterator& other) const { return node == other.node; }

    private:
        const WalkOrder<Member>* order;
        uint32_t node;
    };

    Iterator begin() const { return Iterator(&order, order.First()); }
    Iterator end() const { return Iterator(&order, 0); }
    uint64_t Count() const { return order.Count(); }
    bool Contains(GameObject* object) const;
    // An object already present changes nothing.
    void Add(GameObject* object, uint64_t hash, uint32_t entry) { order.Add(Member{object, entry}, hash); }
    void Clear() { order.Clear(); }
    const WalkOrder<Member>& Order() const { return order; }

private:
    WalkOrder<Member> order;
};

// One cell of the broad-phase grid: the objects whose bounding box covers it. Not owning.
struct EntityCell
{
    EntitySet entities;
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
// Each entered object has an entry (numbered from 0 in the order they were entered, until Clear)
// holding its centre at entry, its hash and its cells; the physics step keeps its own per-step data
// under the same numbers.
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
    // The entries of the same objects in the same order, into out (emptied first).
    void GetEntries(std::vector<uint32_t>& out);
    // Every other object that shares at least one cell with the object.
    System::Collections::Generic::HashSet<GameObject*> Query(GameObject* object) const;
    // The same objects in the same order as Query's walk, into out (emptied first), without building a set.
    void QueryNeighbours(GameObject* object, std::vector<GameObject*>& out);
    // The same for an entry, as entries.
    void QueryEntries(uint32_t entry, std::vector<uint32_t>& out);
    // A walk whose values other than the entry itself (which it may hold) are the entry's neighbours
    // in QueryEntries' order. Valid until the next query or change of the cells.
    const WalkOrder<uint32_t>& NeighbourWalk(uint32_t entry);
    // The walk kept for the entry's span of cells, the entry included, and whether leaving the entry
    // out keeps the others' order in it (its neighbours then come in QueryEntries' order); null when
    // the grid keeps none (an object was entered twice).
    const WalkOrder<uint32_t>* SpanWalkOf(uint32_t entry, bool& keepsOrder);
    // The walk of the entry's span of cells built without the entry, for it alone.
    const WalkOrder<uint32_t>& WalkWithout(uint32_t entry);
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

    // The entered objects: the entry of an object (or -1), and what an entry holds.
    int64_t EntryOf(GameObject* object) const;
    uint64_t EntryCount() const { return entries.size(); }
    GameObject* ObjectOf(uint32_t entry) const { return entries[entry].object; }
    const Vector2& EntryCentre(uint32_t entry) const { return entries[entry].centre; }
    uint64_t EntryHash(uint32_t entry) const { return entries[entry].hash; }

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
    struct Entry
    {
        GameObject* object;
        uint64_t hash;   // HashAddress of the object
        CellSpan span;   // the cells of its first entering
        Vector2 centre;  // its centre when it was entered
    };
    // The union of the cells of one span, every object included, and whether it is current.
    struct SpanWalk
    {
        WalkOrder<uint32_t> order;
        uint64_t generation = 0;
    };

    // The rectangle around the camera; false without a camera.
    bool GetBounds(Vector2& min, Vector2& max) const;
    // The cells holding the entry, in index order, into spanCells.
    void CellsOfEntry(uint32_t entry);
    // Adds the entries of the listed cells, in order, to order, leaving out skip (or none).
    void Gather(WalkOrder<uint32_t>& order, const std::vector<uint32_t>& cellIndices, int64_t skip) const;
    void Changed() { ++generation; }

    std::vector<Entry> entries;                      // in the order entered, until Clear
    std::unordered_map<GameObject*, uint32_t> entryOf; // the entry of each entered object
    bool spansExact = true;                          // false once an object was entered twice: queries scan every cell
    uint64_t generation = 1;                         // changes with every change of the cells
    std::unordered_map<uint64_t, SpanWalk> spanWalks; // per span of cells, the union of its cells
    std::vector<uint32_t> spanCells;                 // scratch: the cells of one query
    std::vector<uint32_t> neighbourEntries;          // scratch: QueryNeighbours' entries
    WalkOrder<uint32_t> scratch;                     // scratch: one query's own walk
};
} // namespace OrvelEngine
