#pragma once
#include "core/SharedPtr.h"
#include "engine/animation/ParticleAttributes.h"

namespace OrvelEngine
{
class Sprite;

// One slot of a particle container's array: the particle and the sprite it is drawn with. The sprite
// is set for every slot when the array is made; emission replaces only the attributes.
struct ParticleRecord
{
    stde::shared_ptr<Sprite> sprite; // empty draws an untextured quad
    ParticleAttributes attributes;   // the particle; alive false for a free slot
};
} // namespace OrvelEngine
