/*
 * Mirrors a boolean record onto the active state of another game object. Awake resolves the target
 * by name and keeps an observer to it; Update then reads the record, applies negate and switches
 * the target when the two differ.
 */
#include "game/menus/RecordsActivator.h"

#include <rttr/registration>

#include "core/Json.h"
#include "core/ObjectPool.h"
#include "engine/runtime/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptRegistration.h"

namespace Game
{
RecordsActivator::RecordsActivator(OrvelEngine::GameObject* owner) : Script(owner), negate(false)
{
}

stde::shared_ptr<OrvelEngine::Component> RecordsActivator::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void RecordsActivator::Awake()
{
    // There is no second search: a target that does not exist yet at this point stays unset.
    if (OrvelEngine::GameObject* found = OrvelEngine::GameObject::Find(target))
        targetObject = found->observer_from_this<OrvelEngine::GameObject>();
}

void RecordsActivator::Update()
{
    OrvelEngine::Records* records = OrvelEngine::Records::instance;
    // The order matters: the member is read only after the records, their data and the key are
    // known to exist.
    bool on = records != nullptr && records->data != nullptr && JsonHasMember(*records->data, recordsKey) &&
              JsonGetMember(*records->data, recordsKey).IsTrue();
    // A missing record counts as not true, so with negate set the target is shown even before the
    // key is first written.
    if (negate)
        on = !on;
    if (targetObject.expired())
        return;
    if (targetObject->activeSelf() != on)
        targetObject->SetActive(on);
}
} // namespace Game

RTTR_REGISTRATION
{
    using Game::RecordsActivator;
    RegisterGameScript<RecordsActivator>("RecordsActivator", 79)
        .property("target", &RecordsActivator::target)
        .property("recordsKey", &RecordsActivator::recordsKey)
        .property("negate", &RecordsActivator::negate);
}
