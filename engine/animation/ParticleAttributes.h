#pragma once
#include "core/Color.h"
#include "core/Matrix3x3.h"
#include "core/Object.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
class Mesh;

// One particle, and the template new particles are copied from. The reflected members are what a
// designer edits; the others are per-particle state that the container and the emitters keep up to
// date. In the template the state members are working values: position is this frame's spawn point,
// remaining and alpha are the full lifetime and transparency a new particle starts with.
//
// A value type: copying copies every member, the state and the alive flag included, so a slot of
// the particle array is overwritten by plain assignment.
class ParticleAttributes : public System::Object
{
    RTTR_ENABLE(System::Object)

public:
    ParticleAttributes();
    ParticleAttributes(const ParticleAttributes& other) = default;
    ParticleAttributes& operator=(const ParticleAttributes& other) = default;

    const Mesh* mesh;      // the quad the particle is drawn with; the container's own; null until its awake
    Vector2 position;      // world position; in the template the spawn point of this frame
    Vector2 velocity;      // units per second
    Matrix3x3 matrix;      // drawing transform: translation(position) * rotation(rotation) * scale(size)
    Color color;           // tint; its alpha is overwritten every update with alpha
    float fadein;          // fraction of the lifetime spent fading in, 0 for none
    float fadeout;         // fraction of the lifetime spent fading out at the end, 0 for none
    float speed;           // length of the start velocity (the omni emitter reaches up to about 1.41 times it)
    float mass;            // handed to the Newton field, which does not use it
    float conserve;        // velocity factor per update, not per second: 1 keeps it, 0 stops after one update
    float remaining;       // remaining life, seconds; the particle dies at 0 or below
    float lifetime;        // life of a particle, seconds
    Vector2 size;          // scale of the unit quad; a zero size kills the particle at its first update
    float alpha;           // current transparency
    float transparency;    // transparency between the fades
    float exposure;        // the particle lives only while this is above 0
    float rotation;        // degrees, counter-clockwise
    bool alive;            // the slot holds a live particle
    bool lifetimeTransparency; // scale the transparency by the remaining fraction of life
    bool rotatetoVelocity;     // face the velocity after every update
};
} // namespace OrvelEngine
