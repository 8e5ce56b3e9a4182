/*
 * Switches a force field off when its last corrupted pillar is purified or gone. Start collects
 * the pillars and the field from named children, and Update polls them each frame while the field
 * is active. Nothing here switches the field on again, so a pillar corrupted later has no effect.
 */
#include "game/scripts/combat/ForceFieldBarrier.h"

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/enemies/ApollyonPillar.h"

ForceFieldBarrier::ForceFieldBarrier(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> ForceFieldBarrier::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void ForceFieldBarrier::Start()
{
    // Clearing first keeps a repeated Start from listing the pillars twice.
    Pillars.Clear();
    if (OrvelEngine::Transform* holder = transform()->Find("Pillars"))
        for (int i = 0; i < holder->childCount(); ++i)
        {
            // A child without an ApollyonPillar still gets an empty entry, so list positions match
            // child order; Update passes over such entries.
            ApollyonPillar* pillar = holder->GetChild(i)->gameObject->GetComponent<ApollyonPillar>();
            Pillars.Add(pillar != nullptr ? pillar->observer_from_this<ApollyonPillar>()
                                          : stde::observer_ptr<ApollyonPillar>());
        }
    Field = transform()->Find("ForceField");
}

void ForceFieldBarrier::Update()
{
    if (Field == nullptr || !Field->gameObject->activeSelf())
        return;
    // One corrupted pillar is enough to keep the field. With no pillars at all, the loop finds
    // nothing and the field goes off on the first Update.
    for (const stde::observer_ptr<ApollyonPillar>& pillar : Pillars)
        if (!pillar.expired() && pillar->corrupted)
            return;
    Field->gameObject->SetActive(false);
}

RTTR_REGISTRATION
{
    RegisterGameScript<ForceFieldBarrier>("ForceFieldBarrier", GameScriptPools::ForceFieldBarrier);
}
