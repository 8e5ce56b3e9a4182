#include "engine/scene/FrameUpdater.h"

#include "editor/core/EditorSystem.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/SceneRenderTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace OrvelEngine
{
using OrvelEditor::EditorSystem;
using SceneManagement::Scene;
using SceneManagement::SceneManager;

FrameUpdater::GameRunsQuery FrameUpdater::gameRunsQuery = nullptr;

namespace
{
// An owner of the active scene, so that a hook replacing it cannot pull it away under a pass.
stde::shared_ptr<Scene> ActiveScene()
{
    return SceneManager::instance != nullptr ? SceneManager::instance->currentScene : stde::shared_ptr<Scene>();
}

const int updateSection = 2; // the profiler's "Update" row
const int drawSection = 6;   // the profiler's "Draw" row
} // namespace

FrameUpdater::FrameUpdater() : sceneDirty(false)
{
}

void FrameUpdater::StartPass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    if (instance != nullptr && instance->sceneDirty)
    {
        const Scene::RootList roots = scene->rootsIteration;
        for (const stde::shared_ptr<GameObject>& root : roots)
            if (root->activeSelfSnapshot)
                root->AwakeAndEnable();
        instance->sceneDirty = false;
    }
    const Scene::RootList roots = scene->rootsIteration;
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (root->activeSelfSnapshot)
            root->StartRecursive();
}

void FrameUpdater::FixedUpdatePass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    EditorSystem::BeginSample();
    const Scene::RootList roots = scene->rootsIteration;
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (root->activeSelfValue)
            root->FixedUpdateRecursive();
    EditorSystem::EndSample(updateSection);
}

void FrameUpdater::UpdatePass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    EditorSystem::BeginSample();
    if (EventSystems::EventSystem::instance != nullptr)
        EventSystems::EventSystem::instance->hoveredChain.Clear();
    const Scene::RootList roots = scene->rootsIteration;
    for (auto it = roots.end(); it != roots.begin();)
    {
        --it;
        if ((*it)->activeSelfSnapshot)
            (*it)->RegisterPointerTargets();
    }
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (!root->destroyed && root->activeSelfSnapshot)
            root->UpdateRecursive();
    EditorSystem::EndSample(updateSection);
}

void FrameUpdater::DestroyPass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    // Taken out first: a root destroyed while these run waits for the next pass.
    const Scene::RootList pending = std::move(scene->destroyedRoots);
    scene->destroyedRoots.Clear();
    for (const stde::shared_ptr<GameObject>& root : pending)
        root->ProcessDestroy(true);
    // Most frames destroy nothing: then the roots' set need not be built.
    bool work = false;
    for (const Scene::RootList* list : {&scene->rootsIteration, &scene->roots})
        for (const stde::shared_ptr<GameObject>& root : *list)
            work = work || root->DestroyWorkPending();
    if (!work)
        return;
    const System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> roots = scene->CollectRoots();
    for (const stde::shared_ptr<GameObject>& root : roots)
        root->ProcessDestroy(false);
}

void FrameUpdater::SyncScene()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    if (scene->rootsDirty)
    {
        scene->rootsIteration = scene->roots;
        scene->rootsDirty = false;
    }
    for (const stde::shared_ptr<GameObject>& root : scene->roots)
    {
        root->activeSelfSnapshot = root->activeSelfValue;
        if (root->activeSelfValue)
            root->SyncLists();
    }
}

void FrameUpdater::RenderPass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    EditorSystem::BeginSample();
    const bool editor = EditorState::enabled;
    EditorCamera* view = nullptr;
    if (editor)
    {
        DeleteSceneRenderTexture();
        CreateSceneRenderTarget();
        if (EditorState::IsEditing())
            view = EditorSystem::GetSceneCamera();
        if (view != nullptr)
            view->PushView();
    }
    const Scene::RootList roots = scene->rootsIteration;
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (root->activeSelfValue)
            root->Render();
    EditorSystem::SceneGizmoPass();
    if (view != nullptr)
        view->PopView();
    if (editor)
        ReleaseSceneRenderTarget();
    EditorSystem::EndSample(drawSection);
}

bool FrameUpdater::GameRuns()
{
    return gameRunsQuery == nullptr || gameRunsQuery();
}

void FrameUpdater::SetGameRunsQuery(GameRunsQuery query)
{
    gameRunsQuery = query;
}
} // namespace OrvelEngine
