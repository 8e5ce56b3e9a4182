#include "editor/core/EditorSystem.h"

#include "engine/runtime/AudioManager.h"
#include "engine/runtime/EditorState.h"
#include "engine/scene/FrameUpdater.h"

namespace OrvelEditor
{
namespace
{
bool GameRuns()
{
    return EditorSystem::instance == nullptr || !EditorSystem::instance->enabled || EditorSystem::IsPlaying();
}

Event<bool>* PauseEvent()
{
    return EditorSystem::instance != nullptr ? EditorSystem::instance->pauseEvent.get() : nullptr;
}
} // namespace

EditorSystem::EditorSystem()
    : enabled(false), playing(false), paused(false), singleStepRequested(false), pauseEvent(new Event<bool>())
{
}

EditorSystem::~EditorSystem()
{
    // The runtime asks no more questions of an editor that is gone.
    OrvelEngine::FrameUpdater::SetGameRunsQuery(nullptr);
    OrvelEngine::Audio::AudioManager::SetEditorPauseEventQuery(nullptr);
    OrvelEngine::EditorState::Reset();
}

void EditorSystem::Initialize(const bool& editorMode, const int&)
{
    instance->enabled = editorMode;
    OrvelEngine::EditorState::enabled = editorMode;
    OrvelEngine::FrameUpdater::SetGameRunsQuery(&GameRuns);
    OrvelEngine::Audio::AudioManager::SetEditorPauseEventQuery(&PauseEvent);
}

void EditorSystem::NewFrame()
{
}

void EditorSystem::DrawGUI()
{
    EditorSystem& self = *instance;
    if (!self.enabled || !self.singleStepRequested)
        return;
    self.singleStepRequested = false;
    self.paused = true;
    self.pauseEvent->Invoke(true);
}

void EditorSystem::Render()
{
}

bool EditorSystem::IsPlaying()
{
    const EditorSystem& self = *instance;
    return self.enabled && self.playing && !self.paused;
}

void EditorSystem::BeginSample()
{
}

void EditorSystem::EndSample(const int&)
{
}

OrvelEngine::EditorCamera* EditorSystem::GetSceneCamera()
{
    return OrvelEngine::EditorState::sceneCamera;
}

void EditorSystem::SceneGizmoPass()
{
}
} // namespace OrvelEditor
