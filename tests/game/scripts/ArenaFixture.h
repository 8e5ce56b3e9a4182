#pragma once
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/File.h"
#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Input.h"
#include "engine/runtime/Records.h"
#include "engine/runtime/Time.h"
#include "engine/scene/FrameUpdater.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "tests/engine/scene/SceneFixture.h"
#include "tests/game/GameFrame.h"

namespace ArenaTests
{
using OrvelEngine::BoxCollider2D;
using OrvelEngine::CircleCollider2D;
using OrvelEngine::GameObject;
using OrvelEngine::Rigidbody2D;
using OrvelEngine::Time;
using OrvelEngine::Vector2;

// A level in miniature for the game scripts: files under a scratch "assets/", physics without
// gravity around a "Main Camera" at the origin, input, records in memory, a game manager with its three run-time roots
// and a player stand-in (a body with a circle of radius 10 at playerStart). The manager and the
// player script are held by the fixture, not attached and cut off from their objects' events, so
// their own hooks never run: each test drives only the scripts it puts in the scene.
class ArenaFixture : public SceneTests::AssetSceneFixture
{
protected:
    explicit ArenaFixture(const Vector2& playerStart = Vector2(0.0f, 0.0f)) : AssetSceneFixture(&CreateGameScript)
    {
        Time::Configure(0.1f, 0.02f, 1);
        OrvelEngine::Random::Instantiate();
        OrvelEngine::Random::SetSeed(11);
        OrvelEngine::Physics::Instantiate();
        OrvelEngine::Physics::SetGravityAndExtrusion(Vector2(0.0f, 0.0f), 100.0f);
        OrvelEngine::Input::Instantiate();
        OrvelEngine::Records::Instantiate(); // in memory: nothing here saves them
        OrvelEngine::Camera::ResetMain();
        cameraObject = Root("Main Camera");
        cameraObject->AddComponent<OrvelEngine::Camera>()->SetOrthographicSize(100.0f);

        managerObject = Root("GameManager");
        manager = ObjectPool<GameManager>::Create(managerObject);
        Unhook(*manager);
        manager->instantiatedPrefabsRoot = Root("InstantiatedPrefabs")->transform();
        manager->bulletsRoot = Root("Bullets")->transform();
        manager->enemiesRoot = Root("Enemies")->transform();
        GameManager::instance = manager->observer_from_this<GameManager>();

        playerObject = Root("Player");
        playerObject->transform()->SetPosition(playerStart);
        playerObject->AddComponent<Rigidbody2D>();
        playerObject->AddComponent<CircleCollider2D>()->radius = 10.0f;
        player = ObjectPool<Player>::Create(playerObject);
        Unhook(*player);
        Player::instance = player->observer_from_this<Player>();
    }

    ~ArenaFixture() override
    {
        Player::instance = stde::observer_ptr<Player>();
        GameManager::instance = stde::observer_ptr<GameManager>();
        OrvelEngine::Camera::ResetMain();
        OrvelEngine::SceneManagement::SceneManager::instance->currentScene.reset();
        OrvelEngine::Records::Destroy();
        OrvelEngine::Input::Destroy();
        OrvelEngine::Physics::Destroy();
        OrvelEngine::Random::Destroy();
    }

    // Drops the script's subscriptions to its owner's awake and contact events.
    static void Unhook(OrvelEngine::Script& script)
    {
        script.awakeListener.reset();
        script.colliderEnterListener.reset();
        script.triggerEnterListener.reset();
        script.triggerStayListener.reset();
        script.triggerExitListener.reset();
    }

    // What loading does to the roots built so far (see FrameFixture::Load).
    static void Load() { GameFrame::Load(); }

    // One frame of the game loop lasting dt of real time at the current time scale: start pass,
    // fixedSteps fixed steps each with a physics step, update, destroy, sync; then this frame's
    // key presses are forgotten.
    static void Frame(float dt = 0.02f, int fixedSteps = 1)
    {
        GameFrame::Run(dt, fixedSteps, true);
        GameFrame::EndKeys();
    }

    // Frames of dt until seconds have passed.
    static void Run(float seconds, float dt = 0.02f)
    {
        const int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i)
            Frame(dt);
    }

    // A press of key this frame (released first, so it counts as a new press).
    static void Press(OrvelEngine::KeyCode key)
    {
        OrvelEngine::Input::SetKeyState(key, false);
        OrvelEngine::Input::SetKeyState(key, true);
    }

    // Writes assets/<name>.prefab and loads it.
    static stde::shared_ptr<OrvelEngine::Prefab> WritePrefab(const std::string& name, const std::string& json)
    {
        File::WriteAllText("assets/" + name + ".prefab", json);
        return OrvelEngine::Resources::Load<OrvelEngine::Prefab>(name);
    }

    // A root at position with a trigger box of the given size.
    static GameObject* TriggerBox(const char* name, const Vector2& position, float width, float height)
    {
        GameObject* g = Root(name);
        g->transform()->SetPosition(position);
        BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
        box->width = width;
        box->height = height;
        box->isTrigger = true;
        return g;
    }

    void MovePlayer(const Vector2& position) { playerObject->transform()->SetPosition(position); }

    static int ChildCount(OrvelEngine::Transform* root) { return root->childCount(); }

    static const String& PendingScene()
    {
        return OrvelEngine::SceneManagement::SceneManager::instance->pendingSceneName;
    }

    GameObject* cameraObject = nullptr;
    GameObject* managerObject = nullptr;
    stde::shared_ptr<GameManager> manager;
    GameObject* playerObject = nullptr;
    stde::shared_ptr<Player> player;
};
} // namespace ArenaTests
