#pragma once
#include <rapidjson/document.h>

// For as long as it lives, JsonGlobalDocument's allocator is a fresh one of its own, and the scope
// takes it, with everything built from it, when it ends. Writing a scene builds the whole tree from
// that allocator, whose pool never frees single values: without a scope each save would keep its tree
// until exit. Nothing built inside may be kept past the scope. Scopes nest.
class JsonScratchScope
{
public:
    JsonScratchScope();
    ~JsonScratchScope();

    JsonScratchScope(const JsonScratchScope&) = delete;
    JsonScratchScope& operator=(const JsonScratchScope&) = delete;

private:
    rapidjson::Document kept; // the program-wide document of before the scope, allocator and all
};
