#pragma once
#include "engine/runtime/ProfilerSection.h"

template <class T>
class Event;

namespace OrvelEngine
{
class Vector2;
namespace Tilemaps
{
class Tilemap;
}

// How the engine calls the editor, which lies above it: a table of functions that the editor system
// fills when it is made and empties when it goes. Every call below is safe with the table empty and
// then does what a run without an editor does: nothing is timed or drawn, the game's passes run,
// nothing is paused or stepping, a close request is let through, no gizmo is shown, nothing is
// painted on and the cursor's place alone says what it is over.
struct EditorHooks
{
    void (*beginSample)();                        // starts a timed section
    void (*endSample)(ProfilerSection section);   // adds the time since beginSample to the section
    void (*newFrame)();                           // after the message pump: the editor's frame starts
    void (*drawGUI)();                            // after the render pass: the editor's windows
    void (*render)();                             // before the buffer swap: the editor's draw lists
    void (*sceneGizmoPass)();                     // after the scene's drawing: picking and the gizmos
    bool (*gameRuns)();                           // the game's passes run (FrameUpdater::GameRuns)
    bool (*paused)();                             // a play session is paused
    bool (*stepping)();                           // a paused play session runs one frame
    // The user asked the window to close (its close button, Alt+F4): false while the editor keeps it
    // open to ask about unsaved edits first, and then quits itself once they are saved or discarded.
    bool (*closeAllowed)();
    bool (*collisionGizmosShown)();               // colliders and tilemaps outline their shapes
    bool (*implicitGridGizmoShown)();             // the physics grid is drawn
    Tilemaps::Tilemap* (*paletteTarget)();        // the tilemap the tile palette paints on, or null
    // The event audio sources follow (true when play pauses, false when it goes on or steps), or null.
    Event<bool>* (*pauseEvent)();
    // The scene view's picture is what the cursor at this client point is over: that view is shown
    // (not a hidden tab) and no other window, menu or question of the editor lies above it there.
    bool (*gameViewAt)(const Vector2& clientPoint);

    // The table the editor fills; all null until then.
    static EditorHooks table;

    static void BeginSample();
    static void EndSample(ProfilerSection section);
    static void NewFrame();
    static void DrawGUI();
    static void Render();
    static void SceneGizmoPass();
    static bool Paused();
    static bool Stepping();
    static bool CloseAllowed();
    static bool CollisionGizmosShown();
    static bool ImplicitGridGizmoShown();
    static Tilemaps::Tilemap* PaletteTarget();
    static Event<bool>* PauseEvent();
    // True without an editor: the picture's rectangle alone decides.
    static bool GameViewAt(const Vector2& clientPoint);
};
} // namespace OrvelEngine
