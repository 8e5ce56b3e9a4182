#include "engine/physics/TilemapCollider2D.h"

#include <cmath>

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionsFound.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::Tilemaps::TilemapCollider2D, 64);

namespace OrvelEngine
{
namespace Tilemaps
{
TilemapCollider2D::PassesThrough TilemapCollider2D::passesThrough = nullptr;

namespace
{
bool FitsInt(double value)
{
    return value >= -2147483648.0 && value <= 2147483647.0;
}

// The vector from the nearest point of cell's world box to point; zero when the point lies in the cell.
Vector2 CellSeparation(const Vector2& point, const Vector2& cell, Tilemap& map)
{
    const Vector2 corner(std::floor(cell.x), std::floor(cell.y));
    const Vector2 lo = map.CellToWorld(corner);
    const Vector2 hi = map.CellToWorld(corner + Vector2(1.0f, 1.0f));
    const Vector2 nearest(MathUtil::Max(lo.x, MathUtil::Min(point.x, hi.x)),
                          MathUtil::Max(lo.y, MathUtil::Min(point.y, hi.y)));
    return point - nearest;
}

// Only the body hears of a push-out; the tilemap's object gets no entry of its own.
void AddColliderEnterTo(CollisionsFound& found, GameObject& receiver, GameObject& other)
{
    CollisionsFound::OnColliderEnterEvents entry;
    entry.receiver = receiver.observer_from_this<GameObject>();
    entry.other = &other;
    found.colliderEnter.Add(entry);
}

// One push component grows by 2 away from zero, so the body ends clear of the cell.
float Widen(float value)
{
    if (value > 0.0f)
        return value + 2.0f;
    if (value < 0.0f)
        return value - 2.0f;
    return value;
}
} // namespace

TilemapCollider2D::TilemapCollider2D(GameObject* owner)
    : Collider2D(owner), probeReach(0.5f), probeSpread(0.25f), flag(0), passActive(false)
{
    kind = ColliderKind::Tilemap;
}

stde::shared_ptr<Component> TilemapCollider2D::Clone(GameObject& newOwner)
{
    return ObjectPool<TilemapCollider2D>::Create(&newOwner);
}

void TilemapCollider2D::Awake()
{
    Behavior::Awake();
    Tilemap* own = gameObject->GetComponent<Tilemap>();
    tilemap = own != nullptr ? own->observer_from_this<Tilemap>() : stde::observer_ptr<Tilemap>();
}

bool TilemapCollider2D::OverlapPoint(const Vector2&)
{
    return false;
}

bool TilemapCollider2D::Overlaps(Collider2D* other)
{
    if (other->kind == ColliderKind::Circle)
        return CircleOverlap(static_cast<CircleCollider2D*>(other));
    if (other->kind == ColliderKind::Box)
        return BoxOverlap(static_cast<BoxCollider2D*>(other));
    return false;
}

void TilemapCollider2D::DrawGizmo(const Color&)
{
}

Tilemap* TilemapCollider2D::LiveTilemap() const
{
    if (tilemap.expired() || tilemap.get()->destroyed)
        return nullptr;
    return tilemap.get();
}

bool TilemapCollider2D::IsSolid(const Tilemap& map, double x, double y) const
{
    // A coordinate outside the int range (a far-off body, or a map without a cell size) holds no cell.
    if (!FitsInt(x) || !FitsInt(y))
        return false;
    stde::shared_ptr<Tile> tile;
    return map.cells.TryGetValue(Vector2Int(static_cast<int>(x), static_cast<int>(y)), tile) && tile->IsCollidable();
}

bool TilemapCollider2D::SolidAt(Tilemap& map, const Vector2& point) const
{
    const Vector2 at = map.WorldToCell(point);
    return IsSolid(map, std::floor(at.x), std::floor(at.y));
}

bool TilemapCollider2D::StepBackOutOfWall(CircleCollider2D& circle, const Rigidbody2D& body)
{
    Tilemap* map = LiveTilemap();
    if (map == nullptr || Physics::instance == nullptr || !SolidAt(*map, circle.GetCentre()))
        return false;
    const float cellSize = MathUtil::Min(std::fabs(map->GetCellSize().x), std::fabs(map->GetCellSize().y));
    if (!(cellSize > 0.0f))
        return false;
    // The step moved the centre by the velocity from before the drag, which the body keeps after it.
    const float dt = body.unscaledTime ? Time::GetFixedStepInterval() : Physics::instance->stepDt;
    const float kept = 1.0f - body.drag * dt;
    if (kept > 0.0f)
    {
        const Vector2 travel = body.velocity * (dt / kept);
        // A step shorter than half a cell is left to the tests of the cells around the circle.
        if (travel.magnitude() >= cellSize * 0.5f && TakeBackAlong(circle, *map, travel, cellSize))
            return true;
    }
    // Other bodies' push-outs never carry a body into the walls, however short they are.
    return body.pushedBy.sqrMagnitude() > 0.0f && TakeBackAlong(circle, *map, body.pushedBy, cellSize);
}

bool TilemapCollider2D::TakeBackAlong(CircleCollider2D& circle, Tilemap& map, const Vector2& travel,
                                      float cellSize) const
{
    const Vector2 p = circle.GetCentre();
    const float length = travel.magnitude();
    const auto solidAt = [this, &map](const Vector2& point) { return SolidAt(map, point); };
    // Back along the travel in quarter cells to the first point outside the walls, then halving the
    // way to the point where the centre went in.
    const int samples = static_cast<int>(std::ceil(length / (cellSize * 0.25f)));
    for (int k = 1; k <= samples; ++k)
    {
        float outside = static_cast<float>(k) / static_cast<float>(samples);
        if (solidAt(p - travel * outside))
            continue;
        float inside = static_cast<float>(k - 1) / static_cast<float>(samples);
        for (int halving = 0; halving < 12; ++halving)
        {
            const float middle = (outside + inside) * 0.5f;
            (solidAt(p - travel * middle) ? inside : outside) = middle;
        }
        // Just touching the wall there, a few units deep, so the circle test stops and reports it.
        const float touch = circle.radius - MathUtil::Min(4.0f, circle.radius * 0.5f);
        circle.SetCentre(p - travel * MathUtil::Min(1.0f, outside + touch / length));
        return true;
    }
    return false;
}

bool TilemapCollider2D::BoxOverlap(BoxCollider2D* box)
{
    Tilemap* map = LiveTilemap();
    if (map == nullptr)
        return false;
    flag = 0;
    const Vector2 c = map->WorldToCell(box->GetCentre());
    const float above = std::floor(c.y + probeSpread);
    const float below = std::floor(c.y - probeSpread);
    const float rightOf = std::floor(c.x + probeSpread);
    const float leftOf = std::floor(c.x - probeSpread);
    const float right = std::floor(c.x + probeReach);
    const float left = std::floor(c.x - probeReach);
    const float up = std::floor(c.y + probeReach);
    const float down = std::floor(c.y - probeReach);
    if (IsSolid(*map, right, above) || IsSolid(*map, right, below))
        flag |= Right;
    if (IsSolid(*map, left, above) || IsSolid(*map, left, below))
        flag |= Left;
    if (IsSolid(*map, rightOf, up) || IsSolid(*map, leftOf, up))
        flag |= Up;
    if (IsSolid(*map, rightOf, down) || IsSolid(*map, leftOf, down))
        flag |= Down;
    return flag != 0;
}

bool TilemapCollider2D::CircleOverlap(CircleCollider2D* circle)
{
    Tilemap* map = LiveTilemap();
    if (map == nullptr)
        return false;
    flag = 0;
    const Vector2 p = circle->GetCentre();
    const Vector2 cell = map->WorldToCell(p);
    const double cx = std::floor(cell.x);
    const double cy = std::floor(cell.y);
    const float r = circle->radius;
    static const int directions[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    for (const auto& d : directions)
    {
        const double qx = cx + d[0];
        const double qy = cy + d[1];
        if (!IsSolid(*map, qx, qy))
            continue;
        const Vector2 q(static_cast<float>(qx), static_cast<float>(qy));
        const Vector2 s = CellSeparation(p, q, *map);
        if (s.x * s.x + s.y * s.y >= r * r)
            continue;
        if (passActive)
            overlapCells.Add(q);
        if (d[0] == 1)
            flag |= Right;
        if (d[0] == -1)
            flag |= Left;
        if (d[1] == 1)
            flag |= Up;
        if (d[1] == -1)
            flag |= Down;
    }
    return flag != 0;
}

void TilemapCollider2D::CheckCollisions(CollisionsFound& found)
{
    passActive = false;

    // The contacts go on while the other collider exists, is solid, enabled and undestroyed and still
    // overlaps; otherwise they end with exits on both sides.
    RefreshContacts(found, true);

    std::vector<uint32_t>& objects = Physics::instance->gridEntries;
    EntityGrid& grid = Physics::GetGrid();
    grid.GetEntries(objects);
    passActive = true;
    for (uint32_t entry : objects)
    {
        GameObject* g = grid.ObjectOf(entry);
        if (passesThrough != nullptr && passesThrough(*this, *g))
            continue;
        Collider2D* m = g->collider2D;
        if (m == nullptr || !m->IsEnabled())
            continue;
        Rigidbody2D* body = g->rigidbody2D;
        BoxCollider2D* box = m->kind == ColliderKind::Box ? static_cast<BoxCollider2D*>(m) : nullptr;
        CircleCollider2D* circle = m->kind == ColliderKind::Circle ? static_cast<CircleCollider2D*>(m) : nullptr;
        bool hit;
        bool steppedBack = false;
        if (box != nullptr)
            hit = BoxOverlap(box);
        else if (circle != nullptr)
        {
            overlapCells.Clear();
            steppedBack = body != nullptr && body->bodyType == RigidbodyType2D::Dynamic && !m->isTrigger &&
                          !isTrigger && StepBackOutOfWall(*circle, *body);
            hit = CircleOverlap(circle);
        }
        else
            continue;
        // A grid object without a body has nothing to stop.
        if (!hit || body == nullptr || body->bodyType == RigidbodyType2D::Static)
            continue;
        if (m->isTrigger && isTrigger)
            continue;
        if (m->isTrigger || isTrigger)
        {
            const stde::observer_ptr<Collider2D> contact = m->observer_from_this<Collider2D>();
            if (!contacts.Contains(contact))
            {
                found.AddTriggerEnter(*gameObject, *g);
                contacts.Add(contact);
            }
            continue;
        }
        Tilemap* map = tilemap.get();
        if (box != nullptr)
        {
            // The box is centred in its cell across each blocked axis.
            if ((flag & (Left | Right)) != 0)
            {
                body->velocity.x = 0.0f;
                Vector2 v = map->WorldToCell(m->GetCentre());
                v.x = std::floor(v.x) + 0.5f;
                m->SetCentre(map->CellToWorld(v));
                AddColliderEnterTo(found, *g, *gameObject);
            }
            if ((flag & (Up | Down)) != 0)
            {
                body->velocity.y = 0.0f;
                Vector2 v = map->WorldToCell(m->GetCentre());
                v.y = std::floor(v.y) + 0.5f;
                m->SetCentre(map->CellToWorld(v));
                AddColliderEnterTo(found, *g, *gameObject);
            }
            continue;
        }
        if ((flag & (Left | Right)) != 0)
            body->velocity.x = 0.0f;
        else if ((flag & (Up | Down)) != 0)
            body->velocity.y = 0.0f;
        const float r = circle->radius;
        for (uint64_t i = overlapCells.Count(); i-- > 0;)
        {
            const Vector2 p = m->GetCentre();
            const Vector2 s = CellSeparation(p, overlapCells[i], *map);
            const float length = MathUtil::Max(1.0f, s.magnitude());
            Vector2 push = s / length * r - s;
            // A push longer than 10 units is taken for a body deep inside the wall and left alone,
            // unless other bodies' push-outs in this step account for the rest of the depth; a body
            // just taken back out of the wall is pushed clear however deep it touches.
            const float allowed = 10.0f + body->pushedBy.magnitude();
            if (push.x * push.x + push.y * push.y > allowed * allowed && !steppedBack)
                continue;
            push = Vector2(Widen(push.x), Widen(push.y));
            m->SetCentre(p + push);
            AddColliderEnterTo(found, *g, *gameObject);
        }
        overlapCells.Clear();
    }
    passActive = false;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "TilemapCollider2D", [](GameObject& owner) -> Component* { return owner.AddComponent<TilemapCollider2D>(); });
}
} // namespace Tilemaps
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::Tilemaps::TilemapCollider2D;
    rttr::registration::class_<TilemapCollider2D>("TilemapCollider2D").property("flag", &TilemapCollider2D::flag);
}
