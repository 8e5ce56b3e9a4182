#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

class DumDum;

// The reach of a DumDum: a trigger child that passes every physics step of a contact to the DumDum on
// its parent as that DumDum's hit.
class DumDumAttackRing : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit DumDumAttackRing(OrvelEngine::GameObject* owner);
    ~DumDumAttackRing() override = default;

    // A copy not started; it registers nothing to copy.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Finds the DumDum on the parent's object.
    void Start() override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    stde::observer_ptr<DumDum> owner; // the parent's DumDum; empty without one, and contacts are ignored
};
