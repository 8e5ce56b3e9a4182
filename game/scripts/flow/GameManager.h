#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Transform;
}
class PausingWindow;

// The level's manager: one per level scene. Other scripts reach it only through instance; its paused
// flag gates every game update and its roots are the parents of what the game spawns. The game is
// paused when instance is alive and paused is set; while instance is expired (between two levels)
// the game counts as running and has no roots.
//
// The pause count: every window or cut-scene that pauses the game adds one pause when it opens and
// removes it when it closes. Only the step from 0 to 1 pauses (time scale 0) and only the step from
// 1 to 0 resumes (time scale 1), so the game runs again when the last of them closes. Escape opens
// the pause screen and closes the topmost window; Tab toggles the crafting window; Num8, Num7, L and
// K are the developers' cheats (unlock all guns, lock all guns, skip and restart the level).
class GameManager : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    // The count LockPause sets: no run of RemovePause brings it back to 0.
    static constexpr int LockedPauseCount = 9999999;

    explicit GameManager(OrvelEngine::GameObject* owner);
    ~GameManager() override = default;

    // True while instance is alive and its paused flag is set.
    static bool IsPaused();
    // One more pause; the first pauses the game. Nothing without a live instance.
    static void AddPause();
    // One pause less; the last resumes the game. Nothing without a live instance.
    static void RemovePause();
    // Pauses for good (the player died): the count becomes LockedPauseCount. Nothing without an instance.
    static void LockPause();
    // Time scale 0 (also without an instance) and the paused flag set; the count is left alone.
    static void Pause();
    // Time scale 1 (also without an instance) and the paused flag cleared; the count is left alone.
    static void Unpause();

    // The copy takes the registered settings and starts enabled.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Becomes the instance, finds the roots and the pause screen, and writes the level records.
    void Awake() override;
    // The pause, window and cheat keys; runs paused or not.
    void Update() override;

    OrvelEngine::Transform* instantiatedPrefabsRoot = nullptr; // "InstantiatedPrefabs": floating texts, effects, drops; null when the scene lacks it
    OrvelEngine::Transform* bulletsRoot = nullptr;             // "Bullets": bullets, impacts, BraidBash objects; null when missing
    OrvelEngine::Transform* enemiesRoot = nullptr;             // "Enemies": explosions, enemy splashes, spawned enemies; null when missing
    bool disableBag = false;                                   // Tab does not toggle the crafting window (registered)
    stde::observer_ptr<PausingWindow> pauseScreen;             // the PausingWindow of "PauseScreen"; empty when missing or destroyed
    bool paused = false;                                       // game play is paused; every game update returns at once
    String nextLevel;                                          // scene name of the level after this one (registered)
    String currentLevel;                                       // scene name of this level (registered)
    int pauseCount = 0;                                        // open pauses; below 0 after an unmatched RemovePause
    float initialInputDisableDuration = 0.0f;                  // seconds the keys stay dead; counts down on real time (registered)

    // The manager of the running level; set by its Awake, expired when that level is gone.
    static stde::observer_ptr<GameManager> instance;

private:
    // The live instance, or null.
    static GameManager* Live();
    void HandleEscape();
    void HandleTab();
};
