#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Pulls the particles of its game object's containers straight down. Several per game object are
// allowed; a container uses the first. Pooled (1024), registered as "GravityField".
class GravityField : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit GravityField(GameObject* owner);
    ~GravityField() override = default;

    // v += (0, -1) * magnitude * dt, with the scaled frame delta.
    void Apply(Vector2& velocity, const Vector2& position);
    // Magnitude and attenuation; the centre is the container's to set.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    Vector2 center;    // written by the container every frame before it applies the field
    float magnitude;   // units per second squared
    float attenuation; // range around center; 0 or below acts everywhere
};
} // namespace ParticleSystem
} // namespace OrvelEngine
