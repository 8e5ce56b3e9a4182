#pragma once
#include "engine/physics/Collider2D.h"

namespace OrvelEngine
{
// A circle around the collider's centre. The overlap and swept tests use the radius unscaled; the
// point test goes through the transform, so under a non-uniform scale it tests an ellipse. Circles
// come from a pool of 1024.
class CircleCollider2D : public Collider2D
{
    RTTR_ENABLE(Collider2D)

public:
    explicit CircleCollider2D(GameObject* owner);
    ~CircleCollider2D() override = default;

    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    bool OverlapPoint(const Vector2& point) override;
    bool Overlaps(Collider2D* other) override;
    void DrawGizmo(const Color& colour) override;
    void CheckCollisions(CollisionsFound& found) override;

    // The centres closer than the sum of the radii (touching is not overlapping).
    bool OverlapsCircle(CircleCollider2D* other);

    float GetRadius() const;
    void SetRadius(const float& value);

    float radius; // local units; 0 by default
};
} // namespace OrvelEngine
