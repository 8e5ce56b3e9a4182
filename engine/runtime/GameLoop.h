#pragma once
#include "core/Singleton.h"

namespace OrvelEngine
{
// The program's main loop: one pass is one frame, with no frame limiter of its own; frames follow each
// other as fast as the buffer swap allows, which vsync paces to the display. Each frame measures its
// time, begins the frame in OpenGL and empties the window's message queue; unless the loop rests it
// then runs the scene's passes with a fixed-step clock for physics, draws, lets the editor draw,
// clears the per-frame input and swaps the buffers. The loop rests while the application is paused or
// the window is minimised: such a frame waits for a message (a tenth of a second at most), still
// measures time and pumps messages, but updates, draws and swaps nothing, and keeps the input of the
// rest for the first frame after it.
class GameLoop : public Orvel::Singleton<GameLoop>
{
public:
    // The timing switch (FrameTimes) opens with the loop and closes with it.
    GameLoop();
    ~GameLoop() override;

    // Runs frames until quit is set; a frame that sets it still runs to its end.
    static void Run();
    // Sets quit (the window was destroyed, the editor's quit command, Application::Quit).
    static void Quit();

    // One frame of the loop.
    static void Frame();

    // One fixed step: the fixed-update walk of the scene, then one physics step.
    using FixedStep = void (*)();
    // Runs up to due fixed steps, and stops early once the steps have used more wall time than the
    // maximum allowed timestep, so that a slow physics step cannot make every later frame slower too.
    // The steps left over are dropped: the accumulator already paid for them. Returns the steps run.
    static int RunFixedSteps(const int& due, FixedStep step);

    // Called, when set, at the end of every drawn frame just before the buffer swap, with the frame's
    // whole picture in the back buffer (the picture tests read it back there). Null: nothing is called.
    using FrameHook = void (*)();
    static FrameHook beforeSwap;

    bool quit; // the loop ends after the frame in which it became true; false at creation
};
} // namespace OrvelEngine
