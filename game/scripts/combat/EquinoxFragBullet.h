#pragma once
#include "core/Vector2.h"
#include "game/scripts/combat/Bullet.h"

// A light bullet of an Equinox split: it rolls its own damage, turns solid after a delay (so it does
// not strike the enemy it split on at once) and ends with an impact once it has come to a stop.
class EquinoxFragBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit EquinoxFragBullet(OrvelEngine::GameObject* owner);
    ~EquinoxFragBullet() override = default;

    // The plain start, then the damage rolled in [DamageMin, DamageMax], and the roll's top handed to
    // the base for the critical test.
    void Start() override;
    // Turns the collider on once enableColliderAfterDuration has passed; ends the fragment when it
    // moved less than 0.005 since the last frame.
    void Update() override;

    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    OrvelEngine::Vector2 LastPosition; // world position at the previous frame; the spawn point at Start
    float DamageMin = 0.0f;            // lower end of the damage roll (registered)
    float DamageMax = 0.0f;            // upper end of the damage roll; hides the base's DamageMax (registered)
    float enableColliderAfterDuration = 0.0f; // seconds before the collider turns on (registered)
    float ColliderTimer = 0.0f;        // seconds since the start, scaled time
};
