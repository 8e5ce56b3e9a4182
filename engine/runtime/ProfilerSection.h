#pragma once

namespace OrvelEngine
{
// The timed sections of a frame, by the row the editor's Profiler window shows each in; Count is
// the number of rows.
enum class ProfilerSection
{
    Input = 0,            // "Input": the message pump
    Audio = 1,            // "Audio": the sound system's update
    Update = 2,           // "Update": the fixed update and update passes
    Physics = 3,          // "Physics": gathering and moving the bodies
    Collision = 4,        // "Collision": the colliders' pass and the dispatch of its events
    TilemapCollision = 5, // "Tilemap Collision": the tilemap colliders' pass
    Draw = 6,             // "Draw": the render pass with the gizmos
    Editor = 7,           // "Editor": the editor's own windows
    Render = 8,           // "Render": the buffer swap
    AI = 9,               // "AI"
    Count = 10,
};
} // namespace OrvelEngine
