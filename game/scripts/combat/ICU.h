#pragma once
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/scene/Script.h"

namespace OrvelEngine
{
class Prefab;
class Rigidbody2D;
namespace ParticleSystem
{
class ForceField;
}
} // namespace OrvelEngine
class Health;

// A homing orb of the bosses: it drifts out along the velocity its launcher gave it for two seconds,
// speeding up every frame, then chases the player at an ever-growing speed. Reaching or touching the
// player hurts it and pushes it lightly; the orb ends in one explosion whether it hits the player,
// touches anything else or is shot down. The Dreadnaught's missiles are orbs too.
class ICU : public OrvelEngine::Script
{
    RTTR_ENABLE(OrvelEngine::Script)

public:
    explicit ICU(OrvelEngine::GameObject* owner);
    ~ICU() override = default;

    // A copy with the registered settings and the flight as it stands, not started.
    stde::shared_ptr<OrvelEngine::Component> Clone(OrvelEngine::GameObject& newOwner) override;
    // Two seconds of drift, no explosion yet.
    void Awake() override;
    // Takes its parts; the launcher's velocity becomes the drift direction, scaled by Speed and this
    // frame's delta.
    void Start() override;
    void Update() override;
    void OnColliderEnter(OrvelEngine::GameObject& other) override;

    // After the drift: Speed grows by Acceleration and the orb flies straight at the player at Speed.
    void Home();

    stde::observer_ptr<Health> health;                       // own Health, taken in Start; the orb can be shot down
    stde::observer_ptr<OrvelEngine::Rigidbody2D> rigidbody;  // own body, taken in Start
    OrvelEngine::ParticleSystem::ForceField* trail = nullptr; // force field of child 0, streaming the particles behind; null when none
    stde::shared_ptr<OrvelEngine::Prefab> ExplosionPrefab;   // the blast left where the orb ends (registered)
    OrvelEngine::Vector2 launchDirection;                    // the velocity the launcher gave, taken in Start
    float Speed = 0.0f;        // speed factor; grows by Acceleration every frame of flight (registered)
    float Damage = 0.0f;       // damage of a hit on the player (registered)
    float UpdateCD = 0.0f;     // stored in files; nothing reads it (registered)
    float driftTimer = 0.0f;   // seconds of drift left; 2 once awake
    float Acceleration = 0.0f; // added to Speed every frame of flight (registered)
    bool exploded = false;     // the shot-down orb has left its explosion

private:
    // The explosion at the orb's position under the enemies' root, and the orb's end.
    void Explode();
    void SetVelocity(const OrvelEngine::Vector2& velocity);
    OrvelEngine::Vector2 Velocity() const;
};
