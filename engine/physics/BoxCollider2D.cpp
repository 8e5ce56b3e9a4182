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
    return (p - (centre + v)).Dot(v) <= 0.0f;
}
} // namespace

BoxCollider2D::BoxCollider2D(GameObject* owner) : Collider2D(owner), width(0.0f), height(0.0f)
{
}

stde::shared_ptr<Component> BoxCollider2D::Clone(GameObject& newOwner)
{
    stde::shared_ptr<BoxCollider2D> copy = ObjectPool<BoxCollider2D>::Create(&newOwner);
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
    result.up = m.MultiplyVector(Vector2(0.0f, h / 2.0f));
    result.down = m.MultiplyVector(Vector2(0.0f, -h / 2.0f));
    result.left = m.MultiplyVector(Vector2(-w / 2.0f, 0.0f));
    result.right = m.MultiplyVector(Vector2(w / 2.0f, 0.0f));
    return result;
}

BoxCollider2D::Corners BoxCollider2D::GetCorners()
{
    const Vector2 c = GetCentre();
    const HalfVectors v = GetHalfVectors(width, height);
    Corners result;
    result.topLeft = c + v.up + v.left;
    result.topRight = c + v.up + v.right;
    result.bottomLeft = c + v.down + v.left;
    result.bottomRight = c + v.down + v.right;
    return result;
}

bool BoxCollider2D::ContainsPoint(const Vector2& p, const float& w, const float& h)
{
    const Vector2 c = GetCentre();
    const HalfVectors v = GetHalfVectors(w, h);
    return WithinSide(p, c, v.up) && WithinSide(p, c, v.down) && WithinSide(p, c, v.left) &&
           WithinSide(p, c, v.right);
}

bool BoxCollider2D::OverlapPoint(const Vector2& point)
{
    return ContainsPoint(point, width, height);
}

bool BoxCollider2D::Overlaps(Collider2D* other)
{
    if (auto* circle = dynamic_cast<CircleCollider2D*>(other))
        return OverlapsCircle(circle);
    if (auto* box = dynamic_cast<BoxCollider2D*>(other))
        return OverlapsBox(box);
    return false;
}

bool BoxCollider2D::OverlapsCircle(CircleCollider2D* circle)
{
    const Vector2 q = circle->GetCentre();
    const float r = circle->radius;
    const Vector2 c = GetCentre();
    const HalfVectors v = GetHalfVectors(width, height);
    const Vector2 sides[] = {v.up, v.down, v.left, v.right};
    bool inside = true;
    for (const Vector2& side : sides)
        inside = inside && (q - (c + side)).Dot(side) < 0.0f;
    if (inside)
        return true;
    const Corners k = GetCorners();
    return Physics::CircleTouchesSegment(q, r, k.topLeft, k.topRight) ||
           Physics::CircleTouchesSegment(q, r, k.topLeft, k.bottomLeft) ||
           Physics::CircleTouchesSegment(q, r, k.bottomRight, k.bottomLeft) ||
           Physics::CircleTouchesSegment(q, r, k.bottomRight, k.topRight);
}

bool BoxCollider2D::OverlapsBox(BoxCollider2D* other)
{
    const Vector2 cB = other->GetCentre();
    const HalfVectors hB = other->GetHalfVectors(other->width, other->height);
    const Vector2 points[] = {cB, cB + hB.up, cB + hB.down, cB + hB.left, cB + hB.right};
    for (const Vector2& p : points)
        if (ContainsPoint(p, width, height))
            return true;
    const Corners b = other->GetCorners();
    const Corners a = GetCorners();
    const LineSegment edgesB[] = {LineSegment(b.topLeft, b.topRight), LineSegment(b.bottomLeft, b.bottomRight),
                                  LineSegment(b.topLeft, b.bottomLeft), LineSegment(b.topRight, b.bottomRight)};
    const LineSegment edgesA[] = {LineSegment(a.topLeft, a.topRight), LineSegment(a.bottomLeft, a.bottomRight),
                                  LineSegment(a.topLeft, a.bottomLeft), LineSegment(a.topRight, a.bottomRight)};
    for (const LineSegment& eb : edgesB)
        for (const LineSegment& ea : edgesA)
            if (Physics::SegmentsIntersect(eb.start, eb.end, ea.start, ea.end))
                return true;
    return false;
}

void BoxCollider2D::DrawGizmo(const Color& colour)
{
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

RTTR_REGISTRATION
{
    using OrvelEngine::BoxCollider2D;
    rttr::registration::class_<BoxCollider2D>("BoxCollider2D")
        .property("height", &BoxCollider2D::height)
        .property("width", &BoxCollider2D::width);
}
