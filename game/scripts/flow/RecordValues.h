#pragma once
#include "core/String.h"

// Number and flag reads from the player's records for the end screens and the splash screen. The
// records file is the player's own and may be edited by hand, so a key that holds a value of another
// kind counts as absent, and so does every key while there are no records.

// False when the records hold no number under key; else out = that number, of any JSON numeric kind.
bool TryGetRecordNumber(const String& key, double& out);
// The number under key truncated towards zero and held within the range of int; 0 when absent.
int GetRecordInt(const String& key);
// The records hold the JSON value true under key.
bool RecordIsTrue(const String& key);
// value truncated towards zero and held within the range of int; 0 for NaN.
int TruncateToInt(double value);
