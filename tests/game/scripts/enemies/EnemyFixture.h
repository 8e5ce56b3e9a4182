#pragma once
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/NavMeshSurface.h"
#include "engine/physics/Tilemap.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/AI_Base.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/game/scripts/ArenaFixture.h"

namespace EnemyTests
{
using namespace ArenaTests;
using PhysicsTests::Near;
using OrvelEngine::Color;
using OrvelEngine::Vector2Int;
using OrvelEngine::AI::NavMesh;
using OrvelEngine::AI::NavMeshAgent;
using OrvelEngine::AI::Node;

// The arena with a navigation grid of 16-unit nodes laid over the tilemap of the root "Pathfinding"
// (32-unit cells from (0, 0) to (20, 10), so the nodes cover about (-16, 5) to (688, 357)), and the
// player at (600, 180). The player and the enemies are tagged, so the grid's build leaves their
// nodes open; crates placed before BuildGrid block theirs.
class EnemyFixture : public ArenaFixture
{
protected:
    EnemyFixture() : ArenaFixture(Vector2(600.0f, 180.0f))
    {
        NavMesh::Instantiate();
        mapObject = Root("Pathfinding");
        OrvelEngine::Tilemaps::Tilemap* map = mapObject->AddComponent<OrvelEngine::Tilemaps::Tilemap>();
        map->SetCellSize(Vector2(32.0f, 32.0f));
        map->minCell = Vector2Int(0, 0);
        map->maxCell = Vector2Int(20, 10);
        playerObject->AddTag("player");
        TakeLog();
    }

    ~EnemyFixture() override
    {
        NavMesh::Destroy();
        NavMesh::nodes.clear();
    }

    // A solid crate standing at position.
    static GameObject* Crate(const Vector2& position, float size = 16.0f)
    {
        GameObject* g = Root("Crate");
        g->transform()->SetPosition(position);
        g->AddComponent<Rigidbody2D>()->bodyType = OrvelEngine::RigidbodyType2D::Static;
        BoxCollider2D* box = g->AddComponent<BoxCollider2D>();
        box->width = size;
        box->height = size;
        return g;
    }

    void BuildGrid() { mapObject->AddComponent<OrvelEngine::AI::NavMeshSurface>()->Awake(); }

    // The components an enemy script needs (a body with a circle, a navigation agent, a sprite image
    // and a Health of 100), then the script itself.
    template <class T>
    static T* Enemy(const Vector2& position, const char* name = "Enemy")
    {
        GameObject* g = Root(name);
        g->transform()->SetPosition(position);
        g->AddTag("enemy");
        g->AddComponent<Rigidbody2D>();
        g->AddComponent<CircleCollider2D>()->radius = 6.0f;
        g->AddComponent<NavMeshAgent>();
        g->AddComponent<OrvelEngine::UI::AnimatedImage>();
        AddHealth(g, 100.0f);
        return g->AddComponent<T>();
    }

    static Health* AddHealth(GameObject* g, float maxHealth)
    {
        Health* health = g->AddComponent<Health>();
        health->MaxHealth = maxHealth;
        health->DamageReductionFactor = 1.0f;
        return health;
    }

    static Vector2 CentreOf(int column, int row) { return NavMesh::nodes[column][row].centre; }

    GameObject* mapObject;
};
} // namespace EnemyTests
