#pragma once
#include <cstddef>
#include <memory>

#include <rapidjson/document.h>

// For as long as it lives, JsonGlobalDocument's allocator is a fresh one of its own, and the scope
// takes it, with everything built from it, when it ends. Writing a scene builds the whole tree from
// that allocator, whose pool never frees single values: without a scope each save would keep its tree
// until exit. Nothing built inside may be kept past the scope. Scopes nest.
//
// The outermost scope builds in memory kept from one use to the next (as much as the largest use so
// far took), so saving again does not ask the system for all of it anew; that memory goes back when
// a scene is released and when no scope has run for a while (ReleasePool, FramePassed).
class JsonScratchScope
{
public:
    JsonScratchScope();
    ~JsonScratchScope();

    JsonScratchScope(const JsonScratchScope&) = delete;
    JsonScratchScope& operator=(const JsonScratchScope&) = delete;

    // Frees the kept memory; the next outermost scope starts without it. Not while a scope runs.
    static void ReleasePool();
    // One frame of the program without a scope: after IdleFramesBeforeRelease of them in a row the
    // kept memory is released.
    static void FramePassed();
    static constexpr int IdleFramesBeforeRelease = 600; // ten seconds at 60 frames a second
    // The bytes kept now.
    static std::size_t KeptBytes();

private:
    std::unique_ptr<rapidjson::MemoryPoolAllocator<>> allocator; // the scope's; over the kept memory for the outermost
    rapidjson::Document kept; // the program-wide document of before the scope, allocator and all
};
