#pragma once

namespace OrvelEngine
{
class GameObject;
}

// The homing and pick-up rule that coins and dropped items share. Both are collected once they come
// within the player's circle radius or touch the player's object; once the player came near they fly
// at the player for good.
namespace PickupAttraction
{
// Speed at which an attracted pickup flies at the player.
constexpr float HomingSpeed = 800.0f;

// One frame of the rule for the pickup item: true when the live player is within the radius of its
// CircleCollider2D (collect now). Otherwise attracted becomes set once the player is closer than
// attractDistance, and while it is set the item's body heads for the player. False, and nothing
// moves, without a live player.
bool Step(OrvelEngine::GameObject& item, bool& attracted, float attractDistance);
} // namespace PickupAttraction
