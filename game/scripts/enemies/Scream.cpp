/*
 * Widens a trigger circle and buffs each ordinary enemy it reaches once. Awake prepares the
 * circle, Update enlarges it, and OnTriggerEnter sorts out what was touched before it starts the
 * buff and the growth. The Buffed flag lives on the enemy and not on the ring, so a second ring
 * passes over an enemy that is already marked.
 */
#include "game/scripts/enemies/Scream.h"

#include <rttr/registration>
#include <rttr/type>

#include "core/ObjectPool.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/TransformResizeGrow.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/enemies/BuffModifier.h"
#include "game/scripts/enemies/Songstress.h"
#include "game/scripts/flow/GameManager.h"

namespace
{
// Whether the object carries a component of the registered class typeName (or of a class derived
// from it); false while no such class is registered.
bool Carries(OrvelEngine::GameObject& object, const char* typeName)
{
    const rttr::type wanted = rttr::type::get_by_name(typeName);
    if (!wanted.is_valid())
        return false;
    // The type is taken from the dereferenced component, so it is the object's actual class and
    // not the Component base.
    for (OrvelEngine::Component* component : object.GetComponents())
        if (rttr::type::get(*component).is_derived_from(wanted))
            return true;
    return false;
}
} // namespace

Scream::Scream(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Scream::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Scream::Awake()
{
    Script::Awake();
    // A missing collider and one of another shape both give null here; ring then stays empty and
    // Update does nothing.
    auto* circle = dynamic_cast<OrvelEngine::CircleCollider2D*>(gameObject->collider2D);
    if (circle == nullptr)
        return;
    ring = circle->observer_from_this<OrvelEngine::CircleCollider2D>();
    circle->SetIsTrigger(true);
    circle->SetRadius(1.0f);
}

void Scream::Update()
{
    if (GameManager::IsPaused() || ring.expired())
        return;
    // Speed is added per frame, not per second: with a Speed of 5 the radius goes from 1 to 6 to
    // 11 in two unpaused frames.
    ring->SetRadius(ring->GetRadius() + Speed);
}

void Scream::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    // The Dreadnaught is told apart by its registered name, so the ring needs no part of the boss.
    if (other.GetComponent<Songstress>() != nullptr || Carries(other, "DreadnaughtMKII"))
        return;
    // The boss tag wins, even on an object that is also tagged as an enemy.
    if (other.HasTag("boss") || !other.HasTag("enemy"))
        return;
    AI_Base* enemy = other.GetComponent<AI_Base>();
    if (enemy == nullptr || enemy->status.flags[Status::Buffed])
        return;
    // The mark is set even when the enemy has neither of the two parts below, each of which is
    // optional.
    enemy->status.flags[Status::Buffed] = true;
    if (BuffModifier* buff = other.GetComponent<BuffModifier>())
        buff->Apply();
    if (TransformResizeGrow* grow = other.GetComponent<TransformResizeGrow>())
        grow->Activate(BuffSize);
}

RTTR_REGISTRATION
{
    RegisterGameScript<Scream>("Scream", GameScriptPools::Scream)
        .property("Speed", &Scream::Speed)
        .property("BuffSize", &Scream::BuffSize);
}
