#include "engine/physics/EntityGrid.h"

#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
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
    if (!(cell >= 0.0f))
        return 0;
    return static_cast<int>(cell < last ? cell : last);
}
} // namespace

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
    Transform* t = object->transform();
    const Matrix3x3 m = t != nullptr ? t->GetLocalToWorldMatrix() : Matrix3x3();
    if (auto* box = dynamic_cast<BoxCollider2D*>(object->collider2D))
        return Abs(m.MultiplyVector(Vector2(box->width / 2.0f, 0.0f)) + m.MultiplyVector(Vector2(0.0f, box->height / 2.0f)));
    if (auto* circle = dynamic_cast<CircleCollider2D*>(object->collider2D))
        return Abs(m.MultiplyVector(Vector2(circle->radius, circle->radius)));
    return Vector2();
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
    const int firstColumn = ClampedCell((c.x - h.x - min.x) * inverseCellSize.x, lastColumn);
    const int endColumn = ClampedCell((c.x + h.x - min.x) * inverseCellSize.x, lastColumn);
    const int firstRow = ClampedCell((c.y - h.y - min.y) * inverseCellSize.y, lastRow);
    const int endRow = ClampedCell((c.y + h.y - min.y) * inverseCellSize.y, lastRow);
    for (int row = firstRow; row <= endRow; ++row)
        for (int column = firstColumn; column <= endColumn; ++column)
        {
            const float index = std::trunc(static_cast<float>(row) * cellCount.x + static_cast<float>(column));
            cells[static_cast<uint64_t>(index)].entities.Add(object);
        }
    if (!spans.emplace(object, CellSpan{firstColumn, endColumn, firstRow, endRow}).second)
        spansExact = false;
    walksStale = true;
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
    RefreshWalks();
    order.Clear();
    const auto add = [this, object](uint64_t index) {
        const std::vector<GameObject*>& walk = cellWalks[index];
        for (GameObject* other : walk)
            if (other != object)
                order.Add(other);
    };
    if (!spansExact)
    {
        // Cells in index order, as Query walks them.
        for (uint64_t index = 0; index < cells.Count(); ++index)
            if (cells[index].entities.Contains(object))
                add(index);
    }
    else
    {
        const auto found = spans.find(object);
        if (found == spans.end())
            return;
        // Row-major, so the span's cells come in index order; a cell emptied since holds nobody.
        const CellSpan& span = found->second;
        const int columns = static_cast<int>(cellCount.x);
        for (int row = span.firstRow; row <= span.endRow; ++row)
            for (int column = span.firstColumn; column <= span.endColumn; ++column)
                add(static_cast<uint64_t>(row * columns + column));
    }
    order.AppendTo(out);
}

void EntityGrid::RefreshWalks()
{
    if (!walksStale)
        return;
    cellWalks.resize(cells.Count());
    for (uint64_t index = 0; index < cells.Count(); ++index)
    {
        std::vector<GameObject*>& walk = cellWalks[index];
        walk.clear();
        for (GameObject* entity : cells[index].entities)
            walk.push_back(entity);
    }
    walksStale = false;
}

void EntityGrid::Clear()
{
    for (EntityCell& cell : cells)
        cell.entities.Clear();
    spans.clear();
    spansExact = true;
    walksStale = true;
}

void EntityGrid::ClearSingles()
{
    for (EntityCell& cell : cells)
        if (cell.entities.Count() == 1)
            cell.entities.Clear();
    walksStale = true;
}

void NeighbourOrder::Clear()
{
    nodes.resize(1);
    nodes[0].prev = nodes[0].next = 0;
    mask = System::Collections::Generic::HashTable<int, int, System::Collections::Generic::ElementIsKey>::InitialBucketCount - 1;
    buckets.assign(mask + 1, Bucket{0, 0});
}

void NeighbourOrder::Add(GameObject* object)
{
    const uint64_t hash = System::Collections::Generic::HashAddress(object);
    const Bucket& bucket = buckets[hash & mask];
    if (bucket.first != 0)
        for (uint32_t n = bucket.last;; n = nodes[n].prev)
        {
            if (nodes[n].object == object)
                return;
            if (n == bucket.first)
                break;
        }
    nodes.push_back(Node{object, hash, 0, 0});
    Link(static_cast<uint32_t>(nodes.size() - 1));
    // The table grows once its count exceeds its bucket count (a load factor of 1).
    if (nodes.size() - 1 > mask + 1)
        Grow();
}

void NeighbourOrder::Link(uint32_t node)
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

void NeighbourOrder::Grow()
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
}

void NeighbourOrder::AppendTo(std::vector<GameObject*>& out) const
{
    for (uint32_t n = nodes[0].next; n != 0; n = nodes[n].next)
        out.push_back(nodes[n].object);
}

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
    return min.x < point.x && point.x < max.x && min.y < point.y && point.y < max.y;
}

void EntityGrid::DrawGizmos() const
{
    if (!EditorState::enabled || Physics::implicitGridGizmoShown == nullptr || !Physics::implicitGridGizmoShown())
        return;
    Matrix3x3 m;
    if (!GizmoMatrix(m))
        return;
    const float w = cellCount.x * cellSize.x / 2.0f;
    const float h = cellCount.y * cellSize.y / 2.0f;
    const Color colour(1.0f, 0.718f, 0.773f, 1.0f);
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
    if (!EditorState::IsEditing())
        position = Camera::mainCamera.get()->WorldToCameraPoint(position);
    matrix = MatrixStack::GetCurrent() * Matrix3x3::CreateTranslation(position);
    return true;
}
} // namespace OrvelEngine
