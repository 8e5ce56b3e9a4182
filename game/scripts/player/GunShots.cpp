/*
 * Gives fresh bullets their flight: Draw picks a pellet's speed and angle, Velocity applies them
 * to the gun's aim, and Launch hands the result to the bullet's body.
 */
#include "game/scripts/player/GunShots.h"

#include "core/Matrix3x3.h"
#include "core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "game/scripts/combat/Bullet.h"

namespace GunShots
{
OrvelEngine::Vector2 Turn(const OrvelEngine::Vector2& v, float degrees)
{
    return OrvelEngine::Matrix3x3::CreateRotation(degrees).MultiplyVector(v);
}

void Launch(Bullet& shot, const OrvelEngine::Vector2& velocity)
{
    if (OrvelEngine::Rigidbody2D* body = shot.gameObject->rigidbody2D)
        body->SetVelocity(velocity);
}

Pellet Pellet::Draw(float minSpeed, float maxSpeed, float spread)
{
    Pellet pellet;
    pellet.speed = OrvelEngine::Random::Range(minSpeed, maxSpeed);
    pellet.angle = OrvelEngine::Random::Range(-spread, spread);
    return pellet;
}

OrvelEngine::Vector2 Pellet::Velocity(const OrvelEngine::Vector2& aim) const
{
    // With aim (1, 0), speed 10 and angle 90 this gives (0, 10).
    return Turn(aim * speed, angle);
}
} // namespace GunShots
