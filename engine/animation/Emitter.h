#pragma once
#include "core/Vector2.h"
#include "engine/animation/ParticleAttributes.h"
#include "engine/animation/ParticleRecord.h"

namespace OrvelEngine
{
namespace ParticleSystem
{
// Which emitter a particle container makes at awake. Stored in scene files by name; any value other
// than Directional or Surface makes an omni emitter.
enum class EmitterType : int
{
    Omni = 0,
    Directional = 1,
    Surface = 2,
};

// Turns the template of a container into one new particle: a copy of the template with its own start
// velocity (and, for the surface kind, a scattered position), alive. The copy keeps the template's
// remaining life, alpha, colour, size, rotation, matrix and mesh. Emitters draw from Random, so a
// seed fixes what they emit.
class Emitter
{
public:
    // Containers delete their emitter through this base.
    virtual ~Emitter() = default;
    // The record's sprite is empty; the container keeps the slot's own.
    virtual ParticleRecord Emit(const ParticleAttributes& particleTemplate) = 0;
    // Emission direction in degrees, 0 along +x, counter-clockwise.
    virtual void SetDirection(const float& degrees) = 0;
};

// Emits in every direction. The two components come from two independent angles, so a start
// velocity is not of unit direction: its length lies between 0 and about 1.41 times the speed.
class OmniEmitter : public Emitter
{
public:
    ParticleRecord Emit(const ParticleAttributes& particleTemplate) override;
    // Omni emission has no direction.
    void SetDirection(const float& degrees) override;
};

// Emits along a direction turned by a random angle within plus or minus spread.
class DirEmitter : public Emitter
{
public:
    DirEmitter();
    ParticleRecord Emit(const ParticleAttributes& particleTemplate) override;
    void SetDirection(const float& degrees) override;

    Vector2 direction; // unit vector; (0, 0) until set, which emits particles that stand still
    float spread;      // half-angle of the emission cone, degrees
};

// Emits from a random point of a rectangle centred on the spawn point, along the direction plus the
// template's velocity (the inherited velocity of a body, else zero).
class SurfaceEmitter : public Emitter
{
public:
    SurfaceEmitter();
    ParticleRecord Emit(const ParticleAttributes& particleTemplate) override;
    void SetDirection(const float& degrees) override;

    Vector2 direction; // unit vector; (0, 0) until set
    Vector2 extent;    // width and height of the emission rectangle; (0, 0) emits from the spawn point
};
} // namespace ParticleSystem
} // namespace OrvelEngine
