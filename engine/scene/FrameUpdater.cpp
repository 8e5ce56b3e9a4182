/*
 * Runs the frame's passes over the roots of the active scene, each pass holding its own owner of
 * that scene. The start and update passes go by activeSelfSnapshot, which SyncScene refreshes, so
 * a root switched on during a frame joins them after the next sync; the fixed-update and render
 * passes test the live flag. The counts of HandlersBelow let a pass leave out a root whose subtree
 * holds nothing for it. DestroyPass has to come before SyncScene, because it finds what was
 * unlinked during the frame through the iteration copies.
 */
#include "engine/scene/FrameUpdater.h"

#include "core/JsonScratchScope.h"
#include "engine/runtime/EditorCamera.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/SceneRenderTarget.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace OrvelEngine
{
using SceneManagement::Scene;
using SceneManagement::SceneManager;

namespace
{
// An owner of the active scene, so that a hook replacing it cannot pull it away under a pass.
stde::shared_ptr<Scene> ActiveScene()
{
    return SceneManager::instance != nullptr ? SceneManager::instance->currentScene : stde::shared_ptr<Scene>();
}
} // namespace

FrameUpdater::FrameUpdater() : sceneDirty(false)
{
}

void FrameUpdater::StartPass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    // The awake walk covers the roots before the start walk begins, so an Awake in the last root
    // still precedes a Start in the first.
    if (instance != nullptr && instance->sceneDirty)
    {
        const auto roots = scene->rootsIteration;
        for (const stde::shared_ptr<GameObject>& root : roots)
            if (root->activeSelfSnapshot)
                root->AwakeAndEnable();
        instance->sceneDirty = false;
    }
    const auto roots = scene->rootsIteration;
    // The unstarted count includes disabled behaviours, so a root with one of those is walked
    // every frame until it has started.
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (root->activeSelfSnapshot && root->HandlersBelow().unstarted != 0)
            root->StartRecursive();
}

void FrameUpdater::FixedUpdatePass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    EditorHooks::BeginSample();
    const auto roots = scene->rootsIteration;
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (root->activeSelfValue)
            root->FixedUpdateRecursive();
    EditorHooks::EndSample(ProfilerSection::Update);
}

void FrameUpdater::UpdatePass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    EditorHooks::BeginSample();
    if (EventSystems::EventSystem::instance != nullptr)
        EventSystems::EventSystem::instance->hoveredChain.Clear();
    const auto roots = scene->rootsIteration;
    // The iterator is stepped back before it is read, because end() lies past the last element.
    // Roots A, B, C are visited as C, B, A, and an empty list never enters the loop.
    for (auto it = roots.end(); it != roots.begin();)
    {
        --it;
        if ((*it)->activeSelfSnapshot && (*it)->HandlersBelow().pointer != 0)
            (*it)->RegisterPointerTargets();
    }
    // A root destroyed by the hook of an earlier root is still in this copy, so the destroyed flag
    // is what keeps it from being updated.
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (!root->destroyed && root->activeSelfSnapshot)
            root->UpdateRecursive();
    EditorHooks::EndSample(ProfilerSection::Update);
}

void FrameUpdater::DestroyPass()
{
    const stde::shared_ptr<Scene> scene = ActiveScene();
    if (!scene)
        return;
    // Taken out first: a root destroyed while these run waits for the next pass.
    const Scene::RootList pending = std::move(scene->destroyedRoots);
    // A container that was moved from need not be empty, so it is cleared before the hooks can add
    // to it.
    scene->destroyedRoots.Clear();
    for (const stde::shared_ptr<GameObject>& root : pending)
        root->ProcessDestroy(true);
    // Most frames destroy nothing: then neither the tree is asked nor the roots' set built.
    if (GameObject::pendingDestroyWork == 0)
        return;
    // The global count may come from objects outside this scene, so the roots are asked as well.
    // Both lists are needed: a root destroyed this frame can be left in rootsIteration alone, and
    // one added this frame is in roots alone. Once work is true, the short circuit searches no
    // further tree.
    bool work = false;
    for (const stde::shared_ptr<GameObject>& root : scene->rootsIteration)
        work = work || root->DestroyWorkPending();
    for (const stde::shared_ptr<GameObject>& root : scene->roots)
        work = work || root->DestroyWorkPending();
    if (!work)
        return;
    // The set holds a root once even if both lists have it, and keeps it alive while hooks change
    // the lists.
    const System::Collections::Generic::HashSet<stde::shared_ptr<GameObject>> roots = scene->CollectRoots();
    for (const stde::shared_ptr<GameObject>& root : roots)
        root->ProcessDestroy(false);
}

void FrameUpdater::SyncScene()
{
    // Once a frame: what a save kept goes back after a while without one.
    JsonScratchScope::FramePassed();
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
    EditorHooks::BeginSample();
    // Read once, so the render target is released exactly when it was created, even if a drawing
    // hook changes the mode.
    const bool editor = EditorState::enabled;
    EditorCamera* view = nullptr;
    if (editor)
    {
        DeleteSceneRenderTexture();
        CreateSceneRenderTarget();
        // Outside edit mode view stays null, and the same pointer decides PushView and PopView,
        // which keeps the two paired.
        if (EditorState::IsEditing())
            view = EditorState::sceneCamera;
        if (view != nullptr)
            view->PushView();
    }
    const auto roots = scene->rootsIteration;
    for (const stde::shared_ptr<GameObject>& root : roots)
        if (root->activeSelfValue && root->HandlersBelow().draw != 0)
            root->Render();
    EditorHooks::SceneGizmoPass();
    if (view != nullptr)
        view->PopView();
    if (editor)
        ReleaseSceneRenderTarget();
    EditorHooks::EndSample(ProfilerSection::Draw);
}

bool FrameUpdater::GameRuns()
{
    return EditorHooks::table.gameRuns == nullptr || EditorHooks::table.gameRuns();
}

void FrameUpdater::SetGameRunsQuery(GameRunsQuery query)
{
    EditorHooks::table.gameRuns = query;
}
} // namespace OrvelEngine
