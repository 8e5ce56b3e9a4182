/*
 * Emits, moves and draws a fixed pool of particles for one game object. Awake turns the settings
 * into an emitter, a quad and the slot array; Start links the body and the fields, then may run
 * warmup updates. Each OnUpdate fills free slots from the template, places the field centres, lets
 * the fields change velocities, and then ages and moves the particles. OnDraw only reads the
 * slots. The alive flag ties these steps together: emission looks for slots without it, and the
 * later steps skip them.
 */
#include "engine/animation/ParticleContainer.h"

#include <rttr/registration>

#include "core/Matrix3x3.h"
#include "core/ObjectPool.h"
#include "core/Observers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/Camera.h"
#include "engine/runtime/Draw.h"
#include "engine/runtime/Sprite.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

OBJECT_POOL(OrvelEngine::ParticleContainer, 1279);

namespace OrvelEngine
{
using namespace ParticleSystem;

namespace
{
// The linked component while it lives and has not been destroyed; null otherwise.
template <class T>
T* Live(const stde::observer_ptr<T>& link)
{
    T* linked = Observers::Live(link);
    return linked != nullptr && !linked->destroyed ? linked : nullptr;
}
} // namespace

// particleCount stays 0 until Awake has made the array, so the slot loops do nothing before then.
ParticleContainer::ParticleContainer(GameObject* owner)
    : Behavior(owner), direction(0.0f), spread(0.0f), emitterType(EmitterType::Omni), warmuptime(0.0f),
      maxParticles(0), pps(0), isLocal(false), isChild(false), inheritVelocity(false), particleCount(0),
      emitTimer(0.0f), emitInterval(0.0f), emitRemainder(0.0f)
{
}

ParticleContainer::~ParticleContainer() = default;

// The emitter kind, spread, sprite, slot count and emission interval are fixed here; changing
// those settings later does not reach what was built from them. The direction, by contrast, is
// read again at every update.
void ParticleContainer::Awake()
{
    switch (emitterType)
    {
    case EmitterType::Directional: {
        std::unique_ptr<DirEmitter> dir(new DirEmitter());
        dir->spread = spread;
        emitter = std::move(dir);
        break;
    }
    case EmitterType::Surface: {
        std::unique_ptr<SurfaceEmitter> surface(new SurfaceEmitter());
        // A plain transform has no rectangle: such an emitter emits from the spawn point.
        if (const UI::RectTransform* rect = dynamic_cast<const UI::RectTransform*>(transform()))
            surface->extent = Vector2(rect->GetWidth(), rect->GetHeight());
        emitter = std::move(surface);
        break;
    }
    default:
        emitter.reset(new OmniEmitter());
        break;
    }

    // Cleared first so that a repeated Awake does not stack triangles. The two triangles share the
    // diagonal from (0.5, -0.5) to (-0.5, 0.5) and form a square of side 1 around the origin, so a
    // particle's size is directly its width and height.
    quad.Clear();
    quad.AddTriangle(MeshTriangle(Vector2(-0.5f, -0.5f), Vector2(0.0f, 1.0f), Vector2(0.5f, -0.5f), Vector2(1.0f, 1.0f),
                                  Vector2(-0.5f, 0.5f), Vector2(0.0f, 0.0f)));
    quad.AddTriangle(MeshTriangle(Vector2(0.5f, -0.5f), Vector2(1.0f, 1.0f), Vector2(0.5f, 0.5f), Vector2(1.0f, 0.0f),
                                  Vector2(-0.5f, 0.5f), Vector2(0.0f, 0.0f)));
    particleAttributes.mesh = &quad;

    particleCount = maxParticles > 0 ? maxParticles : 0;
    particles.reset(particleCount > 0 ? new ParticleRecord[particleCount] : nullptr);
    for (int i = 0; i < particleCount; ++i)
        particles[i].sprite = sprite;

    emitTimer = 0.0f;
    // Neither value is a registered property, so both are derived here from the ones that are; a
    // particle born with remaining 0 would die in its first update.
    particleAttributes.remaining = particleAttributes.lifetime;
    particleAttributes.alpha = particleAttributes.transparency;
    emitter->SetDirection(direction);
    // With pps 0 the interval is infinite: the container never emits, even if pps is raised later.
    emitInterval = 1.0f / static_cast<float>(pps);
    emitRemainder = 0.0f;
}

// Fields are looked up once, so one added after Start is not used. The links do not own the
// components; each use goes through Live, which drops a destroyed one.
void ParticleContainer::Start()
{
    GameObject* bodyOwner = gameObject;
    if (isChild)
    {
        Transform* parent = transform() != nullptr ? transform()->parent() : nullptr;
        bodyOwner = parent != nullptr ? parent->gameObject : nullptr;
    }
    body = Observers::Observe(bodyOwner != nullptr ? bodyOwner->rigidbody2D : nullptr);

    turbulenceField = Observers::Observe(gameObject->GetComponent<TurbulenceField>());
    gravityField = Observers::Observe(gameObject->GetComponent<GravityField>());
    forceField = Observers::Observe(gameObject->GetComponent<ForceField>());
    newtonField = Observers::Observe(gameObject->GetComponent<NewtonField>());
    dragField = Observers::Observe(gameObject->GetComponent<DragField>());
    radialField = Observers::Observe(gameObject->GetComponent<RadialField>());
    vortexField = Observers::Observe(gameObject->GetComponent<VortexField>());

    // Counted in maximum allowed timesteps although each update runs on the frame's delta; a step
    // that is not positive would never end the count.
    const float step = Time::GetMaximumAllowedTimestep();
    if (warmuptime > 1e-6f && step > 0.0f)
    {
        // Runs at least once: with warmuptime 1 and a step of 0.25 the total reaches 1 after four
        // updates and the loop ends. It comes last because the updates use the links made above.
        float total = 0.0f;
        do
        {
            OnUpdate();
            total += step;
        } while (warmuptime > total);
    }
}

void ParticleContainer::OnUpdate()
{
    // Nothing to emit with or into before awake.
    if (!emitter)
        return;
    const float dt = Time::GetDeltaTime();

    bool emits = false;
    // With pps 10 the interval is 0.1 s; at a delta of 0.04 s three updates raise the timer to
    // 0.12, and the fourth emits and resets it.
    if (emitInterval > emitTimer)
    {
        emitTimer += dt;
    }
    else
    {
        emitTimer = 0.0f;
        // Covers pps set to 0 after Awake, when the interval is still a finite one.
        emits = pps != 0;
    }

    const Vector2 origin = transform() != nullptr ? transform()->position() : Vector2();
    particleAttributes.position = isLocal ? offset : origin + offset;
    emitter->SetDirection(direction);
    // A copy per update, because adding the body's velocity to the template itself would pile it
    // up from frame to frame.
    ParticleAttributes spawn = particleAttributes;
    Rigidbody2D* inherited = Live(body);
    if (inheritVelocity && inherited != nullptr && !isLocal)
    {
        spawn.velocity += inherited->velocity;
        // Points against the motion: a body moving along +x emits at 180 degrees. The velocity
        // added above matters to the surface emitter alone, since the others overwrite it.
        emitter->SetDirection(inherited->velocity.ToAngle() + 180.0f);
    }

    if (emits)
    {
        // b is the number of particles due for this delta, and the remainder saves its fraction.
        // With pps 10 and a delta of 0.25 s b is 2.5: the first two emissions give 2 each and
        // bring the remainder to 1.0, which is not above 1; the third brings it to 1.5, gives 3
        // and leaves 0.5. A b below 1 still gives one particle.
        const float b = dt * static_cast<float>(pps);
        const int n = static_cast<int>(b);
        emitRemainder += b - static_cast<float>(n);
        int count = b < 1.0f ? 1 : n;
        if (emitRemainder > 1.0f)
        {
            count += 1;
            emitRemainder -= 1.0f;
        }
        for (int k = 0; k < count; ++k)
        {
            ParticleRecord born = emitter->Emit(spawn);
            // A full array drops the particle.
            for (int i = 0; i < particleCount; ++i)
            {
                if (!particles[i].attributes.alive)
                {
                    particles[i].attributes = born.attributes;
                    break;
                }
            }
        }
    }

    // These three act relative to the container, so their centre follows it; in a local container
    // this step leaves their centre as it was.
    if (!isLocal)
    {
        if (RadialField* radial = Live(radialField))
            radial->center = origin;
        if (VortexField* vortex = Live(vortexField))
            vortex->center = origin;
        if (NewtonField* newton = Live(newtonField))
            newton->center = origin;
    }
    // The other four get the world origin, so an attenuation above 0 measures its range from there
    // and not from the container.
    if (TurbulenceField* turbulence = Live(turbulenceField))
        turbulence->center = Vector2(0.0f, 0.0f);
    if (GravityField* gravity = Live(gravityField))
        gravity->center = Vector2(0.0f, 0.0f);
    if (ForceField* force = Live(forceField))
        force->center = Vector2(0.0f, 0.0f);
    if (DragField* drag = Live(dragField))
        drag->center = Vector2(0.0f, 0.0f);

    // Fields come before the move, so a push already shows in this frame's step. Particles born
    // above take part too and lose one delta of life at once.
    for (int i = 0; i < particleCount; ++i)
        if (particles[i].attributes.alive)
            ApplyFields(particles[i].attributes);
    for (int i = 0; i < particleCount; ++i)
        if (particles[i].attributes.alive)
            UpdateParticle(particles[i].attributes, dt);
}

// The order affects the result: drag brakes the velocity that turbulence, gravity, force and the
// Newton pull have produced, while the radial and vortex fields act after it.
void ParticleContainer::ApplyFields(ParticleAttributes& particle)
{
    if (TurbulenceField* turbulence = Live(turbulenceField))
        turbulence->Apply(particle.velocity, particle.position);
    if (GravityField* gravity = Live(gravityField))
        gravity->Apply(particle.velocity, particle.position);
    if (ForceField* force = Live(forceField))
        force->Apply(particle.velocity, particle.position);
    if (NewtonField* newton = Live(newtonField))
        newton->Apply(particle.velocity, particle.position, particle.mass);
    if (DragField* drag = Live(dragField))
        drag->Apply(particle.velocity, particle.position);
    if (RadialField* radial = Live(radialField))
        radial->Apply(particle.velocity, particle.position);
    if (VortexField* vortex = Live(vortexField))
        vortex->Apply(particle.velocity, particle.position);
}

void ParticleContainer::UpdateParticle(ParticleAttributes& p, const float& dt)
{
    // Taken before conserve is applied: without fields, velocity 8 and conserve 0.5 move this
    // update at 8 and the next at 4, whatever the delta.
    const Vector2 step = p.velocity * dt;
    p.remaining -= dt;
    const float elapsed = p.lifetime - p.remaining;
    // With lifetime 2 and fadein 0.25 the fade lasts 0.5 s, so 0.25 s after birth alpha is half
    // the transparency. A fadein of 0 makes the test false and avoids the division.
    if (p.lifetime * p.fadein > elapsed)
        p.alpha = elapsed / (p.lifetime * p.fadein) * p.transparency;
    // Tested second, so the fade-out wins where the two overlap. With lifetime 2 and fadeout 0.5,
    // a remaining 0.25 s gives a quarter of the transparency.
    if (p.remaining < p.lifetime * p.fadeout)
        p.alpha = p.remaining / (p.lifetime * p.fadeout) * p.transparency;
    if (p.lifetimeTransparency)
        p.alpha = p.remaining / p.lifetime * p.alpha;
    p.color.a = p.alpha;

    // A dead particle still finishes this update, so its slot holds where it ended.
    if (p.remaining <= 0.0f || p.alpha <= -0.016f || p.size.sqrMagnitude() <= 0.0f || p.exposure <= 0.0f)
    {
        p.exposure = 0.0f;
        p.alpha = 0.0f;
        p.remaining = 0.0f;
        p.alive = false;
    }

    p.velocity = p.velocity * p.conserve;
    p.position += step;
    if (p.rotatetoVelocity)
        p.rotation = p.velocity.ToAngle();
    // Read from the right: the quad is scaled, turned about its own centre, and only then moved,
    // so the rotation does not swing it around the world origin.
    p.matrix = Matrix3x3::CreateTranslation(p.position) * Matrix3x3::CreateRotation(p.rotation) *
               Matrix3x3::CreateScale(p.size);
}

void ParticleContainer::OnDraw()
{
    Camera* camera = Camera::GetMain();
    if (camera == nullptr)
        return;
    const Matrix3x3 view = camera->GetViewMatrix();
    // Slot order is drawing order; births take the first free slot, so it says nothing about age.
    for (int i = 0; i < particleCount; ++i)
    {
        const ParticleAttributes& p = particles[i].attributes;
        if (!p.alive || p.mesh == nullptr)
            continue;
        Draw::Mesh(particles[i].sprite, p.color, *p.mesh, view * p.matrix);
    }
}

stde::shared_ptr<Component> ParticleContainer::Clone(GameObject& newOwner)
{
    stde::shared_ptr<ParticleContainer> copy = ObjectPool<ParticleContainer>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    // Only settings are copied. The emitter, the slots, the links and the timers are left for the
    // copy's own Awake and Start, so it begins without particles.
    CopyStateTo(*copy);
    copy->sprite = sprite;
    copy->warmuptime = warmuptime;
    copy->spread = spread;
    copy->direction = direction;
    // Brings along the mesh pointer to the source's quad; the copy's Awake points it to its own.
    copy->particleAttributes = particleAttributes;
    copy->emitterType = emitterType;
    copy->maxParticles = maxParticles;
    copy->pps = pps;
    copy->isLocal = isLocal;
    copy->isChild = isChild;
    copy->offset = offset;
    copy->inheritVelocity = inheritVelocity;
    return copy;
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "ParticleContainer", [](GameObject& owner) -> Component* { return owner.AddComponent<ParticleContainer>(); });
}
} // namespace OrvelEngine

