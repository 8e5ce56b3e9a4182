#include "core/JsonScratchScope.h"

#include "core/Json.h"

JsonScratchScope::JsonScratchScope()
{
    kept.Swap(JsonGlobalDocument);
}

JsonScratchScope::~JsonScratchScope()
{
    kept.Swap(JsonGlobalDocument);
}
