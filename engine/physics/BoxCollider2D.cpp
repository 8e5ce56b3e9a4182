/*
 * Tests a box, which its transform may rotate or scale, against points, circles and other boxes.
 * The box is described by a centre and four half-vectors reaching the middle of each side, and the
 * corners are sums of these. The overlap methods fetch shapes through GetShape and hand them to
 * static tests that work on those values alone, while OverlapPoint computes the half-vectors
 * afresh.
 */
#include "engine/physics/BoxCollider2D.h"

#include <rttr/registration>

#include "core/LineSegment.h"
#include "core/ObjectPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

OBJECT_POOL(OrvelEngine::BoxCollider2D, 512);

namespace OrvelEngine
{
namespace
{
Matrix3x3 WorldMatrixOf(Component& component)
{
    Transform* t = component.transform();
    return t != nullptr ? t->GetLocalToWorldMatrix() : Matrix3x3();
}

// Outside when the point lies beyond the side that v points to; a zero v rules nothing out.
bool WithinSide(const Vector2& p, const Vector2& centre, const Vector2& v)
{
    // The border counts as inside. For centre (0, 0) and v (2, 0), the point (3, 1) gives (1, 1)
    // dot (2, 0) = 2 and is out, while (2, 5) gives 0 and passes this side.
    return (p - (centre + v)).Dot(v) <= 0.0f;
}
} // namespace

BoxCollider2D::BoxCollider2D(GameObject* owner) : Collider2D(owner), width(0.0f), height(0.0f)
{
    kind = ColliderKind::Box;
}

stde::shared_ptr<Component> BoxCollider2D::Clone(GameObject& newOwner)
{
    stde::shared_ptr<BoxCollider2D> copy = ObjectPool<BoxCollider2D>::Create(&newOwner);
    // The pool can yield no object, and the caller then gets an empty pointer.
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyColliderTo(*copy);
    copy->width = width;
    copy->height = height;
    return copy;
}

BoxCollider2D::HalfVectors BoxCollider2D::GetHalfVectors(const float& w, const float& h)
{
    const Matrix3x3 m = WorldMatrixOf(*this);
    HalfVectors result;
    // These are offsets to add to the centre, not positions.
    result.up = m.MultiplyVector(Vector2(0.0f, h / 2.0f));
    result.down = m.MultiplyVector(Vector2(0.0f, -h / 2.0f));
    result.left = m.MultiplyVector(Vector2(-w / 2.0f, 0.0f));
    result.right = m.MultiplyVector(Vector2(w / 2.0f, 0.0f));
    return result;
}

BoxCollider2D::Corners BoxCollider2D::CornersOf(const Vector2& c, const HalfVectors& v)
{
    Corners result;
    // For example, centre (5, 5), up (0, 1) and left (-2, 0) give the top left corner (3, 6).
    result.topLeft = c + v.up + v.left;
    result.topRight = c + v.up + v.right;
    result.bottomLeft = c + v.down + v.left;
    result.bottomRight = c + v.down + v.right;
    return result;
}

BoxCollider2D::Corners BoxCollider2D::GetCorners()
{
    return CornersOf(GetCentre(), GetHalfVectors(width, height));
}

// The size is passed in, so a caller can test a box larger or smaller than the stored one around
// the same centre.
bool BoxCollider2D::ContainsPoint(const Vector2& p, const float& w, const float& h)
{
    const Vector2 c = GetCentre();
    const HalfVectors v = GetHalfVectors(w, h);
    return WithinSide(p, c, v.up) && WithinSide(p, c, v.down) && WithinSide(p, c, v.left) &&
           WithinSide(p, c, v.right);
}

bool BoxCollider2D::ShapeContainsPoint(const ColliderShape& box, const Vector2& p)
{
    const Vector2& c = box.centre;
    const HalfVectors& v = box.half;
    return WithinSide(p, c, v.up) && WithinSide(p, c, v.down) && WithinSide(p, c, v.left) &&
           WithinSide(p, c, v.right);
}

bool BoxCollider2D::OverlapPoint(const Vector2& point)
{
    return ContainsPoint(point, width, height);
}

bool BoxCollider2D::Overlaps(Collider2D* other)
{
    // other is dereferenced unchecked, so it must not be null.
    return ShapesOverlap(GetShape(), other->GetShape());
}

bool BoxCollider2D::OverlapsCircle(CircleCollider2D* circle)
{
    return ShapeOverlapsCircle(GetShape(), circle->GetShape());
}

bool BoxCollider2D::OverlapsBox(BoxCollider2D* other)
{
    return ShapeOverlapsBox(GetShape(), other->GetShape());
}

bool BoxCollider2D::ShapeOverlapsCircle(const ColliderShape& box, const ColliderShape& circle)
{
    const Vector2& q = circle.centre;
    const float r = circle.radius;
    const Vector2& c = box.centre;
    const HalfVectors& v = box.half;
    // A centre strictly inside all four sides is an overlap even when the circle is too small to
    // reach an edge. The comparison is strict, so a centre on the border is left to the edge tests
    // below.
    if ((q - (c + v.up)).Dot(v.up) < 0.0f && (q - (c + v.down)).Dot(v.down) < 0.0f &&
        (q - (c + v.left)).Dot(v.left) < 0.0f && (q - (c + v.right)).Dot(v.right) < 0.0f)
        return true;
    const Corners& k = box.corners;
    return Physics::CircleTouchesSegment(q, r, k.topLeft, k.topRight) ||
           Physics::CircleTouchesSegment(q, r, k.topLeft, k.bottomLeft) ||
           Physics::CircleTouchesSegment(q, r, k.bottomRight, k.bottomLeft) ||
           Physics::CircleTouchesSegment(q, r, k.bottomRight, k.topRight);
}

bool BoxCollider2D::ShapeOverlapsBox(const ColliderShape& a, const ColliderShape& b)
{
    const Vector2& cB = b.centre;
    const HalfVectors& hB = b.half;
    // These points catch a box b lying wholly inside a, where no edges cross.
    const Vector2 points[] = {cB, cB + hB.up, cB + hB.down, cB + hB.left, cB + hB.right};
    for (const Vector2& p : points)
        if (ShapeContainsPoint(a, p))
            return true;
    const Corners& kb = b.corners;
    const Corners& ka = a.corners;
    const LineSegment edgesB[] = {LineSegment(kb.topLeft, kb.topRight), LineSegment(kb.bottomLeft, kb.bottomRight),
                                  LineSegment(kb.topLeft, kb.bottomLeft), LineSegment(kb.topRight, kb.bottomRight)};
    const LineSegment edgesA[] = {LineSegment(ka.topLeft, ka.topRight), LineSegment(ka.bottomLeft, ka.bottomRight),
                                  LineSegment(ka.topLeft, ka.bottomLeft), LineSegment(ka.topRight, ka.bottomRight)};
    // Corner overlaps can miss all five points. With half sizes of 1 and centres (0, 0) and (1.5,
    // 1.5), none of them lies in a, yet b's bottom edge crosses a's right edge at (1, 0.5).
    for (const LineSegment& eb : edgesB)
        for (const LineSegment& ea : edgesA)
            if (Physics::SegmentsIntersect(eb.start, eb.end, ea.start, ea.end))
                return true;
    return false;
}

void BoxCollider2D::DrawGizmo(const Color& colour)
{
    // The size goes in unscaled because the matrix does the scaling. It comes from the matrix
    // stack, not from the transform that GetHalfVectors reads, so the outline matches only while
    // this object's matrix is current.
    Draw::Rect(width, height, colour, MatrixStack::GetCurrent() * Matrix3x3::CreateTranslation(offset));
}

void BoxCollider2D::CheckCollisions(CollisionsFound& found)
{
    TriggerPass(found);
}

float BoxCollider2D::GetWidth() const
{
    return width;
}

void BoxCollider2D::SetWidth(const float& value)
{
    // A negative width is stored as it is. It swaps the left and right half-vectors, which leaves
    // the point test unchanged but mirrors the corner names.
    width = value;
}

float BoxCollider2D::GetHeight() const
{
    return height;
}

void BoxCollider2D::SetHeight(const float& value)
{
    height = value;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "BoxCollider2D", [](GameObject& owner) -> Component* { return owner.AddComponent<BoxCollider2D>(); });
}
} // namespace OrvelEngine

// Reflection binds the fields themselves, so writes made through it bypass SetWidth and SetHeight.
RTTR_REGISTRATION
{
    using OrvelEngine::BoxCollider2D;
    rttr::registration::class_<BoxCollider2D>("BoxCollider2D")
        .property("height", &BoxCollider2D::height)
        .property("width", &BoxCollider2D::width);
}
