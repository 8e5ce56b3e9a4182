#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Attracts the particles of its game object's containers towards its centre with an inverse-square
// pull; a particle that reaches the centre stops there. Several per game object are allowed; a
// container uses the first. Pooled (1024), registered as "NewtonField".
class NewtonField : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit NewtonField(GameObject* owner);
    ~NewtonField() override = default;

    // f = mass / d^2 with d the distance, at least 1; v += normalized(center - p) * f * magnitude * dt.
    // The particle's own mass is accepted and not used.
    void Apply(Vector2& velocity, const Vector2& position, const float& particleMass);
    // Mass, magnitude and attenuation; the centre is the container's to set.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    Vector2 center;    // the container's world position (unless it is local), set every frame
    float mass;        // strength of the pull at distance 1
    float magnitude;   // factor on the pull
    float attenuation; // range around center; 0 or below acts everywhere
};
} // namespace ParticleSystem
} // namespace OrvelEngine
