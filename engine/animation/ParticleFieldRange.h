#pragma once
#include "core/ObjectPool.h"
#include "core/Vector2.h"
#include "engine/scene/Behavior.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// The rule every force field applies before it touches a particle: the field is enabled and, when it
// has a positive attenuation, the particle lies within that distance of the field's centre. The
// attenuation is a cut-off radius only; a field in range acts at full strength.
inline bool FieldReaches(Behavior& field, const float& attenuation, const Vector2& center, const Vector2& position)
{
    if (!field.IsEnabled())
        return false;
    return !(attenuation > 0.0f && center.Distance(position) > attenuation);
}

// The part of a clone every force field shares: a pooled copy on the new owner with the behaviour
// state, magnitude and attenuation, or null when the pool is exhausted. The centre is not copied,
// since the container writes it every frame.
template <class Field>
stde::shared_ptr<Field> CloneField(const Field& source, GameObject& newOwner)
{
    stde::shared_ptr<Field> copy = ObjectPool<Field>::Create(&newOwner);
    if (!copy)
        return copy;
    source.CopyStateTo(*copy);
    copy->magnitude = source.magnitude;
    copy->attenuation = source.attenuation;
    return copy;
}
} // namespace ParticleSystem
} // namespace OrvelEngine
