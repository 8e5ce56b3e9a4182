/*
 * Adds a noise-driven push to particle velocities. Awake installs two generators whose values
 * shift the sample point, so particles in one frame share the shift while their noise differs by
 * place.
 */
#include "engine/animation/TurbulenceField.h"

#include <cmath>

#include "core/ObjectPool.h"
#include "core/SimplexNoise.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::TurbulenceField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
TurbulenceField::TurbulenceField(GameObject* owner) : Behavior(owner), magnitude(0.0f), attenuation(0.0f) {}

void TurbulenceField::Apply(Vector2& velocity, const Vector2& position)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    // Calling an empty std::function throws, hence the check.
    const float offsetX = noiseX ? noiseX() : 0.0f;
    const float offsetY = noiseY ? noiseY() : 0.0f;
    const float n = static_cast<float>(SimplexNoise(Vector2(position.x + offsetX, position.y + offsetY)));
    // One sample serves both axes, so the push lies along a diagonal: n 0.5, magnitude 4 and a
    // 0.02 s step add 0.04 to x and to y.
    const float push = n * magnitude * Time::GetDeltaTime();
    velocity.x += push;
    velocity.y += push;
}

void TurbulenceField::Awake()
{
    // The factor turns degrees into radians; frame 90 gives about (0, 1).
    noiseX = [] { return std::cos(static_cast<float>(Time::GetFrameCount()) * 0.017453292f); };
    noiseY = [] { return std::sin(static_cast<float>(Time::GetFrameCount()) * 0.017453292f); };
}

stde::shared_ptr<Component> TurbulenceField::Clone(GameObject& newOwner)
{
    return CloneField(*this, newOwner);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "TurbulenceField", [](GameObject& owner) -> Component* { return owner.AddComponent<TurbulenceField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
