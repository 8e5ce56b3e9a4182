/*
 * Sorts objects into a camera-centred grid of cells so that neighbour queries look only at objects
 * sharing a cell. Insertion gives an object an entry index and a cell span, and queries merge the
 * members of those cells into one ordered walk without repeats. Walks are cached by span and
 * rebuilt when their generation differs from the grid's, so code that fills or empties cells must
 * finish with Changed. Clear drops the entries and makes earlier entry indices meaningless.
 */
#include "engine/physics/EntityGrid.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace OrvelEngine
{
namespace
{
Vector2 Abs(const Vector2& v)
{
    return Vector2(std::fabs(v.x), std::fabs(v.y));
}

// A truncated cell coordinate kept within 0..last, so that huge extents never overflow the
// conversion; cells outside the grid are not entered anyway.
int ClampedCell(const float& value, const float& last)
{
    const float cell = std::trunc(value);
    // Written as a negation so that NaN also lands in cell 0. With last 9, a value of 12.7 gives 9
    // and -3 gives 0.
    if (!(cell >= 0.0f))
        return 0;
    return static_cast<int>(cell < last ? cell : last);
}
} // namespace

bool EntitySet::Contains(GameObject* object) const
{
    // Node 0 is the end marker of a walk, so Find returning 0 means the object is absent.
    return order.Find(Member{object, 0}, System::Collections::Generic::HashAddress(object)) != 0;
}

// Ten columns by five rows of 400-unit cells make 50 cells covering 4000 by 2000 units. The
// inverse size must change together with cellSize, since insertion multiplies by it.
EntityGrid::EntityGrid() : cellSize(400.0f, 400.0f), inverseCellSize(1.0f / 400.0f, 1.0f / 400.0f), cellCount(10.0f, 5.0f)
{
    while (static_cast<float>(cells.Count()) < cellCount.x * cellCount.y)
        cells.Add(EntityCell());
}

bool EntityGrid::GetCameraPosition(Vector2& position)
{
    Camera* camera = nullptr;
    if (!Camera::mainCamera.expired())
        camera = Camera::mainCamera.get();
    else
    {
        // GetMain logs every search that finds nothing; a scene without a camera would log at every
        // fixed step, so it is asked only when there is a camera to find.
        SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
        if (scene != nullptr && scene->GetComponentsOfType<Camera>(true).Count() != 0)
            camera = Camera::GetMain();
    }
    if (camera == nullptr || camera->transform() == nullptr)
        return false;
    position = camera->transform()->position();
    return true;
}

// Worked out from the camera on each call: a camera at (100, 0) gives (-1900, -1000) to (2100,
// 1000). Cells already filled do not follow a camera that moves afterwards.
bool EntityGrid::GetBounds(Vector2& min, Vector2& max) const
{
    Vector2 p;
    if (!GetCameraPosition(p))
        return false;
    const Vector2 half(cellCount.x * cellSize.x / 2.0f, cellCount.y * cellSize.y / 2.0f);
    min = p - half;
    max = p + half;
    return true;
}

Vector2 EntityGrid::CentreOf(GameObject* object)
{
    if (object->collider2D != nullptr)
        return object->collider2D->GetCentre();
    Transform* t = object->transform();
    return t != nullptr ? t->position() : Vector2();
}

Vector2 EntityGrid::HalfExtentsOf(GameObject* object)
{
    Collider2D* collider = object->collider2D;
    // Anything but a box or a circle counts as a point and so takes a single cell.
    if (collider == nullptr || (collider->kind != ColliderKind::Box && collider->kind != ColliderKind::Circle))
        return Vector2();
    Transform* t = object->transform();
    const Matrix3x3 m = t != nullptr ? t->GetLocalToWorldMatrix() : Matrix3x3();
    if (collider->kind == ColliderKind::Box)
    {
        const BoxCollider2D* box = static_cast<BoxCollider2D*>(collider);
        return Abs(m.MultiplyVector(Vector2(box->width / 2.0f, 0.0f)) + m.MultiplyVector(Vector2(0.0f, box->height / 2.0f)));
    }
    const float radius = static_cast<CircleCollider2D*>(collider)->radius;
    return Abs(m.MultiplyVector(Vector2(radius, radius)));
}

void EntityGrid::Insert(const System::Collections::Generic::List<GameObject*>& objects)
{
    Vector2 min;
    Vector2 max;
    if (!GetBounds(min, max))
        return;
    for (GameObject* object : objects)
    {
        const Vector2 c = CentreOf(object);
        // The centre alone decides, strictly inside the bounds; an object centred outside is left
        // out even if its shape reaches in.
        if (min.x < c.x && c.x < max.x && min.y < c.y && c.y < max.y)
            InsertObject(min, object);
    }
}

void EntityGrid::InsertObject(const Vector2& min, GameObject* object)
{
    const Vector2 c = CentreOf(object);
    const Vector2 h = HalfExtentsOf(object);
    const float lastColumn = cellCount.x - 1.0f;
    const float lastRow = cellCount.y - 1.0f;
    // With min (-2000, -1000), a centre of (-1500, -700) and half extents (150, 50), the columns
    // run from 0.875 to 1.625 and the rows from 0.625 to 0.875, so the span is columns 0 to 1 of
    // row 0. Both ends are inclusive.
    const CellSpan span{ClampedCell((c.x - h.x - min.x) * inverseCellSize.x, lastColumn),
                        ClampedCell((c.x + h.x - min.x) * inverseCellSize.x, lastColumn),
                        ClampedCell((c.y - h.y - min.y) * inverseCellSize.y, lastRow),
                        ClampedCell((c.y + h.y - min.y) * inverseCellSize.y, lastRow)};
    // The next free index is offered, but an object already known keeps its first entry, with the
    // span and centre stored then. Its cells may now go beyond that span, so spansExact is dropped
    // and queries search the cells themselves.
    const auto known = entryOf.emplace(object, static_cast<uint32_t>(entries.size()));
    if (known.second)
        entries.push_back(Entry{object, System::Collections::Generic::HashAddress(object), span, c});
    else
        spansExact = false;
    const Entry& entry = entries[known.first->second];
    for (int row = span.firstRow; row <= span.endRow; ++row)
        for (int column = span.firstColumn; column <= span.endColumn; ++column)
        {
            const float index = std::trunc(static_cast<float>(row) * cellCount.x + static_cast<float>(column));
            cells[static_cast<uint64_t>(index)].entities.Add(object, entry.hash, known.first->second);
        }
    Changed();
}

int64_t EntityGrid::EntryOf(GameObject* object) const
{
    const auto found = entryOf.find(object);
    return found == entryOf.end() ? -1 : static_cast<int64_t>(found->second);
}

System::Collections::Generic::List<GameObject*> EntityGrid::GetObjects() const
{
    System::Collections::Generic::HashSet<GameObject*> all;
    for (const EntityCell& cell : cells)
        for (GameObject* object : cell.entities)
            all.Add(object);
    System::Collections::Generic::List<GameObject*> result;
    for (GameObject* object : all)
        result.Add(object);
    return result;
}

// Lists the entry of each object still in a cell once, in the order the cells are walked. It
// reuses scratch, so a walk obtained from WalkWithout is overwritten.
void EntityGrid::GetEntries(std::vector<uint32_t>& out)
{
    out.clear();
    scratch.Clear();
    for (const EntityCell& cell : cells)
    {
        const WalkOrder<EntitySet::Member>& walk = cell.entities.Order();
        for (uint32_t n = walk.First(); n != 0; n = walk.Next(n))
            scratch.Add(walk.At(n).value.entry, walk.At(n).hash);
    }
    for (uint32_t n = scratch.First(); n != 0; n = scratch.Next(n))
        out.push_back(scratch.At(n).value);
}

System::Collections::Generic::HashSet<GameObject*> EntityGrid::Query(GameObject* object) const
{
    System::Collections::Generic::HashSet<GameObject*> result;
    for (const EntityCell& cell : cells)
    {
        if (!cell.entities.Contains(object))
            continue;
        for (GameObject* other : cell.entities)
            if (other != object)
                result.Add(other);
    }
    return result;
}

void EntityGrid::QueryNeighbours(GameObject* object, std::vector<GameObject*>& out)
{
    out.clear();
    const int64_t entry = EntryOf(object);
    // An object that was not inserted since the last Clear has no entry, and its result stays
    // empty.
    if (entry < 0)
        return;
    // A member buffer, so its storage is reused from query to query.
    std::vector<uint32_t>& found = neighbourEntries;
    QueryEntries(static_cast<uint32_t>(entry), found);
    for (uint32_t other : found)
        out.push_back(entries[other].object);
}

void EntityGrid::CellsOfEntry(uint32_t entry)
{
    spanCells.clear();
    if (!spansExact)
    {
        // Cells in index order, as Query walks them.
        const EntitySet::Member member{entries[entry].object, entry};
        for (uint32_t index = 0; index < cells.Count(); ++index)
            if (cells[index].entities.Order().Find(member, entries[entry].hash) != 0)
                spanCells.push_back(index);
        return;
    }
    // Row-major, so the span's cells come in index order; a cell emptied since holds nobody.
    const CellSpan& span = entries[entry].span;
    // Columns 2 to 3 of rows 1 to 2 give cells 12, 13, 22 and 23.
    const int columns = static_cast<int>(cellCount.x);
    for (int row = span.firstRow; row <= span.endRow; ++row)
        for (int column = span.firstColumn; column <= span.endColumn; ++column)
            spanCells.push_back(static_cast<uint32_t>(row * columns + column));
}

// Merges the members of the given cells into order, leaving out the entry skip. The parameter is
// signed and wider than an entry, so -1 matches no entry and keeps everybody.
void EntityGrid::Gather(WalkOrder<uint32_t>& order, const std::vector<uint32_t>& cellIndices, int64_t skip) const
{
    order.Clear();
    if (cellIndices.size() == 1)
    {
        // One cell holds each object once: nothing to look up.
        const WalkOrder<EntitySet::Member>& walk = cells[cellIndices[0]].entities.Order();
        for (uint32_t n = walk.First(); n != 0; n = walk.Next(n))
            if (walk.At(n).value.entry != skip)
                order.AddNew(walk.At(n).value.entry, walk.At(n).hash);
        return;
    }
    // An object spanning several of these cells turns up in more than one of them, so this path
    // uses Add where the single cell could use AddNew.
    for (uint32_t index : cellIndices)
    {
        const WalkOrder<EntitySet::Member>& walk = cells[index].entities.Order();
        for (uint32_t n = walk.First(); n != 0; n = walk.Next(n))
        {
            const uint32_t other = walk.At(n).value.entry;
            if (other != skip)
                order.Add(other, walk.At(n).hash);
        }
    }
}

void EntityGrid::QueryEntries(uint32_t entry, std::vector<uint32_t>& out)
{
    out.clear();
    const WalkOrder<uint32_t>& order = NeighbourWalk(entry);
    // The shared walk may still contain the asking object, so it is filtered out here.
    for (uint32_t n = order.First(); n != 0; n = order.Next(n))
        if (order.At(n).value != entry)
            out.push_back(order.At(n).value);
}

// The walk returned lives in the span cache or in scratch, so use it before asking for another
// walk or changing the grid. It may include the asking entry itself.
const WalkOrder<uint32_t>& EntityGrid::NeighbourWalk(uint32_t entry)
{
    // Objects with the same cells mostly share one walk: the union of those cells with everybody in
    // it, less the asking object, whenever leaving it out keeps the others' order.
    bool keepsOrder = false;
    const WalkOrder<uint32_t>* shared = SpanWalkOf(entry, keepsOrder);
    return shared != nullptr && keepsOrder ? *shared : WalkWithout(entry);
}

// Returns the cached walk for the entry's span, the entry itself included, or null when spans are
// not exact. It also remembers the walk and the entry's node for SortLeavingOut.
const WalkOrder<uint32_t>* EntityGrid::SpanWalkOf(uint32_t entry, bool& keepsOrder)
{
    keepsOrder = false;
    if (!spansExact)
        return nullptr;
    const CellSpan& span = entries[entry].span;
    // Each of the four indices gets 16 bits, so different spans cannot share a key while the grid
    // has at most 65536 columns and rows. They are never negative, because insertion clamps them.
    const uint64_t key = static_cast<uint64_t>(span.firstColumn) | static_cast<uint64_t>(span.endColumn) << 16 |
                         static_cast<uint64_t>(span.firstRow) << 32 | static_cast<uint64_t>(span.endRow) << 48;
    SpanWalk& shared = spanWalks[key];
    if (shared.generation != generation)
    {
        CellsOfEntry(entry);
        Gather(shared.order, spanCells, -1);
        shared.generation = generation;
    }
    const uint32_t self = shared.order.Find(entry, entries[entry].hash);
    // Node 0 means the entry is no longer in its cells, for instance after ClearSingles; with
    // nothing to leave out, the order holds.
    keepsOrder = self == 0 || shared.order.LeavingOutKeepsOrder(self);
    lastSpan = &shared;
    lastSpanNode = self;
    return &shared.order;
}

// Works on the span and node left by the latest SpanWalkOf that returned a walk, so that call must
// come first, for the same entry. After Clear there is no such span until the next one. The helper
// structure is built on first use and kept for the generation.
void EntityGrid::SortLeavingOut(std::vector<uint32_t>& nodes)
{
    if (lastSpan->withoutGeneration != generation)
    {
        lastSpan->without.Build(lastSpan->order);
        lastSpan->withoutGeneration = generation;
    }
    lastSpan->without.Sort(lastSpanNode, nodes);
}

// Gathers afresh into scratch, which the next call overwrites.
const WalkOrder<uint32_t>& EntityGrid::WalkWithout(uint32_t entry)
{
    CellsOfEntry(entry);
    Gather(scratch, spanCells, entry);
    return scratch;
}

void EntityGrid::Clear()
{
    for (EntityCell& cell : cells)
        cell.entities.Clear();
    entries.clear();
    entryOf.clear();
    spansExact = true;
    // This points into spanWalks, so it must not outlive the entries that may be dropped below.
    lastSpan = nullptr;
    // The walks are kept from step to step for the spans that come again; a scene whose objects
    // wander over many spans does not keep them all.
    if (spanWalks.size() > 64)
        spanWalks.clear();
    Changed();
}

// An object alone in a cell has no neighbour there, so the cell can be emptied before querying.
// Entries and spans stay: an object alone in cell 12 but sharing cell 13 is still found through
// 13.
void EntityGrid::ClearSingles()
{
    for (EntityCell& cell : cells)
        if (cell.entities.Count() == 1)
            cell.entities.Clear();
    Changed();
}

// Tests where the object is now, not whether it was inserted.
bool EntityGrid::Contains(GameObject* const& object) const
{
    return ContainsPoint(CentreOf(object));
}

bool EntityGrid::ContainsPoint(const Vector2& point) const
{
    Vector2 min;
    Vector2 max;
    if (!GetBounds(min, max))
        return false;
    // The same strict comparison as in Insert, so a point exactly on the border is outside.
    return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
}

void EntityGrid::DrawGizmos() const
{
    if (!EditorState::enabled || !EditorHooks::ImplicitGridGizmoShown())
        return;
    Matrix3x3 m;
    if (!GizmoMatrix(m))
        return;
    const float w = cellCount.x * cellSize.x / 2.0f;
    const float h = cellCount.y * cellSize.y / 2.0f;
    const Color colour(1.0f, 0.718f, 0.773f, 1.0f);
    // Including the far edge closes the outline: y runs from -1000 to 1000 in steps of 400, giving
    // six lines for five rows, and x gives eleven for ten columns.
    for (float y = -h; y <= h; y += cellSize.y)
        Draw::Line(Vector2(-w, y), Vector2(w, y), colour, m);
    for (float x = -w; x <= w; x += cellSize.x)
        Draw::Line(Vector2(x, -h), Vector2(x, h), colour, m);
}

bool EntityGrid::GizmoMatrix(Matrix3x3& matrix)
{
    Vector2 position;
    if (!GetCameraPosition(position))
        return false;
    // Outside editing, the camera's position is converted to camera coordinates before it becomes
    // the grid's origin.
    if (!EditorState::IsEditing())
        position = Camera::mainCamera.get()->WorldToCameraPoint(position);
    matrix = MatrixStack::GetCurrent() * Matrix3x3::CreateTranslation(position);
    return true;
}
} // namespace OrvelEngine
