#pragma once
#include "core/Object.h"

// A record of seven status flags carried by enemies and bullets. Enemies use flag 0 (buffed), flag 2
// (flinch: held still after a hit) and flag 5 (stunned); bullets only carry theirs. It is reflected
// without properties, so a file stores it as {} and reading any object back changes nothing.
struct Status : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    static constexpr int Buffed = 0;
    static constexpr int Flinch = 2;
    static constexpr int Stunned = 5;
    static constexpr int FlagCount = 7;

    bool flags[FlagCount] = {false, false, false, false, false, false, false}; // all false at creation
};
