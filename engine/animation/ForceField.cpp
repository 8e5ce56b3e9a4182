/*
 * Adds a constant push to the velocity of particles within range, scaled by the frame delta, and
 * copies its settings to another game object on cloning.
 */
#include "engine/animation/ForceField.h"

#include "core/ObjectPool.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::ForceField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
ForceField::ForceField(GameObject* owner) : Behavior(owner), magnitude(0.0f), attenuation(0.0f) {}

void ForceField::Apply(Vector2& velocity, const Vector2& position)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    // With direction (0, 2), magnitude 3 and a delta of 0.5 s the velocity gains (0, 3).
    velocity += direction * magnitude * Time::GetDeltaTime();
}

stde::shared_ptr<Component> ForceField::Clone(GameObject& newOwner)
{
    stde::shared_ptr<ForceField> copy = CloneField(*this, newOwner);
    if (!copy)
        return copy;
    // An empty copy has already returned above, so this write has a target.
    copy->direction = direction;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "ForceField", [](GameObject& owner) -> Component* { return owner.AddComponent<ForceField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
