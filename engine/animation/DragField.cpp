#include "engine/animation/DragField.h"

#include <cmath>

#include "core/ObjectPool.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::DragField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
DragField::DragField(GameObject* owner) : Behavior(owner), density(0.0f), magnitude(0.0f), attenuation(0.0f) {}

void DragField::Apply(Vector2& velocity, const Vector2& position)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    const float s = velocity.magnitude();
    float b = s * s * (density * 0.5f * 0.47f) * Time::GetDeltaTime();
    // A density of 0 makes the limit infinite and b 0; a negative one makes b negative, so 0 too.
    const float limit = std::sqrt(19.6f / (density * 0.47f));
    if (b < 0.0f)
        b = 0.0f;
    else if (b > limit)
        b = limit;
    velocity = velocity - velocity.normalized() * b * magnitude;
}

stde::shared_ptr<Component> DragField::Clone(GameObject& newOwner)
{
    stde::shared_ptr<DragField> copy = CloneField(*this, newOwner);
    if (!copy)
        return copy;
    copy->density = density;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "DragField", [](GameObject& owner) -> Component* { return owner.AddComponent<DragField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
