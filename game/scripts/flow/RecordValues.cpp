/*
 * Reads typed values from the records' JSON through one shared lookup whose null result covers
 * both missing records and a missing key.
 */
#include "game/scripts/flow/RecordValues.h"

#include <climits>
#include <cmath>

#include "core/Json.h"
#include "engine/runtime/Records.h"

namespace
{
// The value under key, or null when there are no records or no such member.
const rapidjson::Value* RecordValue(const String& key)
{
    OrvelEngine::Records* records = OrvelEngine::Records::instance;
    if (records == nullptr || records->data == nullptr || !JsonHasMember(*records->data, key))
        return nullptr;
    // Points into the records' own document, so use it at once and do not keep it across a change
    // to the records.
    return &JsonGetMember(*records->data, key);
}
} // namespace

bool TryGetRecordNumber(const String& key, double& out)
{
    const rapidjson::Value* value = RecordValue(key);
    if (value == nullptr || !value->IsNumber())
        return false;
    out = value->GetDouble();
    return true;
}

int TruncateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Casting a double outside int's range is undefined, hence the limits first: 3e9 becomes
    // INT_MAX, while 2.9 becomes 2 and -2.9 becomes -2.
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

int GetRecordInt(const String& key)
{
    const rapidjson::Value* value = RecordValue(key);
    if (value == nullptr)
        return 0;
    if (value->IsInt())
        return value->GetInt();
    return value->IsNumber() ? TruncateToInt(value->GetDouble()) : 0;
}

bool RecordIsTrue(const String& key)
{
    const rapidjson::Value* value = RecordValue(key);
    return value != nullptr && value->IsTrue();
}
