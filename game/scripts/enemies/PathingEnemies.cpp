/*
 * Ranks enemies by the path nodes they still have to pass, not by distance. Each AI_Base of the
 * scene is checked for an agent, a place in the physics grid and a path under way, then paired
 * with its node count. A sort over the pairs gives the order of the returned objects.
 */
#include "game/scripts/enemies/PathingEnemies.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/physics/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/scripts/enemies/AI_Base.h"

namespace
{
// The entries of the agent's path from the one it is heading past to the goal.
int NodesLeft(OrvelEngine::AI::NavMeshAgent& agent)
{
    const OrvelEngine::AI::Node* current = agent.GetCurrentNode();
    if (current == nullptr)
        return 0;
    int left = 0;
    bool counting = false;
    for (const OrvelEngine::AI::Node& entry : agent.path)
    {
        // The current node is found by address, so the loop must take entries by reference; a copy
        // would never match. With the third of five entries current, the count is 3.
        counting = counting || &entry == current;
        if (counting)
            ++left;
    }
    return left;
}
} // namespace

System::Collections::Generic::List<OrvelEngine::GameObject*> GetPathingEnemies(int count)
{
    System::Collections::Generic::List<OrvelEngine::GameObject*> result;
    OrvelEngine::SceneManagement::Scene* scene = OrvelEngine::SceneManagement::SceneManager::GetActiveScene();
    if (scene == nullptr || OrvelEngine::Physics::instance == nullptr || count <= 0)
        return result;
    std::vector<std::pair<int, OrvelEngine::GameObject*>> kept;
    for (AI_Base* enemy : scene->GetComponentsOfType<AI_Base>(false))
    {
        // The limit applies before the sort: with count 2 and enemies at 7, 5 and 1 nodes in scene
        // order, the result holds those with 5 and 7.
        if (static_cast<int>(kept.size()) >= count)
            break;
        OrvelEngine::GameObject* g = enemy->gameObject;
        if (g->navMeshAgent == nullptr || !OrvelEngine::Physics::GetGrid().Contains(g))
            continue;
        const int left = NodesLeft(*g->navMeshAgent);
        if (left > 0)
            kept.emplace_back(left, g);
    }
    // Enemies with equal counts keep their scene order.
    std::stable_sort(kept.begin(), kept.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& k : kept)
        result.Add(k.second);
    return result;
}
