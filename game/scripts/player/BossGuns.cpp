/*
 * Small helpers for guns that are driven by a boss's hand instead of their own timing. They work
 * directly on the gun, bullet or hand passed in and keep no state.
 */
#include "game/scripts/player/BossGuns.h"

#include "engine/animation/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/AnimatedImage.h"
#include "game/scripts/combat/Bullet.h"
#include "game/scripts/enemies/Lucina_Left_Hand.h"
#include "game/scripts/player/Player.h"
#include "game/scripts/player/Weapon.h"

namespace BossGuns
{
void ShowFlash(Weapon& gun)
{
    // Each part is tested on its own, so a gun with only one of the two still shows it.
    if (!gun.MuzzleFlareAnimator.expired())
        gun.MuzzleFlareAnimator->SetEnabled(true);
    if (!gun.MuzzleFlareImage.expired())
        gun.MuzzleFlareImage->SetEnabled(true);
}

void MarkHostile(Bullet& shot)
{
    shot.CanHitPlayer = true;
    shot.EnemyBullet = true;
}

void AimHand(Lucina_Left_Hand* hand, OrvelEngine::Vector2& direction, float& angle)
{
    if (hand == nullptr)
        return;
    // Aim must come first, because it writes the angle that the rotation uses. Without a hand,
    // both outputs keep the caller's values.
    hand->Aim(direction, angle);
    hand->transform()->SetLocalRotation(Lucina_Left_Hand::HandAngle(angle));
}

void EndVolley(Lucina_Left_Hand& hand)
{
    hand.idle = true;
    hand.shootState = Lucina_Left_Hand::VolleyOver;
    hand.turnProgress = 0.0f;
}

OrvelEngine::Vector2 TowardsPlayer(const OrvelEngine::Vector2& from)
{
    if (Player::instance.expired())
        return OrvelEngine::Vector2(0.0f, 0.0f);
    return (Player::instance->transform()->position() - from).normalized();
}
} // namespace BossGuns
