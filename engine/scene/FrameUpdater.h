#pragma once
#include "core/Singleton.h"

namespace OrvelEngine
{
// The service whose static passes walk the active scene every frame.
class FrameUpdater : public Orvel::Singleton<FrameUpdater>
{
public:
    // Whether the game runs: no editor, or the editor playing and not paused. The editor connects
    // its answer; until it does, the game runs.
    using GameRunsQuery = bool (*)();

    FrameUpdater();
    ~FrameUpdater() override = default;

    // Brings the iteration copies of the active scene up to date: the roots when dirty, then each
    // root's snapshot, descending into the active roots with GameObject::SyncLists.
    static void SyncScene();

    static bool GameRuns();
    static void SetGameRunsQuery(GameRunsQuery query);

    bool sceneDirty; // a scene became active; the next start pass awakens it

private:
    static GameRunsQuery gameRunsQuery; // null: no editor connected
};
} // namespace OrvelEngine
