/*
 * Applies boss hits to the player: StrikePlayer deals the damage through GameLookups first and
 * then reuses KnockPlayer, which does nothing once Player::instance has expired.
 */
#include "game/scripts/combat/BossAttacks.h"

#include "game/scripts/combat/GameLookups.h"
#include "game/scripts/player/Player.h"

namespace BossAttacks
{
void KnockPlayer(const OrvelEngine::Vector2& from, float force)
{
    if (!Player::instance.expired())
        Player::instance->Knockback(from, force);
}

void StrikePlayer(float damage, const OrvelEngine::Vector2& from, float force)
{
    GameLookups::HurtPlayer(damage);
    KnockPlayer(from, force);
}
} // namespace BossAttacks
