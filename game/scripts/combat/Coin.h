#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"
#include "game/scripts/combat/CoinType.h"

namespace OrvelEngine
{
class Prefab;
}

// A coin left by an enemy or a barrel: it draws its value at Start, drifts to the player once the
// player comes within 250 units, and is collected on touch or within the player's circle radius,
// adding its value to the player's CoinBag.
class Coin : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // Distance from the player within which a coin starts to home.
    static constexpr float AttractDistance = 250.0f;

    explicit Coin(OrvelEngine::GameObject* owner);
    ~Coin() override = default;

    // The collider becomes a trigger and the value is drawn from MinValue and MaxValue.
    void Start() override;
    void Update() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;
    void OnTriggerStay(OrvelEngine::GameObject& other) override;

    // A copy with the registered settings and the value.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    // The effect at the player, the value into the player's bag, the coin destroyed; once only.
    void Collect();

    stde::shared_ptr<OrvelEngine::Prefab> KachingPrefab; // effect created on collection; may be empty
    bool Attracted = false;                              // the coin homes on the player, for good
    int Value = 0;                                       // what the coin is worth, drawn at Start
    int MinValue = 0;                                    // lower end of the value draw
    int MaxValue = 0;                                    // range of the draw: MinValue + (random mod MaxValue); 0 gives MinValue - 1
    ::CoinType CoinType = ::CoinType::COIN;              // the currency the value counts in
};
