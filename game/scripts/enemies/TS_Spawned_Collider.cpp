#include "game/scripts/enemies/TS_Spawned_Collider.h"

#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/combat/Barrel.h"

OBJECT_POOL(TS_Spawned_Collider, GameScriptPools::TS_Spawned_Collider);

TS_Spawned_Collider::TS_Spawned_Collider(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void TS_Spawned_Collider::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    if (Barrel* barrel = other.GetComponent<Barrel>())
        barrel->OnColliderEnter(*gameObject);
}

stde::shared_ptr<OrvelEngine::Component> TS_Spawned_Collider::Clone(OrvelEngine::GameObject& newOwner)
{
    stde::shared_ptr<TS_Spawned_Collider> copy = ObjectPool<TS_Spawned_Collider>::Create(&newOwner);
    if (copy)
        CopyStateTo(*copy);
    return copy;
}

namespace
{
const bool creatorInstalled = GameScriptFactory::SetCreator(
    "TS_Spawned_Collider",
    [](OrvelEngine::GameObject& owner) -> OrvelEngine::Component* { return owner.AddComponent<TS_Spawned_Collider>(); });
}
