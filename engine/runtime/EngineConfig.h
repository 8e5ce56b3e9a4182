#pragma once
#include <rttr/type>

#include "core/String.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The engine's settings as read from "assets/orvelengine.config". Each member is registered under its
// own name, and those names are exactly the keys of the file; a key the file lacks leaves the value
// set here (zero, false, empty). The front end owns the one record, fills it once at start-up and
// hands each value on; nothing writes the file.
//
// A plain reflected record: the reflection operations and nothing else, no base, no behaviour.
class EngineConfig
{
    RTTR_ENABLE()

public:
    EngineConfig();

    bool showConsole;             // open the console window for the log
    Vector2 gravity;              // gravity of the physics world, world units per second squared
    String initialScene;          // name of the scene loaded at start-up, relative to resourcesFolder
    String inGameName;            // the game's name; also names the player's records file
    String resourcesFolder;       // folder of the scene files and every resource
    int randomSeed;               // seed of the random generator
    float extrusionRate;          // extrusion rate of the physics world
    int windowWidth;              // width of the window's client area in pixels; a usable file gives > 0
    int windowHeight;             // height of the window's client area in pixels; a usable file gives > 0
    bool fullscreen;              // start in fullscreen
    bool showCursor;              // show the mouse cursor
    float maximumAllowedTimestep; // seconds: the delta of the first frame and of an editor single step,
                                  // and the wall-time budget of one frame's fixed steps; > 0 to be usable
    float fixedTimestep;          // seconds between fixed updates and physics steps; > 0 to be usable
    int smoothDeltaSMA;           // frames over which the smoothed delta is averaged; > 0 to be usable
    int profilerSMA;              // samples the editor's profiler averages; > 0 to be usable
    bool editorMode;              // run with the editor over the game
    bool runInBackground;         // false: losing the window focus pauses the application
};
} // namespace OrvelEngine
