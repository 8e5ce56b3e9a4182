#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace Game
{
// Keeps a game object shown while a boolean record is true (or, with negate, while it is not), such
// as a weapon that appears once unlocked. Only the JSON literal true counts as true.
class RecordsActivator : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit RecordsActivator(OrvelEngine::GameObject* owner);
    ~RecordsActivator() override = default;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Finds the target, once.
    void Awake() override;
    // Brings the target's active state in line with the record; an unchanged state is left alone,
    // so the target's enable hooks do not run again every frame.
    void Update() override;

    String target;     // name or path of the game object to show or hide (registered)
    String recordsKey; // key of the boolean record (registered)
    bool negate;       // show the target when the record is not true (registered)
    stde::observer_ptr<OrvelEngine::GameObject> targetObject; // found on awake; empty or expired: nothing to do
};
} // namespace Game
