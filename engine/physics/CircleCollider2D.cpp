/*
 * Gives a collider its circular shape and makes the type creatable by name. Both overlap tests
 * turn the two colliders into shapes and leave the decision to ShapesOverlap, while the point test
 * works in the circle's local space. A clone gets the base state first and the radius after it.
 */
#include "engine/physics/CircleCollider2D.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

OBJECT_POOL(OrvelEngine::CircleCollider2D, 1024);

namespace OrvelEngine
{
CircleCollider2D::CircleCollider2D(GameObject* owner) : Collider2D(owner), radius(0.0f)
{
    kind = ColliderKind::Circle;
}

stde::shared_ptr<Component> CircleCollider2D::Clone(GameObject& newOwner)
{
    stde::shared_ptr<CircleCollider2D> copy = ObjectPool<CircleCollider2D>::Create(&newOwner);
    // When the pool hands out no object, the caller receives an empty pointer.
    if (!copy)
        return stde::shared_ptr<Component>();
    CopyColliderTo(*copy);
    copy->radius = radius;
    return copy;
}

bool CircleCollider2D::OverlapPoint(const Vector2& point)
{
    Transform* t = transform();
    const Matrix3x3 world = t != nullptr ? t->GetLocalToWorldMatrix() : Matrix3x3();
    const Matrix3x3 m = world * Matrix3x3::CreateTranslation(offset);
    // The offset from the centre goes back into local space and is compared with the raw radius.
    // With radius 2 and a uniform scale of 3, a point 5 units away is about 1.67 locally, so it is
    // inside; a point exactly on the edge is not.
    const Vector2 local = m.Inverse().MultiplyVector(point - m.GetTranslation());
    return local.sqrMagnitude() < radius * radius;
}

bool CircleCollider2D::Overlaps(Collider2D* other)
{
    return ShapesOverlap(GetShape(), other->GetShape());
}

bool CircleCollider2D::OverlapsCircle(CircleCollider2D* other)
{
    return ShapesOverlap(GetShape(), other->GetShape());
}

void CircleCollider2D::DrawGizmo(const Color& colour)
{
    Draw::Circle(radius, colour, MatrixStack::GetCurrent() * Matrix3x3::CreateTranslation(offset), 100);
}

void CircleCollider2D::CheckCollisions(CollisionsFound& found)
{
    TriggerPass(found);
}

float CircleCollider2D::GetRadius() const
{
    return radius;
}

void CircleCollider2D::SetRadius(const float& value)
{
    radius = value;
}

namespace
{
// Initialising this constant is what installs the creator.
const bool creatorInstalled = ComponentFactory::SetCreator(
    "CircleCollider2D", [](GameObject& owner) -> Component* { return owner.AddComponent<CircleCollider2D>(); });
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::CircleCollider2D;
    rttr::registration::class_<CircleCollider2D>("CircleCollider2D").property("radius", &CircleCollider2D::radius);
}
