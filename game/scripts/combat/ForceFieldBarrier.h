#pragma once
#include "core/List.h"
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Transform;
}
class ApollyonPillar;

// A force field held up by the pillars under its child "Pillars": once none of them is corrupted
// any more, its child "ForceField" is switched off for good.
class ForceFieldBarrier : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ForceFieldBarrier(OrvelEngine::GameObject* owner);
    ~ForceFieldBarrier() override = default;

    // A copy, not started; it has no settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Takes the pillars under "Pillars", in child order, and the "ForceField" child.
    void Start() override;
    void Update() override;

    // The ApollyonPillar of each child of "Pillars"; a pillar that is gone counts as pure.
    System::Collections::Generic::List<stde::observer_ptr<ApollyonPillar>> Pillars;
    OrvelEngine::Transform* Field = nullptr;                     // the child "ForceField"; null when missing
};
