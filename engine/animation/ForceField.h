#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Pushes the particles of its game object's containers along a fixed direction. Several per game
// object are allowed; a container uses the first. Pooled (1024), registered as "ForceField".
class ForceField : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit ForceField(GameObject* owner);
    ~ForceField() override = default;

    // v += direction * magnitude * dt; the direction is not normalized, so its length scales the push.
    void Apply(Vector2& velocity, const Vector2& position);
    // Direction, magnitude and attenuation; the centre is the container's to set.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    Vector2 direction; // the push, any length
    Vector2 center;    // written by the container every frame before it applies the field
    float magnitude;   // factor on the direction, per second
    float attenuation; // range around center; 0 or below acts everywhere
};
} // namespace ParticleSystem
} // namespace OrvelEngine
