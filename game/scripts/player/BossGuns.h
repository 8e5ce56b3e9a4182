#pragma once
#include "core/Vector2.h"

class Bullet;
class Lucina_Left_Hand;
class Weapon;

// What the twin boss's guns share: the hand aims them and times their volleys, so they never touch
// their own fire clock or ammunition, and every bullet they make may hit the player.
namespace BossGuns
{
// The muzzle flash of gun shows; its fire clock and ammunition stay as they are.
void ShowFlash(Weapon& gun);
// The bullet is the boss's: it may hit the player and never hurts enemies.
void MarkHostile(Bullet& shot);
// The hand's aim at the player into direction and angle, and the hand turned to that angle; nothing
// without a hand.
void AimHand(Lucina_Left_Hand* hand, OrvelEngine::Vector2& direction, float& angle);
// The hand's volley is over: it idles, its shooting state is 2 and its next turn starts from 0.
void EndVolley(Lucina_Left_Hand& hand);
// The unit direction from a point to the live player; zero without one.
OrvelEngine::Vector2 TowardsPlayer(const OrvelEngine::Vector2& from);
} // namespace BossGuns
