#include "engine/physics/Collider2D.h"

#include <cmath>
#include <limits>

#include <rttr/registration>

#include "core/List.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionsFound.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OrvelEngine
{
Collider2D::Collider2D(GameObject* owner) : Behavior(owner), kind(ColliderKind::Other), isTrigger(false)
{
}

void Collider2D::OnDisable()
{
    // The exits run handlers at once, and a handler may disable another collider (or this one
    // again), whose own OnDisable edits both sides' sets. So the walk goes over a copy in the set's
    // order, and each contact is taken out of both sets before its exits fire: a contact that a
    // nested call already ended is no longer in this set and is skipped, so every contact ends once.
    System::Collections::Generic::List<stde::observer_ptr<Collider2D>> snapshot;
    for (const stde::observer_ptr<Collider2D>& contact : contacts)
        snapshot.Add(contact);
    const stde::observer_ptr<Collider2D> self = observer_from_this<Collider2D>();
    const stde::observer_ptr<GameObject> owner =
        gameObject != nullptr ? gameObject->observer_from_this<GameObject>() : stde::observer_ptr<GameObject>();
    for (const stde::observer_ptr<Collider2D>& contact : snapshot)
    {
        if (contact.expired() || !contacts.Contains(contact))
            continue;
        Collider2D* other = contact.get();
        if (other->destroyed)
            continue;
        contacts.Remove(contact);
        other->contacts.Remove(self);
        GameObject* otherObject = other->gameObject;
        const stde::observer_ptr<GameObject> otherOwner = otherObject->observer_from_this<GameObject>();
        if (!owner.expired())
            owner.get()->onTriggerExit().Invoke(*otherObject);
        if (!otherOwner.expired() && !owner.expired())
            otherOwner.get()->onTriggerExit().Invoke(*owner.get());
    }
    contacts.Clear();
}

void Collider2D::OnDrawGizmos()
{
    if (!EditorState::enabled || !EditorHooks::CollisionGizmosShown())
        return;
    DrawGizmo(isTrigger ? Color(0.0f, 0.0f, 1.0f, 1.0f) : Color(0.0f, 1.0f, 0.0f, 1.0f));
}

Vector2 Collider2D::GetCentre()
{
    Transform* t = transform();
    if (t == nullptr)
        return offset;
    // A root's world matrix is its local one; the pair tests ask for centres all the time, so no
    // copy of it is built.
    if (t->parentValue == nullptr)
    {
        t->UpdateLocalMatrix();
        return t->localMatrix.MultiplyPoint(offset);
    }
    return t->GetLocalToWorldMatrix().MultiplyPoint(offset);
}

void Collider2D::SetCentre(const Vector2& point)
{
    if (transform() != nullptr)
        SetCentre(point, GetCentre());
}

void Collider2D::SetCentre(const Vector2& point, const Vector2& current)
{
    Transform* t = transform();
    if (t == nullptr)
        return;
    const Vector2 position = t->position();
    t->SetPosition(point - (current - position));
}

ColliderShape Collider2D::GetShape()
{
    ColliderShape shape;
    shape.kind = kind;
    shape.centre = GetCentre();
    const float unbounded = std::numeric_limits<float>::infinity();
    shape.reach = unbounded;
    shape.cornerReach = unbounded;
    if (kind == ColliderKind::Circle)
    {
        shape.radius = static_cast<CircleCollider2D*>(this)->radius;
        shape.reach = shape.cornerReach = std::fabs(shape.radius);
    }
    else if (kind == ColliderKind::Box)
    {
        BoxCollider2D* box = static_cast<BoxCollider2D*>(this);
        shape.half = box->GetHalfVectors(box->width, box->height);
        shape.corners = BoxCollider2D::CornersOf(shape.centre, shape.half);
        const float up = std::sqrt(shape.half.up.sqrMagnitude());
        const float side = std::sqrt(shape.half.right.sqrMagnitude());
        shape.cornerReach = up + side;
        // The containment test is bounded by the sides at right angles to each half-vector: as far as
        // the corners when the half-vectors stand at right angles, without bound along a side of
        // length 0, and farther than the corners when they are sheared.
        if (up > 0.0f && side > 0.0f && std::fabs(shape.half.up.Dot(shape.half.right)) <= 1e-4f * up * side)
            shape.reach = shape.cornerReach;
    }
    return shape;
}

bool Collider2D::ShapesOverlap(const ColliderShape& a, const ColliderShape& b)
{
    if (a.kind == ColliderKind::Box)
    {
        if (b.kind == ColliderKind::Circle)
            return BoxCollider2D::ShapeOverlapsCircle(a, b);
        if (b.kind == ColliderKind::Box)
            return BoxCollider2D::ShapeOverlapsBox(a, b);
        return false;
    }
    if (a.kind == ColliderKind::Circle)
    {
        if (b.kind == ColliderKind::Circle)
        {
            const float reach = a.radius + b.radius;
            return a.centre.SqrDistance(b.centre) < reach * reach;
        }
        if (b.kind == ColliderKind::Box)
            return BoxCollider2D::ShapeOverlapsCircle(b, a);
    }
    return false;
}

const bool& Collider2D::GetIsTrigger() const
{
    return isTrigger;
}

void Collider2D::SetIsTrigger(const bool& value)
{
    isTrigger = value;
}

void Collider2D::TriggerPass(CollisionsFound& found)
{
    if (!isTrigger)
        return;
    RefreshContacts(found);
    const stde::observer_ptr<Collider2D> self = observer_from_this<Collider2D>();
    GameObject* const owner = gameObject;
    std::vector<GameObject*>& neighbours = Physics::instance->neighbours;
    Physics::GetGrid().QueryNeighbours(owner, neighbours);
    for (GameObject* neighbour : neighbours)
    {
        Collider2D* other = neighbour->collider2D;
        if (other == nullptr || other->isTrigger)
            continue;
        const stde::observer_ptr<Collider2D> otherObserver = other->observer_from_this<Collider2D>();
        if (contacts.Contains(otherObserver) || !Overlaps(other))
            continue;
        found.AddTriggerEnter(*owner, *neighbour);
        contacts.Add(otherObserver);
        other->contacts.Add(self);
    }
}

void Collider2D::RefreshContacts(CollisionsFound& found, bool enabledOnly)
{
    const stde::observer_ptr<Collider2D> self = observer_from_this<Collider2D>();
    for (auto position = contacts.begin(); position != contacts.end();)
    {
        if (position->expired())
        {
            position = contacts.Erase(position);
            continue;
        }
        Collider2D* other = position->get();
        if (!other->isTrigger && (!enabledOnly || other->IsEnabled()) && !other->destroyed && Overlaps(other))
        {
            found.AddTriggerStay(*gameObject, *other->gameObject);
            ++position;
            continue;
        }
        found.AddTriggerExit(*gameObject, *other->gameObject);
        other->contacts.Remove(self);
        position = contacts.Erase(position);
    }
}

void Collider2D::CopyColliderTo(Collider2D& clone) const
{
    CopyStateTo(clone);
    clone.isTrigger = isTrigger;
    clone.sharedMaterial = sharedMaterial;
    clone.offset = offset;
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::Collider2D;
    rttr::registration::class_<Collider2D>("Collider2D")
        .property("isTrigger", &Collider2D::GetIsTrigger, &Collider2D::SetIsTrigger)
        .property("offset", &Collider2D::offset)
        .property("sharedMaterial", &Collider2D::sharedMaterial);
}
