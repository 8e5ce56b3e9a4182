#pragma once
#include "game/scripts/combat/Bullet.h"

// The tea gun's slow bullet: a plain bullet whose impact is its tea splash, left among the enemies
// (under the "Enemies" root, in front of its other children) where the bullet ends.
class TeatimeBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit TeatimeBullet(OrvelEngine::GameObject* owner);
    ~TeatimeBullet() override = default;

    // The splash (BulletImpact) under the enemies root at the bullet's world position; nothing when
    // BulletImpact is empty.
    void OnBulletEnd() override;

    // A copy with the bullet's registered settings and DamageMax.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
};
