#pragma once
#include "core/Vector2.h"
#include "game/scripts/combat/Bullet.h"

namespace OrvelEngine
{
class Rigidbody2D;
}

// The Deafshot's pellet: it zigzags, switching every switchInterval seconds between its forward
// velocity plus and minus a sideways one, and knocks back the enemies whose triggers it passes.
// Solid contacts follow the bullet's hit rules.
class DeafshotBullet : public Bullet
{
    RTTR_ENABLE(Bullet)

public:
    explicit DeafshotBullet(OrvelEngine::GameObject* owner);
    ~DeafshotBullet() override = default;

    // The bullet's Start, then the forward velocity as fired, its sideways partner and a random side.
    void Start() override;
    // Ends the pellet off the physics area, then runs the zigzag clock; nothing while paused.
    void Update() override;
    // Knocks back an enemy (away from a point behind the pellet's flight) and hurts the player when
    // the pellet may hit the player.
    void OnTriggerEnter(OrvelEngine::GameObject& other) override;

    // A copy with the bullet's registered settings, DamageMax and the three zigzag settings.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;

    bool SideToggle = false;               // which side the next switch turns to
    OrvelEngine::Vector2 ForwardVelocity;  // the velocity as fired, read at Start
    OrvelEngine::Vector2 SideVelocity;     // perpendicular (y, -x) to ForwardVelocity, sideSpeed long
    float SwitchTimer = 0.0f;              // seconds since the last switch
    float switchInterval = 0.0f;           // seconds between switches (registered)
    float sideSpeed = 0.0f;                // sideways speed (registered)
    float knockBackSpeed = 0.0f;           // how far behind the pellet the knock-back's point lies (registered)
    stde::observer_ptr<OrvelEngine::Rigidbody2D> Body; // own body, taken in Start
};
