#pragma once
#include "core/Vector2.h"

// What the bosses and their attack objects do to the player. Each step is skipped when the live
// player (or its statistics, or its Health) is gone.
namespace BossAttacks
{
// Pushes the live player away from a point with the force (ignored while a knockback runs).
void KnockPlayer(const OrvelEngine::Vector2& from, float force);
// A hit on the live player: damage taken in the statistics and by its Health (not critical), then
// the push away from a point.
void StrikePlayer(float damage, const OrvelEngine::Vector2& from, float force);
} // namespace BossAttacks
