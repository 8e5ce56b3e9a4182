#pragma once
#include "core/LineSegment.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

namespace OrvelEngine
{
class CollisionsFound;

// Dynamic bodies move; Static bodies never move but stop and push the Dynamic ones.
enum class RigidbodyType2D
{
    Dynamic = 0,
    Static = 1
};

class Rigidbody2D;

// What one body's step hands to the swept tests, one neighbour at a time; each test starts from what
// the previous one left.
struct BodyStepContext
{
    float dt = 0.0f;                   // the body's time step
    bool hit = false;                  // a swept test touched the current neighbour
    Vector2 position;                  // the body's collider centre, advanced by the tests
    Vector2 velocity;                  // the body's velocity, changed by the tests
    Rigidbody2D* otherBody = nullptr;  // the current neighbour's body
    Collider2D* collider = nullptr;    // the body's own collider
    Collider2D* otherCollider = nullptr;
    GameObject* other = nullptr;       // the current neighbour
    PhysicsMaterial material;          // the pair's combined material; the default until combined
    // The neighbour's shape as the step keeps it (its centre and corners); null: read from otherCollider.
    const ColliderShape* otherShape = nullptr;
};

// The physical body of a game object: it moves under gravity, forces and its own velocity, and
// collides with the neighbouring bodies of the broad-phase grid. A game object holds at most one
// (family "Rigidbody2D") and keeps a pointer to it in its rigidbody2D slot. Bodies come from a pool of
// 4095.
//
// An overlapping pair is not resolved by depth: each step pushes the two apart along the line between
// their centres by the physics extrusion rate, and a body that overlaps anything does not integrate
// in that step. Circle bodies also sweep their motion against their neighbours so that fast circles
// do not pass through thin shapes; box bodies have no such test.
class Rigidbody2D : public Component
{
    RTTR_ENABLE(Component)

public:
    explicit Rigidbody2D(GameObject* owner);
    ~Rigidbody2D() override = default;

    const char* GetUniqueTypeName() const override { return "Rigidbody2D"; }
    // Layer, type, drag, gravity scale, mass and unscaled time; the copy starts at rest and simulated.
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;

    // Accumulated until the next integration applies it.
    void AddForce(const Vector2& f);

    const Vector2& GetVelocity() const;
    void SetVelocity(const Vector2& value);
    const float& GetMass() const;
    void SetMass(const float& value);
    const float& GetDrag() const;
    void SetDrag(const float& value);
    const float& GetGravityScale() const;
    void SetGravityScale(const float& value);
    const bool& GetSimulated() const;
    void SetSimulated(const bool& value);
    const bool& GetUnscaledTime() const;
    void SetUnscaledTime(const bool& value);

    // One physics step of this body, recording its contacts in found.
    void Simulate(CollisionsFound& found);
    // Moves moved's game object away from from's centre by the extrusion rate times the step, and adds
    // the move to its body's pushedBy.
    static void PushOut(Collider2D* moved, Collider2D* from);

    // The swept tests of a moving circle against one neighbour.
    static void SweepCircleCircle(BodyStepContext& ctx);
    static void SweepCircleBox(BodyStepContext& ctx);
    static void SweepCircleEdge(const LineSegment& edge, BodyStepContext& ctx);
    static void SweepCircleCorner(const Vector2& corner, BodyStepContext& ctx);

    bool stepped;             // simulated in the current step; cleared for the grid's bodies at each step
    // How far the push-outs of overlapping bodies moved this body in the current step, cleared with
    // stepped; the tilemap pass keeps a body that others pushed against a wall on its side of it.
    Vector2 pushedBy;
    String physicsLayer;      // bodies sharing a non-empty layer ignore each other
    RigidbodyType2D bodyType; // Dynamic from the zeroed pool slot
    Vector2 velocity;         // units per second
    float drag;               // linear damping per second
    float gravityScale;       // multiplier of the physics gravity; 1 by default
    float mass;               // divides the accumulated force; 1 by default, a mass of 0 ignores the force
    Vector2 force;            // accumulated since the last integration
    bool simulated;           // false leaves the body (and its object's collider) out of physics
    bool unscaledTime;        // integrate with the unscaled fixed step, so it moves at a time scale of 0

private:
    // Moves moved's game object away from b by the extrusion rate times the step, a being its centre now.
    static void PushOutFrom(Collider2D* moved, const Vector2& a, const Vector2& b);
    // The hit response shared by every swept test: bounce the velocity through the pair's material
    // and stop the circle just short of the contact at fraction of its motion d.
    static void Respond(BodyStepContext& ctx, const Vector2& s, const Vector2& d, const float& fraction);
    // The part of the motion d along the normal n at the hit fraction f, the neighbour's own motion
    // taken off when it is Dynamic.
    static Vector2 NormalPart(const BodyStepContext& ctx, const Vector2& d, const Vector2& n, const float& f);
};
} // namespace OrvelEngine
