/*
 * Passes trigger contacts on a child object to the DumDum of its parent. It keeps no cooldown of
 * its own: the DumDum's attacked flag drops the surplus calls.
 */
#include "game/scripts/enemies/DumDumAttackRing.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/enemies/DumDum.h"

DumDumAttackRing::DumDumAttackRing(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> DumDumAttackRing::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void DumDumAttackRing::Start()
{
    OrvelEngine::Transform* parent = transform()->parent();
    DumDum* found = parent != nullptr ? parent->gameObject->GetComponent<DumDum>() : nullptr;
    owner = found != nullptr ? found->observer_from_this<DumDum>() : stde::observer_ptr<DumDum>();
}

void DumDumAttackRing::OnTriggerStay(OrvelEngine::GameObject& other)
{
    // Stay events go on for as long as the contact lasts, so a player who remains in the ring is
    // hit again once the cooldown ends, without having to leave and re-enter.
    if (!owner.expired())
        owner->OnColliderEnter(other);
}

RTTR_REGISTRATION
{
    RegisterGameScript<DumDumAttackRing>("DumDumAttackRing", GameScriptPools::DumDumAttackRing);
}
