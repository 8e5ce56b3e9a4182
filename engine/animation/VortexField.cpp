/*
 * Gives particles a push in one shared direction that rotates with time. OnUpdate advances the
 * angle and Apply only reads it, so a particle's position matters for the range check alone.
 */
#include "engine/animation/VortexField.h"

#include <cmath>

#include "core/MathUtil.h"
#include "core/ObjectPool.h"
#include "engine/animation/ParticleFieldRange.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"

OBJECT_POOL(OrvelEngine::ParticleSystem::VortexField, 1024);

namespace OrvelEngine
{
namespace ParticleSystem
{
namespace
{
}

VortexField::VortexField(GameObject* owner)
    : Behavior(owner), clockwise(false), angle(0.0f), omega(0.0f), magnitude(0.0f), attenuation(0.0f)
{
}

void VortexField::Apply(Vector2& velocity, const Vector2& position)
{
    if (!FieldReaches(*this, attenuation, center, position))
        return;
    velocity += Vector2(std::cos(angle), std::sin(angle)) * magnitude * Time::GetDeltaTime();
}

void VortexField::Awake()
{
    angle = 0.0f;
}

void VortexField::OnUpdate()
{
    // omega is in degrees and angle in radians: omega 90 over 0.02 s turns by about 0.0314.
    const float step = omega * 0.017453292f * Time::GetDeltaTime();
    if (clockwise)
    {
        angle += step;
        // Sine and cosine repeat every full turn, so wrapping leaves the push unchanged while
        // keeping the float small and precise. One subtraction is enough as long as a single step
        // stays below a full turn.
        if (angle > MathUtil::FullTurn)
            angle = angle - MathUtil::FullTurn;
    }
    else
    {
        angle -= step;
        if (angle < -MathUtil::FullTurn)
            angle = angle + MathUtil::FullTurn;
    }
}

stde::shared_ptr<Component> VortexField::Clone(GameObject& newOwner)
{
    stde::shared_ptr<VortexField> copy = CloneField(*this, newOwner);
    if (!copy)
        return copy;
    copy->clockwise = clockwise;
    copy->omega = omega;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "VortexField", [](GameObject& owner) -> Component* { return owner.AddComponent<VortexField>(); });
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
