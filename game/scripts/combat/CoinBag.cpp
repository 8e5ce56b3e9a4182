/*
 * Mirrors four currency counts between an array and the records. CoinRecordKeys links the two
 * sides: the numeric value of a CoinType is both the array index and the dictionary key. Start
 * reads the records into the array, and AddCoins changes the array first and then writes the
 * result back.
 */
#include "game/scripts/combat/CoinBag.h"

#include <rttr/registration>

#include "core/Json.h"
#include "engine/runtime/Records.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RegisteredClone.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/RecordKeys.h"

namespace
{
// Needs one entry for every value from 0 to CurrencyCount - 1, because Start looks up each of them
// with At. A new currency has to be added here, in the enum and in the count together.
System::Collections::Generic::Dictionary<int, String> BuildCoinRecordKeys()
{
    System::Collections::Generic::Dictionary<int, String> keys;
    keys.Add(static_cast<int>(CoinType::COIN), RecordKeys::Coins);
    keys.Add(static_cast<int>(CoinType::PARTS), RecordKeys::Parts);
    keys.Add(static_cast<int>(CoinType::SPECIAL_DIVINEPUNISHMENT), RecordKeys::DivinePunishmentCoins);
    keys.Add(static_cast<int>(CoinType::SPECIAL_SINGULARITY), RecordKeys::SingularityCoins);
    return keys;
}

// The record's number truncated to an int; 0 when the key is absent or holds something else.
int RecordInt(const String& key)
{
    OrvelEngine::Records* records = OrvelEngine::Records::instance;
    if (records == nullptr || records->data == nullptr || !JsonHasMember(*records->data, key))
        return 0;
    const rapidjson::Value& value = JsonGetMember(*records->data, key);
    // Integers that fit an int are returned exactly; other numbers go through double, so 12.9
    // becomes 12.
    if (value.IsInt())
        return value.GetInt();
    return value.IsNumber() ? static_cast<int>(value.GetDouble()) : 0;
}
} // namespace

const System::Collections::Generic::Dictionary<int, String> CoinRecordKeys = BuildCoinRecordKeys();

CoinBag::CoinBag(OrvelEngine::GameObject* owner) : Script(owner)
{
}

void CoinBag::Start()
{
    // Without records the counts stay as they are, such as those a clone brought along.
    if (OrvelEngine::Records::instance == nullptr)
        return;
    // Has to come before the loop, which reads this record back: with 37 coins and 12 parts
    // stored, the counts become 0 and 12.
    OrvelEngine::Records::SetInt(CoinRecordKeys.At(static_cast<int>(CoinType::COIN)), 0);
    for (int type = 0; type < CurrencyCount; ++type)
        Coins_[type] = RecordInt(CoinRecordKeys.At(type));
}

void CoinBag::AddCoins(int amount, CoinType type)
{
    const int index = static_cast<int>(type);
    // Guards the array access as well as the key lookup below.
    if (index < 0 || index >= CurrencyCount)
        return;
    Coins_[index] += amount;
    // The count in memory grows even when there are no records to write to.
    if (OrvelEngine::Records::instance != nullptr)
        OrvelEngine::Records::SetInt(CoinRecordKeys.At(index), Coins_[index]);
}

stde::shared_ptr<OrvelEngine::Component> CoinBag::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

RTTR_REGISTRATION
{
    RegisterGameScript<CoinBag>("CoinBag", GameScriptPools::CoinBag).property("Coins_", &CoinBag::Coins_);
}
