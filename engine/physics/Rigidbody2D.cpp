#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include <rttr/registration>

#include "core/ObjectPool.h"
#include "core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/CollisionsFound.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "engine/scene/ComponentFactory.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

OBJECT_POOL(OrvelEngine::Rigidbody2D, 4095);

namespace OrvelEngine
{
namespace
{
// Below this a mass counts as none: dividing by it would turn the force into infinities that end
// up in the position.
constexpr float massEpsilon = 1e-12f;

// The body shares a non-empty layer with the other object's body.
bool SameLayer(const String& layer, GameObject* other)
{
    return !layer.empty() && other->rigidbody2D != nullptr && other->rigidbody2D->physicsLayer == layer;
}

float RadiusOf(Collider2D* collider)
{
    return static_cast<CircleCollider2D*>(collider)->radius;
}
} // namespace

Rigidbody2D::Rigidbody2D(GameObject* owner)
    : Component(owner), stepped(false), bodyType(RigidbodyType2D::Dynamic), drag(0.0f), gravityScale(1.0f), mass(1.0f),
      simulated(true), unscaledTime(false)
{
}

stde::shared_ptr<Component> Rigidbody2D::Clone(GameObject& newOwner)
{
    stde::shared_ptr<Rigidbody2D> copy = ObjectPool<Rigidbody2D>::Create(&newOwner);
    if (!copy)
        return stde::shared_ptr<Component>();
    copy->physicsLayer = physicsLayer;
    copy->bodyType = bodyType;
    copy->drag = drag;
    copy->gravityScale = gravityScale;
    copy->mass = mass;
    copy->unscaledTime = unscaledTime;
    return copy;
}

void Rigidbody2D::AddForce(const Vector2& f)
{
    force += f;
}

const Vector2& Rigidbody2D::GetVelocity() const
{
    return velocity;
}

void Rigidbody2D::SetVelocity(const Vector2& value)
{
    velocity.x = value.x;
    velocity.y = value.y;
}

const float& Rigidbody2D::GetMass() const
{
    return mass;
}

void Rigidbody2D::SetMass(const float& value)
{
    mass = value;
}

const float& Rigidbody2D::GetDrag() const
{
    return drag;
}

void Rigidbody2D::SetDrag(const float& value)
{
    drag = value;
}

const float& Rigidbody2D::GetGravityScale() const
{
    return gravityScale;
}

void Rigidbody2D::SetGravityScale(const float& value)
{
    gravityScale = value;
}

const bool& Rigidbody2D::GetSimulated() const
{
    return simulated;
}

void Rigidbody2D::SetSimulated(const bool& value)
{
    simulated = value;
}

const bool& Rigidbody2D::GetUnscaledTime() const
{
    return unscaledTime;
}

void Rigidbody2D::SetUnscaledTime(const bool& value)
{
    unscaledTime = value;
}

void Rigidbody2D::Simulate(CollisionsFound& found)
{
    if (bodyType != RigidbodyType2D::Dynamic || stepped)
        return;
    stepped = true;
    Physics& physics = *Physics::instance;
    GameObject* const go = gameObject;
    Collider2D* const col = go->collider2D;
    // This body as the step keeps it; null when it is not in the grid (it then has no neighbours).
    const int64_t entry = physics.grid.EntryOf(go);
    StepBody* const me = entry >= 0 && static_cast<uint64_t>(entry) < physics.stepBodies.size()
                             ? &physics.stepBodies[static_cast<uint64_t>(entry)]
                             : nullptr;
    if (me != nullptr)
        physics.stepReach[static_cast<uint64_t>(entry)].stepped = true;
    // Shapes kept by the step stand for the live ones unless moving one body moves another.
    const bool kept = me != nullptr && physics.shapesKept;
    const auto centreOf = [kept](StepBody& b) { return kept ? b.shape.centre : b.collider->GetCentre(); };

    const bool solid = col != nullptr && col->IsEnabled() && !col->isTrigger;
    // Box and circle pairs are tested on the kept shapes, and pairs too far apart to touch are passed
    // over; any other kind of own collider runs its own test.
    const bool shapeTests = kept && col != nullptr && (col->kind == ColliderKind::Box || col->kind == ColliderKind::Circle);
    const bool sweeps = solid && col->kind == ColliderKind::Circle;
    const float dt = unscaledTime ? Time::GetFixedStepInterval() : physics.stepDt;
    const Vector2 acceleration = std::fabs(mass) < massEpsilon ? physics.gravity * gravityScale
                                                              : force / mass + physics.gravity * gravityScale;
    const float radius = sweeps ? std::fabs(RadiusOf(col)) : 0.0f;

    const int layer = me != nullptr ? physics.stepReach[static_cast<uint64_t>(entry)].layer : 0;
    const auto sameLayer = [&physics, layer, this](uint32_t nb) {
        return layer != 0 ? physics.stepReach[nb].layer == layer : SameLayer(physicsLayer, physics.stepBodies[nb].object);
    };
    // Bodies simulated earlier in this step have already handled their pair with this one.
    const auto partner = [&physics](uint32_t nb) {
        const StepReach& other = physics.stepReach[nb];
        return !other.stepped && other.partner;
    };
    // The neighbours, in the order of the walk. With the pair tests on kept shapes, only those that
    // some test of this body could find are taken (candidates): a solid body's overlap tests reach
    // the two shapes' reaches from its centre, which the first push-out may move; its swept tests
    // reach its radius, the other's corners and twice this step's motion, until a hit changes its
    // motion, after which the sweep walks the rest of the neighbours in full. The candidates are
    // picked from the walk of the body's cells kept for all of its cell-mates; where leaving the
    // body out of that walk would change the order of the others, two candidates or more are put in
    // the order of the walk without it, and that walk is built only for the rest of a sweep.
    std::vector<uint32_t>& neighbours = physics.neighbourEntries;
    std::vector<Physics::Candidate>& candidates = physics.candidates;
    neighbours.clear();
    candidates.clear();
    const bool scan = solid && shapeTests;
    const WalkOrder<uint32_t>* walk = nullptr;
    bool ordered = false;
    const uint32_t self = static_cast<uint32_t>(entry);
    if (scan)
    {
        walk = physics.grid.SpanWalkOf(self, ordered);
        if (walk == nullptr)
        {
            walk = &physics.grid.NeighbourWalk(self);
            ordered = true;
        }
        const StepReach& mine = physics.stepReach[self];
        const float slack = std::fabs(physics.extrusionRate * physics.stepDt) * 1.1f + 1.0f;
        float motion = 0.0f;
        if (sweeps)
        {
            const Vector2 d = (velocity + acceleration * dt) * dt;
            motion = 2.0f * std::sqrt(d.sqrMagnitude());
        }
        // Physics::FarApart with the reaches grown by the slack, on the centres kept for the step.
        for (uint32_t n = walk->First(); n != 0; n = walk->Next(n))
        {
            const uint32_t nb = walk->At(n).value;
            if (nb == self || !partner(nb))
                continue;
            const StepReach& other = physics.stepReach[nb];
            const float scale = mine.scale > other.scale ? mine.scale : other.scale;
            const float dx = mine.centre.x - other.centre.x;
            const float dy = mine.centre.y - other.centre.y;
            const float distance = dx * dx + dy * dy;
            const float pad = scale * 1e-5f;
            const float overlapLimit = (mine.reach + other.reach + slack) * 1.01f + 0.01f + pad;
            bool near = !(scale < 1e15f) || !(distance > overlapLimit * overlapLimit);
            if (!near && sweeps)
            {
                const float sweptLimit = (radius + other.cornerReach + motion + slack) * 1.01f + 0.01f + pad;
                near = !(distance > sweptLimit * sweptLimit);
            }
            if (near)
                candidates.push_back(Physics::Candidate{nb, n});
        }
        if (!ordered && candidates.size() > 1)
        {
            // The candidates in the order of the walk without this body, told without building it.
            std::vector<uint32_t>& nodes = physics.candidateNodes;
            nodes.clear();
            for (const Physics::Candidate& c : candidates)
                nodes.push_back(c.node);
            physics.grid.SortLeavingOut(nodes);
            for (std::size_t i = 0; i < nodes.size(); ++i)
                candidates[i] = Physics::Candidate{walk->At(nodes[i]).value, nodes[i]};
        }
    }
    else if (me != nullptr && solid)
    {
        physics.grid.QueryEntries(static_cast<uint32_t>(entry), neighbours);
        neighbours.erase(std::remove_if(neighbours.begin(), neighbours.end(), [&partner](uint32_t nb) { return !partner(nb); }),
                         neighbours.end());
    }

    if (solid)
    {
        bool overlapped = false;
        const auto overlapOne = [&](uint32_t nb) {
            if (sameLayer(nb))
                return;
            StepBody& other = physics.stepBodies[nb];
            if (shapeTests)
            {
                if (Physics::FarApart(me->shape.centre, other.shape.centre, me->shape.reach + other.shape.reach) ||
                    !Collider2D::ShapesOverlap(me->shape, other.shape))
                    return;
            }
            else if (!col->Overlaps(other.collider))
                return;
            // Only the first overlap moves this body, every overlapping Dynamic neighbour moves.
            if (!overlapped)
            {
                PushOutFrom(col, centreOf(*me), centreOf(other));
                physics.Refresh(*me);
            }
            overlapped = true;
            if (other.dynamic)
            {
                PushOutFrom(other.collider, centreOf(other), centreOf(*me));
                physics.Refresh(other);
            }
            found.AddColliderEnter(*go, *other.object);
        };
        if (scan)
            for (const Physics::Candidate& c : candidates)
                overlapOne(c.entry);
        else
            for (uint32_t nb : neighbours)
                overlapOne(nb);
        // An overlapping body waits: no integration, and the accumulated force stays for later.
        if (overlapped)
            return;
    }

    velocity += acceleration * dt;
    force = Vector2();

    if (!physicsLayer.empty())
        neighbours.erase(std::remove_if(neighbours.begin(), neighbours.end(), sameLayer), neighbours.end());

    BodyStepContext ctx;
    ctx.dt = dt;
    Transform* const t = go->transform();
    ctx.position = col != nullptr ? (me != nullptr ? centreOf(*me) : col->GetCentre()) : (t != nullptr ? t->position() : Vector2());
    ctx.velocity = velocity;
    ctx.collider = col;

    // A box body has no swept test, so only a solid circle sweeps.
    WalkOrder<uint32_t>& hits = physics.hitOrder;
    hits.Clear();
    if (sweeps)
    {
        const auto sweepOne = [&](uint32_t nb) {
            StepBody& other = physics.stepBodies[nb];
            Collider2D* const nbCol = other.collider;
            if (nbCol->kind != ColliderKind::Box && nbCol->kind != ColliderKind::Circle)
                return;
            if (kept)
            {
                // Nothing in reach: every test of the pair starts and ends with ctx as it is.
                const Vector2 d = ctx.velocity * ctx.dt;
                const float motion = 2.0f * std::sqrt(d.sqrMagnitude());
                if (Physics::FarApart(ctx.position, other.shape.centre, radius + other.shape.cornerReach + motion))
                    return;
            }
            ctx.hit = false;
            ctx.otherBody = other.body;
            ctx.otherCollider = nbCol;
            ctx.other = other.object;
            ctx.otherShape = kept ? &other.shape : nullptr;
            ctx.material = PhysicsMaterial::Combine(col->sharedMaterial.get(), nbCol->sharedMaterial.get());
            if (nbCol->kind == ColliderKind::Box)
                SweepCircleBox(ctx);
            else
                SweepCircleCircle(ctx);
            if (ctx.hit)
                hits.Add(nb, physics.grid.EntryHash(nb));
        };
        if (scan)
        {
            // The candidates while the motion is the one they were chosen for; after the first hit,
            // every neighbour after that one.
            uint32_t rest = 0;
            for (const Physics::Candidate& c : candidates)
            {
                if (sameLayer(c.entry))
                    continue;
                sweepOne(c.entry);
                if (hits.Count() != 0)
                {
                    uint32_t node = c.node;
                    if (!ordered)
                    {
                        walk = &physics.grid.WalkWithout(self);
                        node = walk->Find(c.entry, physics.grid.EntryHash(c.entry));
                    }
                    rest = walk->Next(node);
                    break;
                }
            }
            for (uint32_t n = rest; n != 0; n = walk->Next(n))
            {
                const uint32_t nb = walk->At(n).value;
                if (nb != self && partner(nb) && !sameLayer(nb))
                    sweepOne(nb);
            }
        }
        else
            for (uint32_t nb : neighbours)
                sweepOne(nb);
    }

    velocity = ctx.velocity - ctx.velocity * drag * dt;
    // The position takes the velocity from before the drag.
    ctx.position += ctx.velocity * ctx.dt;
    if (col != nullptr)
    {
        if (me != nullptr)
        {
            col->SetCentre(ctx.position, centreOf(*me));
            physics.Refresh(*me);
        }
        else
            col->SetCentre(ctx.position);
    }
    else if (t != nullptr)
        t->SetPosition(ctx.position);

    for (uint32_t n = hits.First(); n != 0; n = hits.Next(n))
        found.AddColliderEnter(*go, *physics.stepBodies[hits.At(n).value].object);
}

void Rigidbody2D::PushOut(Collider2D* moved, Collider2D* from)
{
    PushOutFrom(moved, moved->GetCentre(), from->GetCentre());
}

void Rigidbody2D::PushOutFrom(Collider2D* moved, const Vector2& a, const Vector2& b)
{
    const Vector2 direction = a.Approximately(b, 1e-10f) ? Random::OnUnitCircle() : (a - b).normalized();
    const Physics& physics = *Physics::instance;
    const Vector2 push = direction * physics.extrusionRate * physics.stepDt;
    moved->SetCentre(a + push, a);
    if (Rigidbody2D* body = moved->gameObject->rigidbody2D)
        body->pushedBy += push;
}

Vector2 Rigidbody2D::NormalPart(const BodyStepContext& ctx, const Vector2& d, const Vector2& n, const float& f)
{
    if (ctx.otherBody != nullptr && ctx.otherBody->bodyType == RigidbodyType2D::Dynamic)
        return n * (d.Dot(n) - (ctx.otherBody->velocity * f).Dot(n));
    return n * d.Dot(n);
}

void Rigidbody2D::Respond(BodyStepContext& ctx, const Vector2& s, const Vector2& d, const float& fraction)
{
    ctx.hit = true;
    ctx.velocity = Physics::Bounce(ctx.material, s, ctx.velocity - s);
    ctx.position += d * (fraction - 0.00001f);
}

void Rigidbody2D::SweepCircleCircle(BodyStepContext& ctx)
{
    const Vector2 d = ctx.velocity * ctx.dt;
    const Vector2 c = ctx.otherShape != nullptr ? ctx.otherShape->centre : ctx.otherCollider->GetCentre();
    const float reach = RadiusOf(ctx.collider) + RadiusOf(ctx.otherCollider);
    const Vector2 between = c - ctx.position;
    const Vector2 n = between.normalized();
    if (!(between.Dot(d) > 0.0f))
        return;
    const float f = (between.magnitude() - reach) / d.magnitude();
    if (f >= 0.0f && f < 1.0f)
        Respond(ctx, NormalPart(ctx, d, n, f), d, f);
}

void Rigidbody2D::SweepCircleBox(BodyStepContext& ctx)
{
    const BoxCollider2D::Corners k = ctx.otherShape != nullptr ? ctx.otherShape->corners
                                                               : static_cast<BoxCollider2D*>(ctx.otherCollider)->GetCorners();
    SweepCircleEdge(LineSegment(k.topRight, k.topLeft), ctx);
    SweepCircleEdge(LineSegment(k.topLeft, k.bottomLeft), ctx);
    SweepCircleEdge(LineSegment(k.bottomLeft, k.bottomRight), ctx);
    SweepCircleEdge(LineSegment(k.bottomRight, k.topRight), ctx);
    SweepCircleCorner(k.topRight, ctx);
    SweepCircleCorner(k.topLeft, ctx);
    SweepCircleCorner(k.bottomLeft, ctx);
    SweepCircleCorner(k.bottomRight, ctx);
}

void Rigidbody2D::SweepCircleEdge(const LineSegment& edge, BodyStepContext& ctx)
{
    const Vector2 d = ctx.velocity * ctx.dt;
    const float r = RadiusOf(ctx.collider);
    const Vector2 n = (edge.end - edge.start).Perpendicular().normalized();
    const LineSegment moved(edge.start + n * r, edge.end + n * r);
    const float k = d.Dot(n);
    if (!(k < 0.0f))
        return;
    const float t = (moved.start - ctx.position).Dot(n) / k;
    if (!(t >= 0.0f && t < 1.0f))
        return;
    const Vector2 p = ctx.position + d * t;
    if (!LineSegment::IsPointBetween(p, moved))
        return;
    // Here the normal part is of the velocity, not of the motion.
    const Vector2 s = n * (ctx.velocity.Dot(n) / n.Dot(n));
    Respond(ctx, s, d, t);
}

void Rigidbody2D::SweepCircleCorner(const Vector2& corner, BodyStepContext& ctx)
{
    const Vector2 d = ctx.velocity * ctx.dt;
    const float r = RadiusOf(ctx.collider);
    if (!((corner - (ctx.position + d)).sqrMagnitude() < r * r))
        return;
    const Vector2 between = corner - ctx.position;
    const Vector2 n = between.normalized();
    const float f = (between.magnitude() - r) / d.magnitude();
    if (f >= 0.0f && f < 1.0f)
        Respond(ctx, NormalPart(ctx, d, n, f), d, f);
}

namespace
{
const bool creatorInstalled = ComponentFactory::SetCreator(
    "Rigidbody2D", [](GameObject& owner) -> Component* { return owner.AddComponent<Rigidbody2D>(); });
}
} // namespace OrvelEngine

RTTR_REGISTRATION
{
    using OrvelEngine::Rigidbody2D;
    using OrvelEngine::RigidbodyType2D;
    rttr::registration::enumeration<RigidbodyType2D>("RigidbodyType2D")(
        rttr::value("Static", RigidbodyType2D::Static), rttr::value("Dynamic", RigidbodyType2D::Dynamic));
    rttr::registration::class_<Rigidbody2D>("Rigidbody2D")
        .property("bodyType", &Rigidbody2D::bodyType)
        .property("physicsLayer", &Rigidbody2D::physicsLayer)
        .property("mass", &Rigidbody2D::mass)
        .property("velocity", &Rigidbody2D::GetVelocity, &Rigidbody2D::SetVelocity)
        .property("drag", &Rigidbody2D::GetDrag, &Rigidbody2D::SetDrag)
        .property("simulated", &Rigidbody2D::GetSimulated, &Rigidbody2D::SetSimulated)
        .property("gravityScale", &Rigidbody2D::GetGravityScale, &Rigidbody2D::SetGravityScale)
        .property("unscaledTime", &Rigidbody2D::unscaledTime);
}
