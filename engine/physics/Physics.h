#pragma once
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/Dictionary.h"
#include "core/List.h"
#include "core/Matrix3x3.h"
#include "core/Singleton.h"
#include "core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/EntityGrid.h"
#include "engine/physics/PhysicsMaterial.h"

namespace OrvelEngine
{
class GameObject;
class Rigidbody2D;

// What the step keeps of one object of the body grid while the bodies move, under the grid's entry
// number: read once at the start, and the shape read again whenever the step itself moves the object.
struct StepBody
{
    GameObject* object;
    Rigidbody2D* body;
    Collider2D* collider; // null without one
    ColliderShape shape;  // the collider's; kind Other without one
    bool dynamic;         // a Dynamic body: overlaps push it too
};

// The part of it that a body's scan over its cell-mates reads for each of them, kept apart in a
// small record so that the scan stays within a few cache lines.
struct StepReach
{
    Vector2 centre;    // the shape's centre
    float reach;       // the shape's reach and corner reach (see ColliderShape)
    float cornerReach;
    float scale;       // the larger magnitude of the centre's coordinates
    int layer;         // the body's physics layer among the step's layers, 0 for none
    bool partner;      // its collider is enabled and solid, so bodies collide with it
    bool stepped;      // its body was simulated in this step
};

// The 2D physics world. The game loop steps it once per fixed step, right after the fixed-update
// walk, with the scaled fixed timestep; nothing else steps it. It owns no game objects: each step
// gathers from the active scene the objects that take part (simulated bodies, trigger colliders and
// tilemap colliders; a solid collider without a body takes no part at all), moves the bodies found
// in the broad-phase grid around the main camera, runs the tilemap and trigger passes, and only then
// fires the collected collision and trigger events, so that handlers never run while physics
// iterates.
//
// A scene without a camera has no grid, so nothing is stepped in it.
class Physics : public Orvel::Singleton<Physics>
{
public:
    Physics();
    ~Physics() override = default;

    // One step of dt seconds (dt may be 0 at a time scale of 0).
    static void Step(const float& dt);
    // Called once by the front end with the configuration's gravity and extrusion rate.
    static void SetGravityAndExtrusion(const Vector2& gravity, const float& extrusionRate);
    // The editor's "Physics Manager".
    static void SetExtrusionRate(const float& extrusionRate);
    // The singleton's grid; its Contains tells whether an object is near the camera.
    static EntityGrid& GetGrid();
    // The grid lines, for the editor's gizmo pass.
    static void DrawGridGizmos();

    // Collects the participants of go's subtree into the three lists.
    void Gather(GameObject* go);

    // The shape tests the colliders and the user interface share.
    // Whether point lies in a width by height rectangle placed by matrix (centre at its translation);
    // the boundary is inside.
    static bool PointInRect(const Vector2& point, const float& width, const float& height, const Matrix3x3& matrix);
    // Whether the circle reaches the segment start-end (a distance equal to the radius touches).
    static bool CircleTouchesSegment(const Vector2& centre, const float& radius, const Vector2& start,
                                     const Vector2& end);
    // Whether the segments p1-p2 and q1-q2 cross or touch, collinear overlaps included.
    static bool SegmentsIntersect(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2);
    // Whether point lies in the bounding box of start-end, borders included.
    static bool InSegmentBounds(const Vector2& point, const Vector2& start, const Vector2& end);
    // The bounce of a swept hit: t * (1 - dt * friction) - s * bounciness, with s the normal part,
    // t the rest, and dt the frame's scaled delta.
    static Vector2 Bounce(const PhysicsMaterial& material, const Vector2& s, const Vector2& t);

    // Enabled tilemap colliders of the step (not owning).
    System::Collections::Generic::List<Collider2D*> tilemapColliders;
    // Game objects with a simulated body (not owning).
    System::Collections::Generic::List<GameObject*> bodies;
    // Game objects whose collider takes part in the trigger passes (not owning), each once.
    System::Collections::Generic::List<GameObject*> colliders;
    Vector2 gravity;     // acceleration added to every body, scaled by its gravity scale; (0, 0) at creation
    float extrusionRate; // units per second at which overlapping solid bodies are pushed apart; 0 at creation
    EntityGrid grid;     // the broad phase, empty between steps
    float stepDt;        // the time step of the step in progress (and of the last one)
    // The scratch of the neighbour queries of the step's bodies and triggers, reused so they allocate
    // nothing; no handler runs while a step fills it.
    std::vector<GameObject*> neighbours;
    std::vector<uint32_t> neighbourEntries;
    std::vector<uint32_t> stepOrder;   // the body grid's objects in the order they are simulated
    std::vector<uint32_t> gridEntries; // the grid's objects, as entries, for a pass over all of them
    WalkOrder<uint32_t> hitOrder;      // one body's swept hits, in the order of a set of them

    // The body grid's objects during the step; the kept shapes stand for the live ones unless a body
    // lies below another body, whose moves then move it too.
    std::vector<StepBody> stepBodies;
    std::vector<StepReach> stepReach; // under the same numbers
    bool shapesKept = true;
    // The kept shape read again after the step moved the object.
    void Refresh(StepBody& moved)
    {
        if (!shapesKept || moved.collider == nullptr)
            return;
        moved.shape = moved.collider->GetShape();
        KeepReach(static_cast<uint32_t>(&moved - stepBodies.data()));
    }
    // The cell-mates of a body that its pair tests may find (see Rigidbody2D::Simulate), with their
    // places in the walk they came from.
    struct Candidate
    {
        uint32_t entry;
        uint32_t node;
    };
    std::vector<Candidate> candidates;
    std::vector<uint32_t> candidateNodes; // scratch of their sorting
    // Whether two centres lie farther apart than reach, with room for the rounding of any pair test:
    // nothing such a test computes can then bring them together. Coordinates too large for a squared
    // distance are never judged apart.
    static bool FarApart(const Vector2& a, const Vector2& b, const float& reach)
    {
        const float scale = std::fmax(std::fmax(std::fabs(a.x), std::fabs(a.y)), std::fmax(std::fabs(b.x), std::fabs(b.y)));
        if (!(scale < 1e15f))
            return false;
        const float limit = reach * 1.01f + 0.01f + scale * 1e-5f;
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy > limit * limit;
    }

private:
    // Fills stepBodies and stepReach from the grid's entries.
    void KeepStepBodies();
    // Copies the entry's shape's centre and reaches into its StepReach.
    void KeepReach(uint32_t entry)
    {
        const ColliderShape& shape = stepBodies[entry].shape;
        StepReach& r = stepReach[entry];
        r.centre = shape.centre;
        r.reach = shape.reach;
        r.cornerReach = shape.cornerReach;
        r.scale = std::fmax(std::fabs(shape.centre.x), std::fabs(shape.centre.y));
    }
    int bodyDepth = 0; // while gathering: the gathered bodies above the object being gathered
    System::Collections::Generic::Dictionary<String, int> layerNumbers; // the step's physics layers
    // The three lists are rebuilt at every step and keep the last gathering between steps; their
    // pointers are valid only until the frame's destroy pass.
};
} // namespace OrvelEngine
