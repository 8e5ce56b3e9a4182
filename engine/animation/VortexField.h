#pragma once
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Pushes every particle in range of its game object's containers the same way, and turns that way
// over time at omega degrees per second. Several per game object are allowed; a container uses the
// first. Pooled (1024), registered as "VortexField".
class VortexField : public Behavior, public IUpdateHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit VortexField(GameObject* owner);
    ~VortexField() override = default;

    // v += (cos angle, sin angle) * magnitude * dt.
    void Apply(Vector2& velocity, const Vector2& position);
    // Replaces the default (no OnEnable delivered): the push starts along +x.
    void Awake() override;
    // Turns the push by omega * dt: increasing the angle when clockwise is set, decreasing it
    // otherwise, wrapped back by a full turn once it passes one.
    void OnUpdate() override;
    // Clockwise, omega, magnitude and attenuation; centre and angle start afresh.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    Vector2 center;    // the container's world position (unless it is local), set every frame
    bool clockwise;    // the angle grows (counter-clockwise on screen, the name notwithstanding)
    float angle;       // radians, within one full turn of 0 in either direction
    float omega;       // degrees per second of scaled time
    float magnitude;   // units per second squared
    float attenuation; // range around center; 0 or below acts everywhere
};
} // namespace ParticleSystem
} // namespace OrvelEngine
