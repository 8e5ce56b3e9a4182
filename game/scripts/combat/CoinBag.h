#pragma once
#include "engine/scene/Script.h"
#include "game/scripts/combat/CoinType.h"

// The player's purse: one count per currency, kept in step with the records. At Start the COIN count
// restarts at 0 (every level that has a player begins with none); the other currencies carry over
// between levels and runs.
class CoinBag : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit CoinBag(OrvelEngine::GameObject* owner);
    ~CoinBag() override = default;

    // "coin0" = 0, then the four counts from the records (0 for an absent or non-numeric key).
    void Start() override;

    // Adds amount to the type's count and writes the new count to its record; a type outside the
    // four currencies changes nothing.
    void AddCoins(int amount, CoinType type);

    // A copy with the four counts.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    static constexpr int CurrencyCount = 4;

    int Coins_[CurrencyCount] = {0, 0, 0, 0}; // count per CoinType value; replaced from the records at Start
};
