#include "engine/physics/Collider2D.h"

#include <rttr/registration>

#include "core/List.h"
#include "engine/physics/CollisionsFound.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/EditorState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace OrvelEngine
{
Collider2D::Collider2D(GameObject* owner) : Behavior(owner), isTrigger(false)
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

bool (*Collider2D::collisionGizmosShown)() = nullptr;

void Collider2D::OnDrawGizmos()
{
    if (!EditorState::enabled || collisionGizmosShown == nullptr || !collisionGizmosShown())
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
    Transform* t = transform();
    if (t == nullptr)
        return;
    const Vector2 position = t->position();
    t->SetPosition(point - (GetCentre() - position));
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
