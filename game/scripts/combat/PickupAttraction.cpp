/*
 * Decides for one frame whether a pickup is collected, and otherwise steers it. The caller keeps
 * the attracted flag between calls; Step sets it but does not clear it, so outrunning an attracted
 * pickup does not stop it.
 */
#include "game/scripts/combat/PickupAttraction.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/scripts/player/Player.h"

namespace PickupAttraction
{
bool Step(OrvelEngine::GameObject& item, bool& attracted, float attractDistance)
{
    if (Player::instance.expired())
        return false;
    OrvelEngine::GameObject* playerObject = Player::instance->gameObject;
    const OrvelEngine::Vector2 playerPosition = playerObject->transform()->position();
    const OrvelEngine::Vector2 position = item.transform()->position();
    const OrvelEngine::CircleCollider2D* circle = playerObject->GetComponent<OrvelEngine::CircleCollider2D>();
    if (circle != nullptr && (position - playerPosition).IsShorterThan(circle->radius))
        return true;
    // With a radius of 20 and attractDistance 100, an item 60 away becomes attracted and flies at
    // 800 from this same call.
    if (!attracted)
        attracted = position.Distance(playerPosition) < attractDistance;
    if (attracted && item.rigidbody2D != nullptr)
        item.rigidbody2D->SetVelocity((playerPosition - position).normalized() * HomingSpeed);
    return false;
}
} // namespace PickupAttraction
