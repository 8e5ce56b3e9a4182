#pragma once
#include <functional>

#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Jitters the particles of its game object's containers with simplex noise sampled near each
// particle; the sample point circles the particle once every 360 frames. Several per game object are
// allowed; a container uses the first. Pooled (1024), registered as "TurbulenceField".
class TurbulenceField : public Behavior
{
    RTTR_ENABLE(Behavior)

public:
    explicit TurbulenceField(GameObject* owner);
    ~TurbulenceField() override = default;

    // n = noise(p + (noiseX(), noiseY())); v.x and v.y each gain the same n * magnitude * dt. Before
    // Awake (no generators yet) the offset is (0, 0).
    void Apply(Vector2& velocity, const Vector2& position);
    // Replaces the default (no OnEnable delivered): the generators return cos and sin of the frame
    // count taken as degrees.
    void Awake() override;
    // Magnitude and attenuation; the clone makes its own generators at its awake.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    float magnitude;   // factor on the noise, per second
    float attenuation; // range around center; 0 or below acts everywhere
    Vector2 center;    // (0, 0), written by the container every frame
    std::function<float()> noiseX; // offset of the sample point across; empty until Awake
    std::function<float()> noiseY; // offset of the sample point up; empty until Awake
};
} // namespace ParticleSystem
} // namespace OrvelEngine
