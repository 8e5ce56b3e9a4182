#include "engine/animation/ParticleAttributes.h"

namespace OrvelEngine
{
ParticleAttributes::ParticleAttributes()
    : mesh(nullptr), fadein(0.0f), fadeout(0.0f), speed(0.0f), mass(0.0f), conserve(0.0f), remaining(0.0f),
      lifetime(0.0f), alpha(0.0f), transparency(0.0f), exposure(0.0f), rotation(0.0f), alive(false),
      lifetimeTransparency(false), rotatetoVelocity(false)
{
}

} // namespace OrvelEngine

// Registered with the other particle classes at the bottom of ParticleContainer.cpp.
