#include "engine/scene/FrameUpdater.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEngine
{
FrameUpdater::GameRunsQuery FrameUpdater::gameRunsQuery = nullptr;

FrameUpdater::FrameUpdater() : sceneDirty(false)
{
}

void FrameUpdater::SyncScene()
{
    SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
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

bool FrameUpdater::GameRuns()
{
    return gameRunsQuery == nullptr || gameRunsQuery();
}

void FrameUpdater::SetGameRunsQuery(GameRunsQuery query)
{
    gameRunsQuery = query;
}
} // namespace OrvelEngine
