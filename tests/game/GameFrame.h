#pragma once
#include "engine/physics/Physics.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

// The game loop's frame as the game tests drive it, without drawing: one routine for the level,
// arena, combat and menu fixtures, which differ only in their fixed steps, physics and input.
namespace GameFrame
{
// What loading does to the roots built so far: active hierarchies awoken on the next start pass.
inline void Load()
{
    for (OrvelEngine::GameObject* root :
         OrvelEngine::SceneManagement::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (root->activeSelf())
            root->MarkAwake();
    OrvelEngine::FrameUpdater::SyncScene();
    OrvelEngine::FrameUpdater::instance->sceneDirty = true;
}

// One frame lasting realDelta of real time at the current time scale: start pass, fixedSteps fixed
// passes (each followed by a physics step when physics is on), update, destroy, sync.
inline void Run(float realDelta, int fixedSteps = 1, bool physics = false)
{
    OrvelEngine::Time& time = *OrvelEngine::Time::instance;
    time.unscaledDeltaTime = realDelta;
    time.deltaTime = realDelta * time.timeScale;
    OrvelEngine::FrameUpdater::StartPass();
    for (int i = 0; i < fixedSteps; ++i)
    {
        OrvelEngine::FrameUpdater::FixedUpdatePass();
        if (physics)
            OrvelEngine::Physics::Step(OrvelEngine::Time::GetFixedTimestep());
    }
    OrvelEngine::FrameUpdater::UpdatePass();
    OrvelEngine::FrameUpdater::DestroyPass();
    OrvelEngine::FrameUpdater::SyncScene();
}

// The frame's key presses and releases are forgotten, as at the end of a real frame.
inline void EndKeys()
{
    OrvelEngine::Input::instance->keysDown.Clear();
    OrvelEngine::Input::instance->keysUp.Clear();
}
} // namespace GameFrame
