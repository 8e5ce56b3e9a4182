#pragma once
#include "core/Vector2.h"
#include "engine/scene/GameObject.h"

class Bullet;

// What the guns with shots of their own (shotguns, death lines, tea sprayers) do to a bullet once
// their shot has made it.
namespace GunShots
{
// The T of a freshly made shot; null, with the shot destroyed, when it has none (its prefab is of
// another kind, or T's pool was exhausted and the copy was made without it) or nothing was made.
template <class T>
T* Take(OrvelEngine::GameObject* shot)
{
    if (shot == nullptr)
        return nullptr;
    T* bullet = shot->GetComponent<T>();
    if (bullet == nullptr)
        shot->Destroy();
    return bullet;
}
// v turned counter-clockwise by degrees.
OrvelEngine::Vector2 Turn(const OrvelEngine::Vector2& v, float degrees);
// The velocity of the shot's body; nothing without one.
void Launch(Bullet& shot, const OrvelEngine::Vector2& velocity);

// One pellet of a shotgun volley: its speed and its turn off the aim, drawn in this order before the
// pellet is made, so each pellet of a volley flies its own way.
struct Pellet
{
    static Pellet Draw(float minSpeed, float maxSpeed, float spread);
    // Along aim at speed, turned by angle.
    OrvelEngine::Vector2 Velocity(const OrvelEngine::Vector2& aim) const;

    float speed; // between the gun's MinSpeed and MaxSpeed
    float angle; // degrees, within Spread either side of the aim
};
} // namespace GunShots
