#pragma once
#include "core/Dictionary.h"
#include "core/String.h"

// The game's currencies; files store them by name. A CoinBag keeps one count of each, indexed by value.
enum class CoinType : int
{
    COIN = 0,
    PARTS = 1,
    SPECIAL_DIVINEPUNISHMENT = 2,
    SPECIAL_SINGULARITY = 3,
};

// The records key of each currency: COIN "coin0", PARTS "coin1", SPECIAL_DIVINEPUNISHMENT "scoin0",
// SPECIAL_SINGULARITY "scoin1". Built before the entry point.
extern const System::Collections::Generic::Dictionary<int, String> CoinRecordKeys;