// The registration of every particle class: the container, the emitter kinds, the fields, then the
// attributes struct that the container's "particleAttributes" holds as a nested object.
RTTR_REGISTRATION
{
    using namespace OrvelEngine;
    using namespace OrvelEngine::ParticleSystem;
    rttr::registration::class_<ParticleContainer>("ParticleContainer")
        .property("warmuptime", &ParticleContainer::warmuptime)
        .property("sprite", &ParticleContainer::sprite)
        .property("offset", &ParticleContainer::offset)
        .property("direction", &ParticleContainer::direction)
        .property("spread", &ParticleContainer::spread)
        .property("particleAttributes", &ParticleContainer::particleAttributes)
        .property("emitterType", &ParticleContainer::emitterType)
        .property("maxParticles", &ParticleContainer::maxParticles)
        .property("pps", &ParticleContainer::pps)
        .property("isLocal", &ParticleContainer::isLocal)
        .property("isChild", &ParticleContainer::isChild)
        .property("inheritVelocity", &ParticleContainer::inheritVelocity);
    rttr::registration::enumeration<EmitterType>("EmitterType")(rttr::value("Surface", EmitterType::Surface),
                                                                rttr::value("Directional", EmitterType::Directional),
                                                                rttr::value("Omni", EmitterType::Omni));
    rttr::registration::class_<TurbulenceField>("TurbulenceField")
        .property("magnitude", &TurbulenceField::magnitude)
        .property("attenuation", &TurbulenceField::attenuation);
    rttr::registration::class_<GravityField>("GravityField")
        .property("magnitude", &GravityField::magnitude)
        .property("attenuation", &GravityField::attenuation);
    rttr::registration::class_<ForceField>("ForceField")
        .property("direction", &ForceField::direction)
        .property("magnitude", &ForceField::magnitude)
        .property("attenuation", &ForceField::attenuation);
    rttr::registration::class_<NewtonField>("NewtonField")
        .property("mass", &NewtonField::mass)
        .property("magnitude", &NewtonField::magnitude)
        .property("attenuation", &NewtonField::attenuation);
    rttr::registration::class_<DragField>("DragField")
        .property("density", &DragField::density)
        .property("magnitude", &DragField::magnitude)
        .property("attenuation", &DragField::attenuation);
    rttr::registration::class_<RadialField>("RadialField")
        .property("attract", &RadialField::attract)
        .property("magnitude", &RadialField::magnitude)
        .property("attenuation", &RadialField::attenuation);
    rttr::registration::class_<VortexField>("VortexField")
        .property("clockwise", &VortexField::clockwise)
        .property("omega", &VortexField::omega)
        .property("magnitude", &VortexField::magnitude)
        .property("attenuation", &VortexField::attenuation);
    rttr::registration::class_<ParticleAttributes>("ParticleAttributes")
        .property("fadein", &ParticleAttributes::fadein)
        .property("fadeout", &ParticleAttributes::fadeout)
        .property("rotation", &ParticleAttributes::rotation)
        .property("speed", &ParticleAttributes::speed)
        .property("color", &ParticleAttributes::color)
        .property("mass", &ParticleAttributes::mass)
        .property("conserve", &ParticleAttributes::conserve)
        .property("lifetime", &ParticleAttributes::lifetime)
        .property("size", &ParticleAttributes::size)
        .property("transparency", &ParticleAttributes::transparency)
        .property("exposure", &ParticleAttributes::exposure)
        .property("rotatetoVelocity", &ParticleAttributes::rotatetoVelocity)
        .property("lifetimeTransparency", &ParticleAttributes::lifetimeTransparency);
}
