/*
 * Adds a downward pull to the velocity of particles within range, in proportion to the frame
 * delta, and clones itself through a helper shared with other fields.
 */
#include "engine/animation/GravityField.h"

#include "core/ObjectPool.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::GravityField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
GravityField::GravityField(GameObject* owner) : Behavior(owner), magnitude(0.0f), attenuation(0.0f) {}

void GravityField::Apply(Vector2& velocity, const Vector2& position)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    // Magnitude 10 over a delta of 0.5 s lowers velocity.y by 5; a negative magnitude lifts
    // instead.
    velocity += Vector2(0.0f, -1.0f) * magnitude * Time::GetDeltaTime();
}

stde::shared_ptr<Component> GravityField::Clone(GameObject& newOwner)
{
    // There is no further setting to copy, so an empty result passes straight through.
    return CloneField(*this, newOwner);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "GravityField", [](GameObject& owner) -> Component* { return owner.AddComponent<GravityField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
