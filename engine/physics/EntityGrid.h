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

    // The table's bucket count when empty, and after a growth from a bucket count.
    static constexpr uint64_t initialBuckets =
        System::Collections::Generic::HashTable<int, int, System::Collections::Generic::ElementIsKey>::InitialBucketCount;
    static uint64_t GrownBuckets(uint64_t buckets) { return buckets < 512 ? buckets * 8 : buckets * 2; }

    // Empties it, back to 8 buckets.
    void Clear()
    {
        nodes.resize(1);
        nodes[0] = Node{T(), 0, 0, 0, 0, false};
        mask = initialBuckets - 1;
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
    // The walk: First, then Next until 0. Nodes are numbered from 1 in the order their values went in.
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
        const uint64_t grown = GrownBuckets(mask + 1);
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

// The order that the same additions as a WalkOrder's, less one of them, would walk in, told for a
// few of its values at a time without building that walk. It follows the table's rules level by
// level: at each bucket count the walk is the bucket runs in the order their first value went in,
// each run newest first, where the values present at the growth into this bucket count went in in
// the order of the walk before it and the later ones in the order they were added. Leaving a value
// out moves every growth after it one addition later.
template <class T>
class WalkOrderWithout
{
public:
    // Reads the additions of order (its values in the order they went in) and files them by bucket
    // for every bucket count the additions went through.
    void Build(const WalkOrder<T>& order)
    {
        count = static_cast<uint32_t>(order.Count());
        hashes.resize(count + 1);
        for (uint32_t i = 1; i <= count; ++i)
            hashes[i] = order.At(i).hash;
        levelCount = 0;
        uint64_t buckets = WalkOrder<T>::initialBuckets;
        for (;;)
        {
            Level& level = AddLevel(buckets);
            // Ascending by addition within each bucket.
            for (uint32_t i = count; i >= 1; --i)
            {
                uint32_t& head = level.first[hashes[i] & (buckets - 1)];
                level.next[i] = head;
                head = i;
            }
            if (count <= buckets)
                break;
            buckets = WalkOrder<T>::GrownBuckets(buckets);
        }
    }

    // Sorts the nodes (addition numbers of the order given to Build, none of them left) into the
    // order of the walk without the node left.
    void Sort(uint32_t left, std::vector<uint32_t>& nodes)
    {
        if (nodes.size() < 2)
            return;
        skipped = left;
        final = 0;
        while (levels[final].buckets < count - 1)
            ++final;
        for (std::size_t i = 1; i < nodes.size(); ++i)
        {
            const uint32_t value = nodes[i];
            std::size_t j = i;
            for (; j > 0 && Before(final, value, nodes[j - 1]); --j)
                nodes[j] = nodes[j - 1];
            nodes[j] = value;
        }
    }

private:
    struct Level
    {
        uint64_t buckets = 0;
        std::vector<uint32_t> first; // per bucket, its first value by addition (0: none)
        std::vector<uint32_t> next;  // per value, the next of its bucket by addition
    };

    // The next level, its storage kept from earlier fillings.
    Level& AddLevel(uint64_t buckets)
    {
        if (levelCount == levels.size())
            levels.emplace_back();
        Level& level = levels[levelCount++];
        level.buckets = buckets;
        level.first.assign(buckets, 0);
        level.next.assign(count + 1, 0);
        return level;
    }

    // The addition number without the left value.
    uint32_t Index(uint32_t node) const { return node > skipped ? node - 1 : node; }
    // How many values the level holds at its end: those present when it grew, or all of them.
    uint32_t Held(uint32_t level) const
    {
        return level < final ? static_cast<uint32_t>(levels[level].buckets) + 1 : count - 1;
    }

    // Whether a went in before b at this level: those carried over from the level below went in
    // first, in that level's walk order, the later ones in the order they were added.
    bool WentInBefore(uint32_t level, uint32_t a, uint32_t b) const
    {
        const bool carriedA = level > 0 && Index(a) <= Held(level - 1);
        const bool carriedB = level > 0 && Index(b) <= Held(level - 1);
        if (carriedA && carriedB)
            return Before(level - 1, a, b);
        if (carriedA != carriedB)
            return carriedA;
        return Index(a) < Index(b);
    }

    // The value of the bucket that went in first at this level.
    uint32_t FirstIn(uint32_t level, uint64_t bucket) const
    {
        const Level& l = levels[level];
        const uint32_t held = Held(level);
        uint32_t best = 0;
        for (uint32_t v = l.first[bucket]; v != 0 && Index(v) <= held; v = l.next[v])
        {
            if (v == skipped)
                continue;
            if (best == 0)
                best = v;
            else if (level > 0 && Index(v) <= Held(level - 1))
            {
                // Carried over, as best is: the walk below decides.
                if (Before(level - 1, v, best))
                    best = v;
            }
            else
                break; // added later than best went in
        }
        return best;
    }

    // Whether a comes before b in the walk of this level (both held by it).
    bool Before(uint32_t level, uint32_t a, uint32_t b) const
    {
        const uint64_t mask = levels[level].buckets - 1;
        const uint64_t bucketA = hashes[a] & mask;
        const uint64_t bucketB = hashes[b] & mask;
        if (bucketA == bucketB)
            return WentInBefore(level, b, a); // a run is newest first
        return WentInBefore(level, FirstIn(level, bucketA), FirstIn(level, bucketB));
    }

    uint32_t count = 0;
    uint32_t skipped = 0;
    uint32_t final = 0;
    std::vector<uint64_t> hashes;
    std::vector<Level> levels; // the first levelCount are in use
    std::size_t levelCount = 0;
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
    // Sorts nodes of the walk SpanWalkOf returned last (the entry's own node not among them) into the
    // order the walk without that entry has.
    void SortLeavingOut(std::vector<uint32_t>& nodes);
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
        WalkOrderWithout<uint32_t> without; // filed when first asked for in a generation
        uint64_t withoutGeneration = 0;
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
    SpanWalk* lastSpan = nullptr;                    // what SpanWalkOf returned last, and the node
    uint32_t lastSpanNode = 0;                       // of its entry in it
    std::vector<uint32_t> spanCells;                 // scratch: the cells of one query
    std::vector<uint32_t> neighbourEntries;          // scratch: QueryNeighbours' entries
    WalkOrder<uint32_t> scratch;                     // scratch: one query's own walk
};
} // namespace OrvelEngine
