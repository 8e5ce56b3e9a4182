#pragma once
#include <memory>

#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/animation/DragField.h"
#include "engine/animation/Emitter.h"
#include "engine/animation/ForceField.h"
#include "engine/animation/GravityField.h"
#include "engine/animation/NewtonField.h"
#include "engine/animation/ParticleAttributes.h"
#include "engine/animation/ParticleRecord.h"
#include "engine/animation/RadialField.h"
#include "engine/animation/TurbulenceField.h"
#include "engine/animation/VortexField.h"
#include "engine/runtime/Mesh.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
class Rigidbody2D;
class Sprite;

// The particle system component: a fixed array of particle slots made at awake, filled at a rate by
// an emitter from a template, moved under the force fields of its own game object, aged, faded and
// drawn as sprites on a unit quad. Particles live in world coordinates and are drawn with the main
// camera's view, not through the matrix stack, so moving the game object moves only where new ones
// are born. Everything runs on the scaled frame delta.
//
// Emission is gated by a timer: a frame emits once the time since the last emission frame has
// reached 1 / pps, and the frame after an emission frame never emits, so at rates above half the
// frame rate particles come out every other frame, two or more at a time.
//
// Several per game object are allowed. Pooled (1279), registered as "ParticleContainer".
class ParticleContainer : public Behavior, public IDrawHandler, public IUpdateHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit ParticleContainer(GameObject* owner);
    // Deletes the emitter and the particle records (the last slot first).
    ~ParticleContainer() override;

    // Replaces the default (no OnEnable delivered): the emitter by emitterType, the quad, the slots,
    // and the template's starting life and alpha. maxParticles, emitterType, spread and the surface
    // extent are read here only.
    void Awake() override;
    // Links the body and the first field of each kind on this game object, then runs the warm-up.
    void Start() override;
    // Emission, then one simulation step of every live particle.
    void OnUpdate() override;
    // Each live particle with the main camera's view; nothing without a main camera.
    void OnDraw() override;
    // The reflected settings and the whole template; the clone builds its own emitter, quad, slots
    // and links at its awake and start.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // The slots made at awake; null before it or with no slots.
    ParticleRecord* GetParticles() const { return particles.get(); }
    int GetParticleCount() const { return particleCount; }
    // The emitter made at awake; null before it.
    ParticleSystem::Emitter* GetEmitter() const { return emitter.get(); }

    stde::observer_ptr<ParticleSystem::DragField> dragField; // the first of the game object at start; empty for none
    stde::observer_ptr<ParticleSystem::NewtonField> newtonField;
    stde::observer_ptr<ParticleSystem::VortexField> vortexField;
    stde::observer_ptr<ParticleSystem::GravityField> gravityField;
    stde::observer_ptr<ParticleSystem::TurbulenceField> turbulenceField;
    stde::observer_ptr<ParticleSystem::ForceField> forceField;
    stde::observer_ptr<ParticleSystem::RadialField> radialField;
    float direction;   // emission direction, degrees, 0 along +x, counter-clockwise
    float spread;      // half-angle of the directional emitter, degrees
    Mesh quad;         // the unit quad every particle is drawn with; built at awake
    ParticleAttributes particleAttributes; // the template; its unreflected members are working values
    ParticleSystem::EmitterType emitterType; // which emitter awake makes
    float warmuptime;  // seconds of simulation run at start, counted in maximum allowed timesteps
    int maxParticles;  // number of slots made at awake, 0 or more
    int pps;           // particles per second; 0 stops emission
    Vector2 offset;    // spawn point relative to the game object (to the world origin when isLocal)
    bool isLocal;      // spawn at offset itself; the radial, vortex and Newton centres stay where they are
    bool isChild;      // inherit the velocity of the parent game object's body instead of its own
    bool inheritVelocity; // new particles add the body's velocity and come out against its motion
    stde::shared_ptr<Sprite> sprite; // drawn on every particle; empty draws untextured quads
    stde::observer_ptr<Rigidbody2D> body; // found at start; empty for none

    std::unique_ptr<ParticleRecord[]> particles;       // maxParticles slots, made once at awake
    int particleCount;                                  // slots in particles
    std::unique_ptr<ParticleSystem::Emitter> emitter;  // made at awake
    float emitTimer;     // seconds since the last emission frame
    float emitInterval;  // 1 / pps as it was at awake; infinite for pps 0
    float emitRemainder; // fractional particles carried to the next emission frame

private:
    // One particle's life step: fades, death, conserve, move, rotate, matrix.
    static void UpdateParticle(ParticleAttributes& particle, const float& dt);
    // Applies every linked field that is still alive, in the fixed order.
    void ApplyFields(ParticleAttributes& particle);
};
} // namespace OrvelEngine
