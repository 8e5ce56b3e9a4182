#pragma once
#include <string>

#include <gtest/gtest.h>

#include "core/File.h"
#include "core/Random.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UserDataStore.h"
#include "engine/scene/FrameUpdater.h"
#include "game/menus/WindowStack.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/flow/AnimatedVignette.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/GameFrame.h"

namespace GameScriptTests
{
using OrvelEngine::GameObject;
using OrvelEngine::Input;
using OrvelEngine::KeyCode;
using OrvelEngine::Vector2;

// A level in the making, over files: the clock, input, random numbers and in-memory records (no user
// folder, so nothing reaches the disk), the game's script factory for scene and prefab files, and
// whole frames of passes at a chosen real frame length and the current time scale. The game statics
// are cleared afterwards, so no test sees another's level.
class LevelFixture : public SceneTests::AssetSceneFixture
{
protected:
    LevelFixture() : AssetSceneFixture(&CreateGameScript)
    {
        Input::Instantiate();
        OrvelEngine::Random::Instantiate();
        OrvelEngine::UserDataStore::Instantiate();
        OrvelEngine::Records::Instantiate();
        OrvelEngine::Time::SetTimeScale(1.0f);
    }

    ~LevelFixture() override
    {
        GameManager::instance = stde::observer_ptr<GameManager>();
        Player::instance = stde::observer_ptr<Player>();
        AnimatedVignette::current = stde::observer_ptr<GameObject>();
        WindowStack::instance = stde::observer_ptr<WindowStack>();
        OrvelEngine::Records::Destroy();
        OrvelEngine::UserDataStore::Destroy();
        OrvelEngine::Random::Destroy();
        Input::Destroy();
    }

    // The three run-time roots and a manager with its settings, awakened through a frame.
    GameManager* Level(float inputDisable = -1.0f)
    {
        Root("InstantiatedPrefabs");
        Root("Bullets");
        Root("Enemies");
        GameManager* manager = Root("Manager")->AddComponent<GameManager>();
        manager->initialInputDisableDuration = inputDisable;
        return manager;
    }

    // What loading does to the roots built so far: active hierarchies awoken on the next start pass.
    static void Load() { GameFrame::Load(); }

    // One frame of realDelta seconds at the current time scale; the frame's key presses end with it.
    static void Step(float realDelta = 0.1f)
    {
        GameFrame::Run(realDelta);
        GameFrame::EndKeys();
    }

    // A frame in which key went down (and is released again before the next).
    static void Press(KeyCode key, float realDelta = 0.1f)
    {
        Input::SetKeyState(key, true);
        Step(realDelta);
        Input::SetKeyState(key, false);
    }

    static float TimeScale() { return OrvelEngine::Time::instance->timeScale; }

    static void WritePrefab(const std::string& path, const std::string& json)
    {
        File::WriteAllText("assets/" + path + ".prefab", json);
    }
};
} // namespace GameScriptTests
