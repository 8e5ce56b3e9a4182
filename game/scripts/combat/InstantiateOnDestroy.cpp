/*
 * Spawns a prefab at the object's position while the object is being destroyed. The parent is
 * chosen at that moment: the shared root by default, or the object found by name. A name that
 * finds nothing cancels the spawn instead of falling back to the root.
 */
#include "game/scripts/combat/InstantiateOnDestroy.h"

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/GameLookups.h"

InstantiateOnDestroy::InstantiateOnDestroy(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> InstantiateOnDestroy::Clone(OrvelEngine::GameObject& newOwner)
{
    // Both settings reach the copy through their registration at the end of the file.
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void InstantiateOnDestroy::OnDestroy()
{
    if (!prefab)
        return;
    OrvelEngine::Transform* parent = GameLookups::InstantiatedPrefabsRoot();
    if (!customParent.empty())
    {
        // Looked up only now, so the named object need not exist before this one is destroyed.
        OrvelEngine::GameObject* named = OrvelEngine::GameObject::Find(customParent);
        if (named == nullptr)
        {
            OrvelEngine::Debug::LogWarning("InstantiateOnDestroy: no object named " + customParent);
            return;
        }
        parent = named->transform();
    }
    OrvelEngine::Prefab::Instantiate(prefab, parent, transform()->position(), false);
}

RTTR_REGISTRATION
{
    RegisterGameScript<InstantiateOnDestroy>("InstantiateOnDestroy", GameScriptPools::InstantiateOnDestroy)
        .property("prefab", &InstantiateOnDestroy::prefab)
        .property("customParent", &InstantiateOnDestroy::customParent);
}
