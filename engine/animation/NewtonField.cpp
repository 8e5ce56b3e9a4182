/*
 * Pulls particles towards the centre with a strength that falls with the square of the distance,
 * and halts those that have arrived there.
 */
#include "engine/animation/NewtonField.h"

#include <algorithm>

#include "core/ObjectPool.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::NewtonField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
NewtonField::NewtonField(GameObject* owner) : Behavior(owner), mass(0.0f), magnitude(0.0f), attenuation(0.0f) {}

void NewtonField::Apply(Vector2& velocity, const Vector2& position, const float&)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    // The floor of 1 keeps the pull from growing without bound near the centre: mass 8 gives 2 at
    // distance 2 and 8 at distance 0.5.
    const float d = std::max(center.Distance(position), 1.0f);
    const float f = mass / (d * d);
    if (position.Approximately(center, 1e-10f))
    {
        // At the centre there is no direction to pull in; the whole velocity is dropped, including
        // what fields applied earlier added.
        velocity = Vector2(0.0f, 0.0f);
        return;
    }
    velocity += (center - position).normalized() * f * magnitude * Time::GetDeltaTime();
}

stde::shared_ptr<Component> NewtonField::Clone(GameObject& newOwner)
{
    stde::shared_ptr<NewtonField> copy = CloneField(*this, newOwner);
    if (!copy)
        return copy;
    copy->mass = mass;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "NewtonField", [](GameObject& owner) -> Component* { return owner.AddComponent<NewtonField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
