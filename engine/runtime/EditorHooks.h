#pragma once
#include "engine/runtime/ProfilerSection.h"

namespace OrvelEngine
{
// How the engine calls the editor, which lies above it: a table of functions that the editor system
// fills when it is made and empties when it goes. Every call below is safe with the table empty and
// then does what a run without an editor does: nothing is timed or drawn, the game's passes run,
// and nothing is paused or stepping.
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
};
} // namespace OrvelEngine
