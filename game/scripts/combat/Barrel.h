#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
}

// A breakable barrel: any bullet (the enemies' included), the player's braid bash or a boss breaks it
// at the first touch. It leaves its drop (a coin takes the barrel's value range) and its explosion
// under "Destructibles", and reopens the navigation grid under its circle so agents route through
// the freed space.
class Barrel : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Barrel(OrvelEngine::GameObject* owner);
    ~Barrel() override = default;

    // A copy with the registered settings, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Solid and trigger contacts follow one rule.
    void OnColliderEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    stde::shared_ptr<OrvelEngine::Prefab> DropObject;    // left where the barrel stood; may be empty (registered)
    stde::shared_ptr<OrvelEngine::Prefab> ExplodePrefab; // the explosion; may be empty (registered)
    int CoinMaxValue = 0;                                // value range given to a dropped coin (registered)
    int CoinMinValue = 0;

private:
    void Touch(OrvelEngine::GameObject& other);
    void Break();
    // Clears the blocked flag of the navigation nodes under the barrel's circle and has every active
    // agent search its next path anew.
    void OpenNavigation();
};
