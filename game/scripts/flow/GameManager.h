#pragma once
#include "core/SharedPtr.h"
#include "core/String.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Transform;
}
class IGameWindow;

// The level's manager: one per level scene. Other scripts reach it only through instance; its paused
// flag gates every game update and its roots are the parents of what the game spawns. The game is
// paused when instance is alive and paused is set; while instance is expired (between two levels)
// the game counts as running and has no roots.
class GameManager : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit GameManager(OrvelEngine::GameObject* owner);
    ~GameManager() override = default;

    // True while instance is alive and its paused flag is set.
    static bool IsPaused();

    // The copy takes the registered settings and starts enabled.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    OrvelEngine::Transform* instantiatedPrefabsRoot = nullptr; // "InstantiatedPrefabs": floating texts, effects; null when the scene lacks it
    OrvelEngine::Transform* bulletsRoot = nullptr;             // "Bullets": bullets, missiles, BraidBash objects; null when missing
    OrvelEngine::Transform* enemiesRoot = nullptr;             // "Enemies": explosions, enemy splashes, spawned enemies; null when missing
    bool disableBag = false;                                   // the level hides the coin bag
    IGameWindow* pauseScreen = nullptr;                        // window of the object "PauseScreen"; null when missing
    bool paused = false;                                       // game play is paused; every game update returns at once
    String nextLevel;                                          // scene name of the level after this one
    String currentLevel;                                       // scene name of this level
    int pauseCount = 0;                                        // open pauses, 0 or more
    float initialInputDisableDuration = 0.0f;                  // seconds of input lock at level start

    // The manager of the running level; set by its Awake, expired when that level is gone.
    static stde::observer_ptr<GameManager> instance;
};
