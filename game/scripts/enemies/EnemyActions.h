#pragma once
#include "core/SharedPtr.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
class Animator;
class GameObject;
class Prefab;
class Transform;
} // namespace OrvelEngine
class AI_Base;

// Small steps the common enemies share.
namespace EnemyActions
{
// The enemy's Health holds 1e-6 hit points or less; an enemy without a Health never dies.
bool IsDead(const AI_Base& enemy);
// The start of an enemy Update that handles its own death: nothing while the game is paused (false);
// a dead enemy runs its death handler at once (false); otherwise the AI_Base Update runs (true).
bool RunBaseUpdate(AI_Base& enemy);
// Plays layer unless it is already the current one; nothing without a live animator.
void PlayUnlessCurrent(const stde::observer_ptr<OrvelEngine::Animator>& animator, const char* layer);
// The current layer is layer (false without a live animator).
bool IsCurrent(const stde::observer_ptr<OrvelEngine::Animator>& animator, const char* layer);
// An instance of prefab under parent at the world position; null for an empty prefab or when its
// pool refused a copy, and the caller then skips what it would have done with it.
OrvelEngine::GameObject* SpawnAt(const stde::shared_ptr<OrvelEngine::Prefab>& prefab,
                                 OrvelEngine::Transform* parent, const OrvelEngine::Vector2& position);
// The point the enemy's navigation agent heads for next, in world units: its next path position
// through the local-to-world matrix of the scene object "Pathfinding" (as it stands when there is no
// such object).
OrvelEngine::Vector2 NextRoutePoint(AI_Base& enemy);
// A boss that wakes shows its bar, the scene object "BossHealthBar", which the level may hold hidden
// until then; nothing when there is none.
void ShowBossHealthBar();
} // namespace EnemyActions
