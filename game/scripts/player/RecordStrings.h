#pragma once
#include "core/String.h"

// String reads from the player's records, for the loadout, the equip screen and the records-driven
// scene change. A key that holds no string counts as absent; so does every key while there are no
// records.

// The string stored under key, else defaultValue.
String GetRecordString(const String& key, const String& defaultValue);
// False when the records hold no string under key; else out = that string.
bool TryGetRecordString(const String& key, String& out);
