/*
 * Stateless helpers for enemy scripts, working on the enemy or animator passed in, or on scene
 * objects found by name.
 */
#include "game/scripts/enemies/EnemyActions.h"

#include "core/Matrix3x3.h"
#include "engine/animation/Animator.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "game/scripts/combat/Health.h"
#include "game/scripts/enemies/AI_Base.h"
#include "game/scripts/flow/GameManager.h"

namespace EnemyActions
{
bool IsDead(const AI_Base& enemy)
{
    return !enemy.health.expired() && enemy.health->IsDead();
}

bool RunBaseUpdate(AI_Base& enemy)
{
    if (GameManager::IsPaused())
        return false;
    if (IsDead(enemy))
    {
        enemy.OnDeathState();
        return false;
    }
    // The qualified name calls the AI_Base version directly. A virtual call would land in the
    // derived Update that called this function and recurse without end.
    enemy.AI_Base::Update();
    return true;
}

void PlayUnlessCurrent(const stde::observer_ptr<OrvelEngine::Animator>& animator, const char* layer)
{
    if (!animator.expired() && animator->GetCurrentLayerName() != layer)
        animator->Play(layer);
}

bool IsCurrent(const stde::observer_ptr<OrvelEngine::Animator>& animator, const char* layer)
{
    return !animator.expired() && animator->GetCurrentLayerName() == layer;
}

OrvelEngine::GameObject* SpawnAt(const stde::shared_ptr<OrvelEngine::Prefab>& prefab, OrvelEngine::Transform* parent,
                                 const OrvelEngine::Vector2& position)
{
    return OrvelEngine::Prefab::Instantiate(prefab, parent, position, false);
}

OrvelEngine::Vector2 NextRoutePoint(AI_Base& enemy)
{
    // The enemy must have a navAgent, as it is used here without a test.
    const OrvelEngine::Vector2 next = enemy.navAgent->GetNextPosition();
    OrvelEngine::GameObject* grid = OrvelEngine::GameObject::Find("Pathfinding");
    // The matrix applies the grid object's placement: with the grid at (100, 0) and scaled by 2,
    // the path position (10, 5) becomes (120, 10).
    return grid != nullptr ? grid->transform()->GetLocalToWorldMatrix().MultiplyPoint(next) : next;
}
void ShowBossHealthBar()
{
    if (OrvelEngine::GameObject* bar = OrvelEngine::GameObject::Find("BossHealthBar"))
        bar->SetActive(true);
}
} // namespace EnemyActions
