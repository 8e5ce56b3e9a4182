#include "engine/runtime/GameLoop.h"

#include "core/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/AudioManager.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/FrameTimes.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Win32.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroupStack.h"
#include "engine/ui/EventSystem.h"

namespace OrvelEngine
{
namespace
{
// Longest wait for a message while the loop rests (paused, or the window minimised): time is still
// measured at least this often, and a message ends the wait at once.
constexpr int RestWaitMilliseconds = 100;

// Nothing is shown while the application is paused or the window minimised: the loop waits for
// messages instead of running and drawing frames nobody sees.
bool Resting()
{
    return Application::IsPaused() || Plugins::Win32::IsMinimized();
}

float SecondsSinceStart()
{
    return static_cast<float>((Clock::Milliseconds() - Time::instance->startClock) / 1000.0);
}

// Either Alt key held and F4 pressed this frame, in the raw view: the editor's windows do not hide it.
bool QuitChordPressed()
{
    return (Input::GetRawKey(KeyCode::LeftAlternate) || Input::GetRawKey(KeyCode::RightAlternate)) &&
           Input::GetRawKeyDown(KeyCode::F4);
}

// The sets of keys pressed and released this frame and the wheel values; the held keys stay.
void ClearFrameInput()
{
    Input& input = *Input::instance;
    input.keysDown.Clear();
    input.keysUp.Clear();
    input.rawKeysDown.Clear();
    input.rawPresses.Clear();
    input.leftPressSeen = false;
    input.mouseScroll = 0.0f;
    input.guiMouseScroll = 0.0f;
}

void OneFixedStep()
{
    FrameUpdater::FixedUpdatePass();
    Physics::Step(Time::GetFixedTimestep());
}
} // namespace

GameLoop::FrameHook GameLoop::beforeSwap = nullptr;

GameLoop::GameLoop() : quit(false)
{
    FrameTimes::Open();
}

GameLoop::~GameLoop()
{
    FrameTimes::Close();
}

void GameLoop::Run()
{
    // Timed frames are the work alone, not paced by the display's refresh.
    if (FrameTimes::On())
        Plugins::Win32::SetVsync(false);
    while (!instance->quit)
        Frame();
}

void GameLoop::Quit()
{
    instance->quit = true;
}

int GameLoop::RunFixedSteps(const int& due, FixedStep step)
{
    const float start = SecondsSinceStart();
    int run = 0;
    while (run < due)
    {
        step();
        ++run;
        if (SecondsSinceStart() - start > Time::GetMaximumAllowedTimestep())
            break;
    }
    return run;
}

void GameLoop::Frame()
{
    FrameTimes::Stamp(FrameTimes::FrameStart);
    Time::MeasureFrame(EditorHooks::Stepping());

    Plugins::Win32::BeginFrame();
    EditorHooks::BeginSample();
    if (Resting())
        Plugins::Win32::WaitForMessages(RestWaitMilliseconds);
    Plugins::Win32::PumpMessages();
    EditorHooks::EndSample(ProfilerSection::Input);

    if (!Resting())
    {
        // The frame that sees the chord still runs to its end. The chord asks as the window's close
        // does (the same Alt+F4 usually comes as both).
        if (QuitChordPressed() && EditorHooks::CloseAllowed())
            Quit();
        EditorHooks::NewFrame();
        Audio::AudioManager::instance->Update();
        MatrixStack::GetCurrent() = Matrix3x3();
        CanvasGroupStack::Reset();
        EventSystems::EventSystem::NewFrame();
        SceneManagement::SceneManager::ApplyPendingSceneChange();

        if (FrameUpdater::GameRuns())
        {
            FrameUpdater::StartPass();
            RunFixedSteps(Time::instance->fixedStepsThisFrame, &OneFixedStep);
            FrameUpdater::UpdatePass();
            FrameUpdater::DestroyPass();
        }

        FrameUpdater::SyncScene();
        FrameTimes::Stamp(FrameTimes::RenderStart);
        FrameUpdater::RenderPass();
        Draw::Flush();
        FrameTimes::Stamp(FrameTimes::RenderEnd);
        EditorHooks::DrawGUI();

        // The saved matrices stay, so the error repeats every frame until they are popped.
        if (MatrixStack::instance->saved.Count() > 0)
            Debug::LogError("Matrix3x3Stack push not equals pop this frame.");
        CanvasGroupStack::CheckBalanced();

        ClearFrameInput();

        EditorHooks::Render();
        if (beforeSwap != nullptr)
            beforeSwap();
        FrameTimes::Stamp(FrameTimes::SwapStart);
        EditorHooks::BeginSample();
        Plugins::Win32::SwapBuffers();
        EditorHooks::EndSample(ProfilerSection::Render);
        FrameTimes::Stamp(FrameTimes::FrameEnd);
        FrameTimes::WriteFrame();
    }

    Time::CountFrame();
}
} // namespace OrvelEngine
