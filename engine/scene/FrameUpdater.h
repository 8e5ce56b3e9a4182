#pragma once
#include "core/Singleton.h"

namespace OrvelEngine
{
// The service whose static passes walk the active scene every frame. While the game runs the loop
// calls, in order: StartPass, then FixedUpdatePass once per fixed step (each followed by a physics
// step), UpdatePass and DestroyPass; in every frame that is not paused it then calls SyncScene and
// RenderPass.
//
// Every walk reads the iteration copies (the scene's rootsIteration, each game object's
// componentsIteration and childrenIteration). Hooks may change any authoritative list during a walk;
// the copies change only in SyncScene, which runs no hook, so a walk never sees its list change and
// whatever a hook takes away stays alive until that sync. Every pass does nothing without an active
// scene.
class FrameUpdater : public Orvel::Singleton<FrameUpdater>
{
public:
    // Whether the game runs: no editor, or the editor playing and not paused. The editor connects
    // its answer (EditorHooks::table.gameRuns); until it does, the game runs.
    using GameRunsQuery = bool (*)();

    FrameUpdater();
    ~FrameUpdater() override = default;

    // When a scene became active: the awake and enable walk over the active roots (snapshot set), once.
    // Then Start for every enabled behaviour not yet started, over the same roots.
    static void StartPass();
    // The fixed-update walk over the roots whose activeSelf is set.
    static void FixedUpdatePass();
    // The pointer walk over the active roots from the last to the first (the event system's hovered
    // chain emptied first), then the update walk over the active roots not destroyed, first to last.
    static void UpdatePass();
    // The pending destroyed roots (each taken out and forced), then every root of the scene: the
    // pre-destroy work of what was destroyed, and of the components removed, since the last pass.
    static void DestroyPass();
    // Brings the iteration copies of the active scene up to date: the roots when dirty, then each
    // root's snapshot, descending into the active roots with GameObject::SyncLists.
    static void SyncScene();
    // Draws the roots whose activeSelf is set, then the editor's gizmos. In editor mode the scene goes
    // into the editor's off-screen target, seen through the editor's camera while editing.
    static void RenderPass();

    static bool GameRuns();
    static void SetGameRunsQuery(GameRunsQuery query);

    bool sceneDirty; // a scene became active; the next start pass awakens it
};
} // namespace OrvelEngine
