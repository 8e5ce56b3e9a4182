#pragma once

namespace OrvelEngine
{
class GameObject;
class Transform;
} // namespace OrvelEngine
class Health;

// The level's shared objects as the game scripts look for them. Each answer tests the static behind
// it for life first, so a script in a scene without a player or a game manager skips the step.
namespace GameLookups
{
// other is the game object of the live player.
bool IsPlayer(const OrvelEngine::GameObject& other);
// The game manager's run-time roots; null without a live manager or when its scene lacks the root,
// which makes a spawn land among the scene's roots.
OrvelEngine::Transform* InstantiatedPrefabsRoot();
OrvelEngine::Transform* BulletsRoot();
OrvelEngine::Transform* EnemiesRoot();
// The Health on the live player's object; null without a player or without a Health.
Health* PlayerHealth();
// A hit on the live player: counted as damage taken in the live statistics, then taken by the
// player's Health, not critical. Each step is skipped when its object is gone.
void HurtPlayer(float damage);
// A kill counted in the live statistics; nothing without them.
void CountKill();
} // namespace GameLookups
