#pragma once
#include "core/SharedPtr.h"
#include "engine/scene/Script.h"
#include "game/scripts/combat/Status.h"

namespace OrvelEngine
{
class Prefab;
}

// The script of the straight-flying projectiles that the player's guns and the enemies fire, and the
// base of the special bullets. The firing code instantiates a bullet prefab, gives its body a velocity
// and sets its damage; the bullet decides what a hit does and ends itself with OnBulletEnd.
//
// A tilemap collider on a game object named "Water" also lets everything that carries a Bullet pass.
class Bullet : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit Bullet(OrvelEngine::GameObject* owner);
    ~Bullet() override = default;

    // Clears Reflected, so a bullet from a reflected prefab flies as a fresh one.
    void Awake() override;
    // The end of the flight: an instance of BulletImpact under the game manager's bullets root (the
    // scene's top level when there is no live manager or it has no such root), moved to the bullet's
    // world position. Nothing when BulletImpact is empty.
    virtual void OnBulletEnd();

    // A copy with the registered settings and DamageMax; Reflected starts clear.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    Status BulletStatus;         // carried, stored and cloned; no rule reads it
    float Damage = 0.0f;         // damage of one hit; the firing code overwrites the prefab's value
    float DamageMax = 0.0f;      // the firing weapon's DamageMax; a hit is critical when Damage / DamageMax > 0.8
    bool CanHitPlayer = false;   // the bullet may damage the player
    bool EnemyBullet = false;    // fired by an enemy: never damages objects tagged "enemy"
    bool Reflected = false;      // bounced off an object tagged "reflector"; cleared by Awake
    float FloatingTextSpread = 0.0f;                  // angle spread of the floating damage text
    float FloatingTextSpeed = 0.0f;                   // speed of the floating damage text
    stde::shared_ptr<OrvelEngine::Prefab> BulletImpact; // effect spawned where the bullet ends; may be empty
    stde::shared_ptr<OrvelEngine::Prefab> FloatingText; // floating damage text; may be empty

protected:
    // Copies what Clone copies into a copy of a subclass.
    void CopyBulletTo(Bullet& copy) const;
};
