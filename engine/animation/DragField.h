#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Slows the particles of its game object's containers by a quadratic air drag, the speed lost per
// update capped at a terminal value. Several per game object are allowed; a container uses the
// first. Pooled (1024), registered as "DragField".
class DragField : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit DragField(GameObject* owner);
    ~DragField() override = default;

    // b = s^2 * density * 0.5 * 0.47 * dt clamped to 0 .. sqrt(19.6 / (density * 0.47)), s the speed;
    // v -= normalized(v) * b * magnitude. A density of 0 (or below) gives no drag.
    void Apply(Vector2& velocity, const Vector2& position);
    // Density, magnitude and attenuation; the centre is the container's to set.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    Vector2 center;    // (0, 0), written by the container every frame
    float density;     // of the medium; 0 for none
    float magnitude;   // factor on the speed lost
    float attenuation; // range around center; 0 or below acts everywhere
};
} // namespace ParticleSystem
} // namespace OrvelEngine
