/*
 * Breaks a barrel on contact and clears the way where it stood. Both contact callbacks lead to
 * Touch, which decides whether the other object counts, and Break then spawns the leftovers,
 * destroys the object and calls OpenNavigation. The nodes are unblocked before the agents are told
 * to search again, so that their new paths can use the freed cells.
 */
#include "game/scripts/combat/Barrel.h"

#include <rttr/registration>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/NavMesh.h"
#include "engine/physics/NavMeshAgent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/RegisteredClone.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "game/scripts/GameScriptPools.h"
#include "game/scripts/GameScriptRegistration.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/combat/Coin.h"
#include "game/scripts/player/BraidBash.h"

Barrel::Barrel(OrvelEngine::GameObject* owner) : Script(owner)
{
}

stde::shared_ptr<OrvelEngine::Component> Barrel::Clone(OrvelEngine::GameObject& newOwner)
{
    return OrvelEngine::CloneRegistered(*this, newOwner);
}

void Barrel::OnColliderEnter(OrvelEngine::GameObject& other)
{
    Touch(other);
}

void Barrel::OnTriggerEnter(OrvelEngine::GameObject& other)
{
    Touch(other);
}

void Barrel::Touch(OrvelEngine::GameObject& other)
{
    // Several objects can touch the barrel before it is removed; without this check each of them
    // would leave another drop and explosion.
    if (gameObject->destroyed)
        return;
    if (other.GetComponent<Bullet>() != nullptr || other.GetComponent<BraidBash>() != nullptr || other.HasTag("boss"))
        Break();
}

void Barrel::Break()
{
    // Without a "Destructibles" object the leftovers land among the scene's roots.
    OrvelEngine::GameObject* destructibles = OrvelEngine::GameObject::Find("Destructibles");
    OrvelEngine::Transform* parent = destructibles != nullptr ? destructibles->transform() : nullptr;
    const OrvelEngine::Vector2 at = transform()->position();
    OrvelEngine::GameObject* drop = OrvelEngine::Prefab::Instantiate(DropObject, parent, at, false);
    if (drop != nullptr)
    {
        if (Coin* coin = drop->GetComponent<Coin>())
        {
            // The barrel's range replaces the one the coin prefab came with, and the value is
            // rolled from it here.
            coin->MinValue = CoinMinValue;
            coin->MaxValue = CoinMaxValue;
            coin->Value = OrvelEngine::Random::Range(CoinMinValue, CoinMaxValue);
        }
    }
    OrvelEngine::Prefab::Instantiate(ExplodePrefab, parent, at, false);
    // OpenNavigation still reads this object's collider after Destroy, so the order relies on the
    // object staying in memory until Break returns.
    gameObject->Destroy();
    OpenNavigation();
}

void Barrel::OpenNavigation()
{
    // With another collider shape, or without a NavMesh, no node is unblocked, but the agents are
    // still told to search again.
    auto* circle = dynamic_cast<OrvelEngine::CircleCollider2D*>(gameObject->collider2D);
    if (circle != nullptr && OrvelEngine::AI::NavMesh::instance != nullptr)
    {
        // The steps are half a cell, rounded down, so that the samples do not jump over a node: a
        // cell of 32 gives 2 * 32 / 4 = 16, a cell of 5 gives 10 / 4 = 2.
        const OrvelEngine::Vector2Int& cell = OrvelEngine::AI::NavMesh::instance->spacing;
        // At least one unit: a cell of width 1 would give a step of 0 and the walk would never end.
        const int stepX = MathUtil::Max((2 * cell.x) / 4, 1);
        const int stepY = MathUtil::Max((2 * cell.y) / 4, 1);
        const OrvelEngine::Vector2 c = circle->GetCentre();
        const float r = circle->GetRadius();
        const auto open = [](float x, float y) {
            if (OrvelEngine::AI::Node* node = OrvelEngine::AI::NavMesh::NodeAt(OrvelEngine::Vector2(x, y)))
                node->blocked = false;
        };
        // Samples the circle in rows from its lowest y upward: centre y 100, radius 20 and step 16
        // give rows at 80, 96 and 112.
        for (float y = c.y - r; y < c.y + r; y += static_cast<float>(stepY))
        {
            // Each row is walked outward from the centre column, once to either side, and stops at
            // the first point outside. A circle has no gaps along a row, so nothing beyond that
            // point is missed.
            for (float x = c.x; circle->OverlapPoint(OrvelEngine::Vector2(x, y)); x += static_cast<float>(stepX))
                open(x, y);
            for (float x = c.x; circle->OverlapPoint(OrvelEngine::Vector2(x, y)); x -= static_cast<float>(stepX))
                open(x, y);
        }
    }
    OrvelEngine::SceneManagement::Scene* scene = OrvelEngine::SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr)
        return;
    for (OrvelEngine::AI::NavMeshAgent* agent : scene->GetComponentsOfType<OrvelEngine::AI::NavMeshAgent>(false))
        agent->SetForceRepath(true);
}

RTTR_REGISTRATION
{
    RegisterGameScript<Barrel>("Barrel", GameScriptPools::Barrel)
        .property("DropObject", &Barrel::DropObject)
        .property("ExplodePrefab", &Barrel::ExplodePrefab)
        .property("CoinMinValue", &Barrel::CoinMinValue)
        .property("CoinMaxValue", &Barrel::CoinMaxValue);
}
