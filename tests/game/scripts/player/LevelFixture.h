#pragma once
#include <gtest/gtest.h>

#include "core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/EditorState.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/UserDataStore.h"
#include "engine/scene/FrameUpdater.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/ComboText.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/PlayerStatistics.h"
#include "game/scripts/player/WeaponLoadout.h"
#include "tests/engine/scene/SceneFixture.h"

namespace PlayerTests
{
using OrvelEngine::GameObject;
using OrvelEngine::Records;
using OrvelEngine::Vector2;

// A level's world over a scratch asset folder: the scene with a "Main Camera" (orthographic size
// 100) at the origin, the game's script factory, time with a fixed step of 0.02, input, in-memory
// records, physics without gravity and a seeded random generator. Frames run the engine's passes
// with one fixed step of physics each.
class LevelFixture : public SceneTests::AssetSceneFixture
{
protected:
    LevelFixture() : AssetSceneFixture(&CreateGameScript)
    {
        OrvelEngine::EditorState::Reset();
        OrvelEngine::Time::Configure(0.1f, 0.02f, 1);
        OrvelEngine::Input::Instantiate();
        OrvelEngine::UserDataStore::Instantiate();
        Records::Instantiate();
        OrvelEngine::Random::Instantiate();
        OrvelEngine::Random::SetSeed(7);
        OrvelEngine::Physics::Instantiate();
        OrvelEngine::Physics::SetGravityAndExtrusion(Vector2(0.0f, 0.0f), 100.0f);
        OrvelEngine::Camera::ResetMain();
        Root("Main Camera")->AddComponent<OrvelEngine::Camera>()->SetOrthographicSize(100.0f);
    }

    ~LevelFixture() override
    {
        Player::instance = stde::observer_ptr<Player>();
        PlayerStatistics::instance = stde::observer_ptr<PlayerStatistics>();
        ComboText::instance = stde::observer_ptr<ComboText>();
        WeaponLoadout::instance = stde::observer_ptr<WeaponLoadout>();
        GameManager::instance = stde::observer_ptr<GameManager>();
        OrvelEngine::Camera::ResetMain();
        SceneTests::SceneManager::instance->currentScene = stde::shared_ptr<SceneTests::Scene>();
        OrvelEngine::Physics::Destroy();
        OrvelEngine::Random::Destroy();
        Records::Destroy();
        OrvelEngine::UserDataStore::Destroy();
        OrvelEngine::Input::Destroy();
        OrvelEngine::EditorState::Reset();
    }

    // What loading the scene does: active hierarchies awakened, the next start pass starting them.
    static void Load()
    {
        for (GameObject* root : scene().GetRootGameObjects())
            if (root->activeSelf())
                root->MarkAwake();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::FrameUpdater::instance->sceneDirty = true;
    }

    // One frame of unscaled length realDelta at the current time scale; the frame's presses are
    // cleared at its end, as the game loop does.
    static void Step(float realDelta = 0.02f)
    {
        OrvelEngine::Time& time = *OrvelEngine::Time::instance;
        time.unscaledDeltaTime = realDelta;
        time.deltaTime = realDelta * time.timeScale;
        OrvelEngine::FrameUpdater::StartPass();
        OrvelEngine::FrameUpdater::FixedUpdatePass();
        OrvelEngine::Physics::Step(OrvelEngine::Time::GetFixedTimestep());
        OrvelEngine::FrameUpdater::UpdatePass();
        OrvelEngine::FrameUpdater::DestroyPass();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::Input& input = *OrvelEngine::Input::instance;
        input.keysDown.Clear();
        input.keysUp.Clear();
        input.rawKeysDown.Clear();
    }

    // Frames totalling seconds, each realDelta long.
    static void Run(float seconds, float realDelta = 0.02f)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += realDelta)
            Step(realDelta);
    }

    // A manager of the level, its instance; paused or not.
    GameManager* Manager(bool paused = false)
    {
        GameManager* manager = Root("GameManager")->AddComponent<GameManager>();
        GameManager::instance = manager->observer_from_this<GameManager>();
        manager->paused = paused;
        return manager;
    }

    static const rapidjson::Value* Record(const char* key)
    {
        const rapidjson::Value& data = *Records::instance->data;
        const rapidjson::Value::ConstMemberIterator found = data.FindMember(key);
        return found != data.MemberEnd() ? &found->value : nullptr;
    }
    static int IntRecord(const char* key)
    {
        const rapidjson::Value* v = Record(key);
        return v != nullptr && v->IsInt() ? v->GetInt() : -1;
    }
    static double FloatRecord(const char* key)
    {
        const rapidjson::Value* v = Record(key);
        return v != nullptr && v->IsNumber() ? v->GetDouble() : -1.0;
    }
};
} // namespace PlayerTests
