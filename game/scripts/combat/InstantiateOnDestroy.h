#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
}

// Leaves prefab behind where its game object is destroyed: under the object named customParent, or
// under the level's "InstantiatedPrefabs" root when no name is given.
class InstantiateOnDestroy : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit InstantiateOnDestroy(OrvelEngine::GameObject* owner);
    ~InstantiateOnDestroy() override = default;

    // A copy with both registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Nothing without a prefab, and nothing (after a warning) when customParent names no object.
    void OnDestroy() override;

    stde::shared_ptr<OrvelEngine::Prefab> prefab; // what is left behind; may be empty
    String customParent;                          // name of the parent object; empty: "InstantiatedPrefabs"
};
