#pragma once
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
} // namespace ParticleSystem
} // namespace OrvelEngine
