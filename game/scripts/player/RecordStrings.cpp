/*
 * Looks a key up in the JSON data of Records, testing presence and type before reading;
 * GetRecordString turns a failed lookup into the default.
 */
#include "game/scripts/player/RecordStrings.h"

#include "core/Json.h"
#include "engine/runtime/Records.h"

bool TryGetRecordString(const String& key, String& out)
{
    OrvelEngine::Records* records = OrvelEngine::Records::instance;
    if (records == nullptr || records->data == nullptr || !JsonHasMember(*records->data, key))
        return false;
    const rapidjson::Value& value = JsonGetMember(*records->data, key);
    if (!value.IsString())
        return false;
    // Written only on success; a failed lookup leaves out untouched.
    out = JsonGetString(value);
    return true;
}

String GetRecordString(const String& key, const String& defaultValue)
{
    String value;
    return TryGetRecordString(key, value) ? value : defaultValue;
}
