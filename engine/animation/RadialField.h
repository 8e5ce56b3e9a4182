#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Pushes the particles of its game object's containers away from its centre, or pulls them towards
// it, at a strength that does not depend on the distance. Several per game object are allowed; a
// container uses the first. Pooled (1024), registered as "RadialField".
class RadialField : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit RadialField(GameObject* owner);
    ~RadialField() override = default;

    // v += d * magnitude * dt, d the unit direction away from the centre (towards it with attract). A
    // particle at the centre of a repelling field without range gets a random direction; at the
    // centre otherwise d is the (near zero) offset itself.
    void Apply(Vector2& velocity, const Vector2& position);
    // Attract, magnitude and attenuation; the centre is the container's to set.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    Vector2 center;    // the container's world position (unless it is local), set every frame
    bool attract;      // pull towards the centre instead of pushing away
    float magnitude;   // units per second squared
    float attenuation; // range around center; 0 or below acts everywhere
};
} // namespace ParticleSystem
} // namespace OrvelEngine
