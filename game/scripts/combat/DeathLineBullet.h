#pragma once
#include "core/Vector2.h"
#include "game/scripts/combat/Bullet.h"

class CameraShake;

// The death line's shot: a piercing line pushed along AimDirection by ForceMagnitude every fixed
// step. Its hit rules run on trigger contacts and never end it: every wall, destructible, enemy,
// player or reflector it passes gets a camera kick and an impact, and the line flies on until it
// leaves the physics area. Bosses take critical hits at CriticalChance; other enemies below
// InstantKillThreshold of their health may die outright.
class DeathLineBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit DeathLineBullet(OrvelEngine::GameObject* owner);
    ~DeathLineBullet() override = default;

    // The bullet's Start, then the main camera's shake.
    void Start() override;
    // The push of one fixed step.
    void FixedUpdate() override;
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    // A copy with the bullet's registered settings, DamageMax and the three hit settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    stde::observer_ptr<CameraShake> ShakeTarget; // the main camera's shake, taken in Start; empty without one
    OrvelEngine::Vector2 AimDirection;           // unit direction of the push; set by the firing gun
    float ForceMagnitude = 0.0f;                 // force per fixed step along AimDirection; set by the firing gun
    float CriticalChance = 0.0f;                 // chance of a critical hit on a boss; set by the firing gun
    float CriticalMultiplier = 0.0f;             // factor on the damage of a critical hit on a boss (registered)
    float InstantKillChance = 0.0f;              // chance, at or below, of an outright kill (registered)
    float InstantKillThreshold = 0.0f;           // fraction of MaxHealth below which a kill may be outright (registered)

private:
    // The camera kick and the impact of every hit.
    void EndEffect();
    // The hit on an enemy's Health; the combo and damage count when it was alive before the hit.
    void StrikeEnemy(OrvelEngine::GameObject& enemy);
};
