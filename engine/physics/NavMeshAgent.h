#pragma once
#include <cstdint>

#include "core/Color.h"
#include "core/LinkedList.h"
#include "core/Vector2.h"
#include "engine/physics/NavMesh.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine::AI
{
// Finds paths over the navigation grid for its game object and follows its progress along them. It
// moves nothing itself: the enemy scripts read GetNextPosition and GetCurrentNode and steer their own
// bodies. The game object keeps a pointer to it in its navMeshAgent slot.
//
// A path is a list of node copies from the second step after the start to the goal; each copy keeps
// the grid's parent pointer, the grid node one step closer to the start. The agent heads for the
// parent of its current entry, and an entry counts as reached once the agent stands on a node next
// to it. Searches run only when the target moves to another node or a search is forced.
//
// Agents come from a pool of 256. Reflected as "NavMeshAgent" without properties of its own.
class NavMeshAgent : public Behavior, public IUpdateHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit NavMeshAgent(GameObject* owner);
    ~NavMeshAgent() override = default;

    // A new agent for the new owner with its own colour and no progress, holding a copy of the path.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // Warns when there is no grid to search; the agent stays enabled and simply finds no path.
    void Start() override;
    // Advances current once the agent stands next to it.
    void OnUpdate() override;

    // Requests a path to the world point; false only when the agent is far from the camera (outside
    // the physics grid). An unknown or blocked target node, or the node of the last target, searches
    // nothing (unless a search is forced).
    bool SetDestination(const Vector2& target);
    void SetForceRepath(bool value);
    // The entry of path the agent is heading past; null without a path.
    Node* const& GetCurrentNode();
    // The position to head for (a node's lower-left corner); (0, 0) without a path.
    Vector2 GetNextPosition();
    // The A* search between two world points; on success it replaces path. False when either point
    // is off the grid or the goal cannot be reached, leaving path and current as they were.
    bool FindPath(const Vector2& from, const Vector2& to);
    // Editor debug view: the path's steps as wide lines in pathColour.
    void DrawPath();

    System::Collections::Generic::LinkedList<Node> path; // copies of the path's nodes, start excluded
    bool forceRepath;      // the next SetDestination searches even for the last target's node
    Color pathColour;      // of the debug lines: random red, green and blue, alpha 0.7
    Node* current;         // the entry of path being headed past; points into path, null without one
    Node* lastTarget;      // the grid node of the last target searched for; null before the first
    uint32_t gridGeneration; // the node table current, lastTarget and the path's parents point into

private:
    // After a rebuild of the node table the stored grid pointers are dangling: forget the path, the
    // progress and the last target.
    void ForgetStaleGrid();
    void Retrace(Node* start, Node* goal);
};
} // namespace OrvelEngine::AI
