#pragma once
#include "engine/physics/Collider2D.h"

namespace OrvelEngine
{
class CircleCollider2D;

// An oriented rectangle, width by height in local units around the collider's centre; rotation and
// scale of the transform apply. A new box has no extent, and a box with no extent contains every
// point (a zero half-vector rules nothing out). Boxes come from a pool of 512.
class BoxCollider2D : public Collider2D
{
    RTTR_ENABLE(Collider2D)

public:
    explicit BoxCollider2D(GameObject* owner);
    ~BoxCollider2D() override = default;

    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    bool OverlapPoint(const Vector2& point) override;
    bool Overlaps(Collider2D* other) override;
    void DrawGizmo(const Color& colour) override;
    void CheckCollisions(CollisionsFound& found) override;

    using HalfVectors = BoxHalfVectors;
    using Corners = BoxCorners;
    // The half-vectors of a width by height box under this box's transform.
    HalfVectors GetHalfVectors(const float& w, const float& h);
    Corners GetCorners();

    // Whether p lies inside a w by h box around this collider's centre; the boundary is inside.
    bool ContainsPoint(const Vector2& p, const float& w, const float& h);
    // The centre strictly inside, or the circle touching an edge (distance at most the radius).
    bool OverlapsCircle(CircleCollider2D* circle);
    // B's centre or an edge midpoint inside this box, or an edge of B crossing an edge of this box.
    // Not symmetric: a box wholly inside a larger one, crossing nothing, does not overlap it.
    bool OverlapsBox(BoxCollider2D* other);

    // The same tests on shapes computed beforehand.
    static bool ShapeContainsPoint(const ColliderShape& box, const Vector2& p);
    static bool ShapeOverlapsCircle(const ColliderShape& box, const ColliderShape& circle);
    static bool ShapeOverlapsBox(const ColliderShape& a, const ColliderShape& b);
    // The corners of a box centred at c with half-vectors v.
    static Corners CornersOf(const Vector2& c, const HalfVectors& v);

    float GetWidth() const;
    void SetWidth(const float& value);
    float GetHeight() const;
    void SetHeight(const float& value);

    float width;  // local units; 0 by default
    float height; // local units; 0 by default
};
} // namespace OrvelEngine
