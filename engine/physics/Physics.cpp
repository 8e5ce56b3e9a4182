/*
 * Runs the physics step and holds the geometry tests for collisions. Step gathers the live
 * participants of the active scene, then makes three passes in a fixed order: bodies are
 * simulated, tilemap colliders check against the moved bodies, and the remaining colliders check
 * last. The passes share one grid, refilled for the last of them, and one record of collisions,
 * which is dispatched at the end. The service must exist before the setters or GetGrid are called,
 * as they use instance unchecked.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionsFound.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/EditorHooks.h"
#include "engine/runtime/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace OrvelEngine
{

namespace
{
// The tilemap collider is known by its registered name: it lives with the tilemaps, and physics only
// hands it the step's record.
bool IsTilemapCollider(Component* component)
{
    return component->get_type().get_name() == "TilemapCollider2D";
}

float Orientation(const Vector2& a, const Vector2& b, const Vector2& c)
{
    // The sign tells on which side of the line from a to b the point c lies. With a (0, 0), b (1,
    // 0) and c (0, 1) the cross product is 1, so c is on the left; 0 means the three are in line.
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross > 0.0f ? 1.0f : (cross < 0.0f ? -1.0f : 0.0f);
}
} // namespace

Physics::Physics() : gravity(0.0f, 0.0f), extrusionRate(0.0f), stepDt(0.0f)
{
}

void Physics::Gather(GameObject* go)
{
    Collider2D* collider = go->collider2D;
    const bool colliderLive = collider != nullptr && !collider->destroyed && collider->IsEnabled();
    bool gatheredBody = false;
    if (Rigidbody2D* body = go->rigidbody2D)
    {
        // An object whose body is destroyed or not simulated adds nothing itself, not even its
        // collider, but its children are still visited.
        if (!body->destroyed && body->simulated)
        {
            bodies.Add(go);
            gatheredBody = true;
            // One body below another gathered body turns shapesKept off for the whole step.
            // bodyDepth counts just the bodies above here, as this object's own is added further
            // down.
            if (bodyDepth > 0)
                shapesKept = false;
            // A tilemap with a (static) body, as the levels' outer wall has, still needs its own pass
            // after the bodies moved: among the colliders it would only see the bodies that happen
            // to share a grid cell with another collider, and a dash would end inside the wall.
            // Each object is visited once per gathering, so it cannot be in a list already.
            if (colliderLive && IsTilemapCollider(collider))
                tilemapColliders.Add(collider);
            else if (colliderLive)
                colliders.Add(go);
        }
    }
    else
    {
        Collider2D* tilemapCollider = nullptr;
        for (Component* component : go->GetComponents())
        {
            if (IsTilemapCollider(component))
            {
                tilemapCollider = static_cast<Collider2D*>(component);
                break;
            }
        }
        // A tilemap collider takes precedence even when disabled: the object's other collider is
        // then not considered. Without one, a collider that has no body is gathered only if it is
        // a trigger.
        if (tilemapCollider != nullptr)
        {
            if (!tilemapCollider->destroyed && tilemapCollider->IsEnabled())
                tilemapColliders.Add(tilemapCollider);
        }
        else if (colliderLive && collider->isTrigger)
            colliders.Add(go);
    }
    // Raised for the children and lowered again after them, so siblings don't count each other's
    // bodies.
    bodyDepth += gatheredBody ? 1 : 0;
    for (const stde::shared_ptr<GameObject>& child : go->children)
        if (!child->destroyed && child->activeSelf())
            Gather(child.get());
    bodyDepth -= gatheredBody ? 1 : 0;
}

void Physics::KeepStepBodies()
{
    // Both arrays are indexed by the grid's entry number, so they match only the grid contents
    // they were filled from.
    stepBodies.resize(grid.EntryCount());
    stepReach.resize(grid.EntryCount());
    layerNumbers.Clear();
    for (uint32_t entry = 0; entry < stepBodies.size(); ++entry)
    {
        StepBody& b = stepBodies[entry];
        StepReach& r = stepReach[entry];
        b.object = grid.ObjectOf(entry);
        b.body = b.object->rigidbody2D;
        b.collider = b.object->collider2D;
        b.shape = b.collider != nullptr ? b.collider->GetShape() : ColliderShape();
        KeepReach(entry);
        r.partner = b.collider != nullptr && b.collider->IsEnabled() && !b.collider->isTrigger;
        b.dynamic = b.body != nullptr && b.body->bodyType == RigidbodyType2D::Dynamic;
        r.stepped = false;
        r.layer = 0;
        if (b.body != nullptr && !b.body->physicsLayer.empty())
        {
            // Layer names become small numbers so they can be compared cheaply. A new name starts
            // at 0 and then takes the count including itself: bodies on layers a, b, a get 1, 2,
            // 1. 0 remains for bodies without a layer.
            int& number = layerNumbers[b.body->physicsLayer];
            if (number == 0)
                number = static_cast<int>(layerNumbers.Count());
            r.layer = number;
        }
    }
}

void Physics::Step(const float& dt)
{
    if (instance == nullptr)
        return;
    Physics& self = *instance;
    self.stepDt = dt;
    EditorHooks::BeginSample();
    self.tilemapColliders.Clear();
    self.bodies.Clear();
    self.colliders.Clear();
    self.shapesKept = true;
    self.bodyDepth = 0;
    if (SceneManagement::Scene* scene = SceneManagement::SceneManager::GetActiveScene())
        for (const stde::shared_ptr<GameObject>& root : scene->roots)
            if (root->activeSelf())
                self.Gather(root.get());

    // Without a camera the grid is nowhere and nothing would move; a step with nobody taking part
    // has nothing to do either.
    Vector2 cameraPosition;
    const bool anyone = self.bodies.Count() != 0 || self.colliders.Count() != 0 || self.tilemapColliders.Count() != 0;
    if (!anyone || !EntityGrid::GetCameraPosition(cameraPosition))
    {
        // The sample was begun above, so this early way out has to end it too.
        EditorHooks::EndSample(ProfilerSection::Physics);
        return;
    }

    CollisionsFound found;
    self.grid.Insert(self.bodies);
    std::vector<uint32_t>& inGrid = self.stepOrder;
    self.grid.GetEntries(inGrid);
    // Reset in a loop of its own, so no body starts simulating while another still carries values
    // from the previous step.
    for (uint32_t entry : inGrid)
    {
        Rigidbody2D* body = self.grid.ObjectOf(entry)->rigidbody2D;
        body->stepped = false;
        body->pushedBy = Vector2();
    }
    // Needs the filled grid, whose entry numbers it uses, and must come before the first Simulate
    // so the records show the bodies as the step found them.
    self.KeepStepBodies();
    for (uint32_t entry : inGrid)
        self.grid.ObjectOf(entry)->rigidbody2D->Simulate(found);
    // The records hold raw pointers and are dropped as soon as the bodies have moved; clearing the
    // vectors keeps their memory for the next step.
    self.stepBodies.clear();
    self.stepReach.clear();
    EditorHooks::EndSample(ProfilerSection::Physics);

    // The tilemap pass reads the bodies from the grid, which still holds them.
    EditorHooks::BeginSample();
    for (Collider2D* tilemapCollider : self.tilemapColliders)
        tilemapCollider->CheckCollisions(found);
    EditorHooks::EndSample(ProfilerSection::TilemapCollision);
    self.grid.Clear();

    EditorHooks::BeginSample();
    self.grid.Insert(self.colliders);
    // Taken before ClearSingles, so each collider that reached the grid gets its check, whatever
    // that call removes.
    const System::Collections::Generic::List<GameObject*> collidersInGrid = self.grid.GetObjects();
    self.grid.ClearSingles();
    for (GameObject* go : collidersInGrid)
        go->collider2D->CheckCollisions(found);
    self.grid.Clear();
    // Comes after the three passes and with the grid emptied, so nothing called from here can
    // disturb a pass under way.
    found.Dispatch();
    EditorHooks::EndSample(ProfilerSection::Collision);
}

void Physics::SetGravityAndExtrusion(const Vector2& gravity, const float& extrusionRate)
{
    instance->gravity = gravity;
    instance->extrusionRate = extrusionRate;
}

void Physics::SetExtrusionRate(const float& extrusionRate)
{
    instance->extrusionRate = extrusionRate;
}

EntityGrid& Physics::GetGrid()
{
    return instance->grid;
}

void Physics::DrawGridGizmos()
{
    if (instance != nullptr)
        instance->grid.DrawGizmos();
}

bool Physics::PointInRect(const Vector2& point, const float& width, const float& height, const Matrix3x3& matrix)
{
    const Vector2 c = matrix.GetTranslation();
    // Vectors from the centre to the middle of each side, turned and scaled by the matrix. A point
    // is outside once it lies beyond a side along that vector. With width 4 and the identity, the
    // right side is (2, 0): x = 3 gives (3 - 2) * 2 = 2 and fails, x = 2 gives 0 and passes, so
    // the border belongs to the rectangle.
    const Vector2 sides[] = {matrix.MultiplyVector(Vector2(0.0f, height / 2.0f)),
                             matrix.MultiplyVector(Vector2(0.0f, -height / 2.0f)),
                             matrix.MultiplyVector(Vector2(-width / 2.0f, 0.0f)),
                             matrix.MultiplyVector(Vector2(width / 2.0f, 0.0f))};
    for (const Vector2& v : sides)
        if ((point - (c + v)).Dot(v) > 0.0f)
            return false;
    return true;
}

bool Physics::CircleTouchesSegment(const Vector2& centre, const float& radius, const Vector2& start, const Vector2& end)
{
    const Vector2 d = end - start;
    // t and length are both scaled by the segment's squared length, which avoids a square root.
    // For a segment from (0, 0) to (4, 0) and centre (1, 2), t is 4 and length 16, so the nearest
    // point is a quarter along, at (1, 0), and the squared distance is 4: radius 2 just touches. A
    // segment of zero length gives t = 0 and takes the first branch, so nothing is divided by
    // zero.
    const float t = (centre - start).Dot(d);
    const float length = d.Dot(d);
    float distance;
    if (t <= 0.0f)
        distance = (centre - start).sqrMagnitude();
    else if (t >= length)
        distance = (centre - end).sqrMagnitude();
    else
        distance = centre.SqrDistance(start + d * (t / length));
    return distance <= radius * radius;
}

bool Physics::SegmentsIntersect(const Vector2& p1, const Vector2& p2, const Vector2& q1, const Vector2& q2)
{
    const float o1 = Orientation(q1, q2, p1);
    const float o2 = Orientation(q1, q2, p2);
    const float o3 = Orientation(p1, p2, q1);
    const float o4 = Orientation(p1, p2, q2);
    // A proper crossing: each segment has its ends strictly on opposite sides of the other.
    if (o1 != 0.0f && o2 != 0.0f && o1 != o2 && o3 != 0.0f && o4 != 0.0f && o3 != o4)
        return true;
    // Touching and overlapping segments, where an end is in line with the other segment. For (0,
    // 0)-(4, 0) and (2, 0)-(2, 3), o3 is 0 and (2, 0) lies within the first, so they intersect.
    return (o1 == 0.0f && InSegmentBounds(p1, q1, q2)) || (o2 == 0.0f && InSegmentBounds(p2, q1, q2)) ||
           (o3 == 0.0f && InSegmentBounds(q1, p1, p2)) || (o4 == 0.0f && InSegmentBounds(q2, p1, p2));
}

// Tests the bounding box, edges included. That proves the point is on the segment only when the
// three are already known to be in line.
bool Physics::InSegmentBounds(const Vector2& point, const Vector2& start, const Vector2& end)
{
    const float minX = start.x < end.x ? start.x : end.x;
    const float maxX = start.x < end.x ? end.x : start.x;
    const float minY = start.y < end.y ? start.y : end.y;
    const float maxY = start.y < end.y ? end.y : start.y;
    return minX <= point.x && point.x <= maxX && minY <= point.y && point.y <= maxY;
}

Vector2 Physics::Bounce(const PhysicsMaterial& material, const Vector2& s, const Vector2& t)
{
    // Slows t by friction over the frame and reverses s scaled by bounciness. With a frame of
    // 0.02, friction 5 and bounciness 0.5, t keeps 0.9 of its length and s = (0, -4) becomes (0,
    // 2).
    return t * (1.0f - Time::GetDeltaTime() * material.friction) - s * material.bounciness;
}
} // namespace OrvelEngine
