/*
 * Gives new particles their start state. Each Emit copies the template through Born, then replaces
 * the start velocity, and for the surface kind the position too, using random draws. Directions
 * arrive in degrees through SetDirection and are kept as unit vectors, so the owner sets them
 * before it emits.
 */
#include "engine/animation/Emitter.h"

#include <cmath>

#include "core/MathUtil.h"
#include "core/Random.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
namespace
{
constexpr float degreesToRadians = 0.017453292f;

ParticleRecord Born(const ParticleAttributes& particleTemplate)
{
    ParticleRecord record;
    record.attributes = particleTemplate;
    // Set here because the template's own flag starts as false.
    record.attributes.alive = true;
    return record;
}

Vector2 DirectionOf(const float& degrees)
{
    const float radians = degrees * degreesToRadians;
    return Vector2(std::cos(radians), std::sin(radians));
}
} // namespace

ParticleRecord OmniEmitter::Emit(const ParticleAttributes& particleTemplate)
{
    ParticleRecord record = Born(particleTemplate);
    // The angles are independent: a at a quarter turn and b at 0 give (0, 0), a particle without
    // start speed.
    const float a = Random::Range(0.0f, MathUtil::FullTurn);
    const float b = Random::Range(0.0f, MathUtil::FullTurn);
    record.attributes.velocity = Vector2(std::cos(a), std::sin(b)) * particleTemplate.speed;
    return record;
}

void OmniEmitter::SetDirection(const float&) {}

DirEmitter::DirEmitter() : spread(0.0f) {}

ParticleRecord DirEmitter::Emit(const ParticleAttributes& particleTemplate)
{
    ParticleRecord record = Born(particleTemplate);
    const float d = Random::Range(-spread, spread) * degreesToRadians;
    const float c = std::cos(d);
    const float s = std::sin(d);
    // A counter-clockwise turn by d: (1, 0) turned by 90 degrees becomes (0, 1).
    const Vector2 turned(direction.x * c - direction.y * s, direction.y * c + direction.x * s);
    record.attributes.velocity = turned.normalized() * particleTemplate.speed;
    return record;
}

void DirEmitter::SetDirection(const float& degrees)
{
    direction = DirectionOf(degrees);
}

SurfaceEmitter::SurfaceEmitter() = default;

ParticleRecord SurfaceEmitter::Emit(const ParticleAttributes& particleTemplate)
{
    ParticleRecord record = Born(particleTemplate);
    const float u = Random::Range(-0.5f * extent.x, 0.5f * extent.x);
    const float w = Random::Range(-0.5f * extent.y, 0.5f * extent.y);
    record.attributes.position = particleTemplate.position + Vector2(u, w);
    // The template's velocity only bends the direction: (1, 0) plus (0, 1) gives about (0.71,
    // 0.71) times speed, not a faster particle.
    record.attributes.velocity = (direction + particleTemplate.velocity).normalized() * particleTemplate.speed;
    return record;
}

void SurfaceEmitter::SetDirection(const float& degrees)
{
    direction = DirectionOf(degrees);
}
} // namespace ParticleSystem
} // namespace OrvelEngine

// EmitterType is registered with the other particle classes at the bottom of ParticleContainer.cpp.
