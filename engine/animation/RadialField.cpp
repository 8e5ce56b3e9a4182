/*
 * Accelerates particles along the line through a centre, outwards or inwards. Apply changes the
 * velocity alone, leaving the move itself to the container's step.
 */
#include "engine/animation/RadialField.h"

#include <cmath>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::RadialField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
RadialField::RadialField(GameObject* owner) : Behavior(owner), attract(false), magnitude(0.0f), attenuation(0.0f)
{
}

void RadialField::Apply(Vector2& velocity, const Vector2& position)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    Vector2 d = position - center;
    // An offset within the tolerance has no usable direction, so it is not normalised. With centre
    // (0, 0), position (3, 4) and magnitude 10, d becomes (0.6, 0.8) and a 0.02 s step adds (0.12,
    // 0.16).
    if (!position.Approximately(center, 1e-10f))
    {
        d = attract ? -d.normalized() : d.normalized();
    }
    else if (!attract && !(attenuation > 0.0f))
    {
        // Without this, particles born exactly on the centre would get no push to leave it.
        const float theta = Random::Range(0.0f, MathUtil::FullTurn);
        d = Vector2(std::cos(theta), std::sin(theta));
    }
    velocity += d * magnitude * Time::GetDeltaTime();
}

stde::shared_ptr<Component> RadialField::Clone(GameObject& newOwner)
{
    stde::shared_ptr<RadialField> copy = CloneField(*this, newOwner);
    if (!copy)
        return copy;
    copy->attract = attract;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "RadialField", [](GameObject& owner) -> Component* { return owner.AddComponent<RadialField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
