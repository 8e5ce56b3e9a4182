#pragma once
#include <filesystem>

#include <gtest/gtest.h>

#include "core/File.h"
#include "engine/runtime/AssetDatabase.h"
#include "engine/runtime/Resources.h"
#include "engine/scene/Prefab.h"
#include "game/scripts/GameScriptFactory.h"

#include "core/ObjectPool.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/NavMeshSurface.h"
#include "engine/physics/Tilemap.h"
#include "engine/runtime/Records.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/flow/GameManager.h"
#include "game/scripts/player/Player.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace EnemyTests
{
using namespace PhysicsTests;
using OrvelEngine::Color;
using OrvelEngine::Vector2Int;
using OrvelEngine::AI::NavMesh;
using OrvelEngine::AI::NavMeshAgent;
using OrvelEngine::AI::Node;

// A level for enemies: the physics world, a navigation grid of 16-unit nodes laid over the tilemap
// of the root "Pathfinding" (the player and the enemies are tagged, so they block no node) (32-unit cells from (0, 0) to (20, 10), so the nodes cover about
// (-16, 5) to (688, 357)), the player with a circle body, the records, and prefabs read from
// "assets/" of a scratch working directory with the game's script factory. Frames run the game
// loop's passes with one physics step each.
class EnemyFixture : public PhysicsFixture
{
protected:
    const std::filesystem::path previousDirectory = std::filesystem::current_path();

    EnemyFixture()
    {
        const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "km_enemy_tests";
        std::filesystem::create_directories(scratch);
        std::filesystem::current_path(scratch);
        OrvelEngine::Resources::Instantiate();
        OrvelEngine::Resources::SetResourcesFolder("assets");
        OrvelEngine::AssetDatabase::Instantiate();
        OrvelEngine::AssetDatabase::SetScriptFactory(&CreateGameScript);
        OrvelEngine::Records::Instantiate();
        NavMesh::Instantiate();
        mapObject = Root("Pathfinding", Vector2(0.0f, 0.0f));
        OrvelEngine::Tilemaps::Tilemap* map = mapObject->AddComponent<OrvelEngine::Tilemaps::Tilemap>();
        map->SetCellSize(Vector2(32.0f, 32.0f));
        map->minCell = Vector2Int(0, 0);
        map->maxCell = Vector2Int(20, 10);

        playerObject = Root("Player", Vector2(600.0f, 180.0f));
        AddBody(playerObject);
        AddCircle(playerObject, 10.0f);
        playerObject->AddTag("player");
        player = playerObject->AddComponent<Player>();
        Player::instance = player->observer_from_this<Player>();
        TakeLog();
    }

    ~EnemyFixture() override
    {
        Player::instance = stde::observer_ptr<Player>();
        GameManager::instance = stde::observer_ptr<GameManager>();
        NavMesh::Destroy();
        NavMesh::nodes.clear();
        OrvelEngine::Records::Destroy();
        OrvelEngine::AssetDatabase::SetScriptFactory(nullptr);
        OrvelEngine::AssetDatabase::Destroy();
        OrvelEngine::Resources::Destroy();
        std::filesystem::current_path(previousDirectory);
    }

    // A prefab written to "assets/<name>.prefab" from the game-object JSON and loaded.
    static stde::shared_ptr<OrvelEngine::Prefab> MakePrefab(const char* name, const char* json)
    {
        File::WriteAllText(String("assets/") + name + ".prefab", json);
        return OrvelEngine::Resources::Load<OrvelEngine::Prefab>(name);
    }

    // A solid crate standing at position; crates placed before BuildGrid block their nodes.
    GameObject* Crate(const Vector2& position, float size = 16.0f)
    {
        GameObject* g = Root("Crate", position);
        AddBody(g, RigidbodyType2D::Static);
        AddBox(g, size, size);
        return g;
    }

    void BuildGrid() { mapObject->AddComponent<OrvelEngine::AI::NavMeshSurface>()->Awake(); }

    // The components an enemy script needs: a body with a circle, a navigation agent and a sprite
    // image, then the script itself.
    template <class T>
    T* Enemy(const Vector2& position, const char* name = "Enemy")
    {
        GameObject* g = Root(name, position);
        g->AddTag("enemy");
        AddBody(g);
        AddCircle(g, 6.0f);
        g->AddComponent<NavMeshAgent>();
        g->AddComponent<OrvelEngine::UI::AnimatedImage>();
        return g->AddComponent<T>();
    }

    // What loading a scene does: the next start pass awakens what is built so far.
    static void Load()
    {
        for (GameObject* root : scene().GetRootGameObjects())
            if (root->activeSelf())
                root->MarkAwake();
        OrvelEngine::FrameUpdater::SyncScene();
        OrvelEngine::FrameUpdater::instance->sceneDirty = true;
    }

    // One frame of realDelta seconds at the current time scale: start, fixed update and a physics
    // step, update, destroy.
    static void Frame(float realDelta = 0.02f)
    {
        Time::instance->unscaledDeltaTime = realDelta;
        Time::instance->deltaTime = realDelta * Time::instance->timeScale;
        OrvelEngine::FrameUpdater::StartPass();
        OrvelEngine::FrameUpdater::FixedUpdatePass();
        Physics::Step(Time::GetFixedTimestep());
        OrvelEngine::FrameUpdater::UpdatePass();
        OrvelEngine::FrameUpdater::DestroyPass();
        OrvelEngine::FrameUpdater::SyncScene();
    }

    static Vector2 CentreOf(int column, int row) { return NavMesh::nodes[column][row].centre; }

    GameObject* mapObject;
    GameObject* playerObject;
    Player* player;
};
} // namespace EnemyTests
