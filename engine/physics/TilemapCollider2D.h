#pragma once
#include <cstdint>

#include "core/List.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/physics/Collider2D.h"

namespace OrvelEngine
{
class BoxCollider2D;
class CircleCollider2D;
class Rigidbody2D;

namespace Tilemaps
{
class Tilemap;

// Makes the collidable cells of the tilemap on its own game object solid. It has no body: the
// physics step gathers it separately and runs its CheckCollisions once per step, after the bodies
// moved. The pass tests every body of the broad-phase grid against the cells and either pushes the
// body out (solid against solid: only the body hears a collider enter) or keeps trigger contacts
// (either side a trigger: enter, stay and exit on both objects, the tilemap's first). Objects the
// game's passesThrough rule names are left out of the pass (its bullets cross "Water").
//
// The tests are coarse by design: a box is probed at fixed points half a cell from its centre,
// whatever its size, and a circle is tested against the eight cells around the one holding its
// centre. Tilemap colliders come from a pool of 64. Reflected as "TilemapCollider2D" with "flag".
class TilemapCollider2D : public Collider2D
{
    RTTR_ENABLE(Collider2D)

public:
    // The side bits of flag: where a solid cell was found, seen from the tested collider's cell.
    static constexpr int32_t Left = 1;  // at x - 1
    static constexpr int32_t Right = 2; // at x + 1
    static constexpr int32_t Up = 4;    // at y + 1
    static constexpr int32_t Down = 8;  // at y - 1

    // Whether other crosses this tilemap collider untouched: asked of every grid object in the pass.
    // The game installs its rule; null, nothing crosses.
    using PassesThrough = bool (*)(const TilemapCollider2D& tilemap, GameObject& other);
    static PassesThrough passesThrough;

    explicit TilemapCollider2D(GameObject* owner);
    ~TilemapCollider2D() override = default;

    // A fresh collider with the defaults: nothing of the source is copied (trigger flag, offset,
    // material and enabled state included).
    stde::shared_ptr<Component> Clone(GameObject& newOwner) override;
    // Behavior's Awake, then caches the own game object's tilemap; one added later is not seen.
    void Awake() override;

    // Never: pointer hits do not reach tilemap colliders.
    bool OverlapPoint(const Vector2& point) override;
    // The circle test for a circle, the box test for a box, false for any other kind.
    bool Overlaps(Collider2D* other) override;
    // Nothing: the tilemap's own gizmo outlines the cells.
    void DrawGizmo(const Color& colour) override;
    // The step's tilemap pass: refreshes the trigger contacts, then tests and resolves every body of
    // the broad-phase grid. Events are recorded in found and fired after the step.
    void CheckCollisions(CollisionsFound& found) override;

    // Probes the cells around the box's centre: two per side, probeReach cells out and probeSpread
    // to either side of the centre line. Sets flag (unless there is no tilemap) and answers flag != 0.
    bool BoxOverlap(BoxCollider2D* box);
    // Tests the eight neighbours of the cell holding the circle's centre (not that cell itself)
    // against the circle of its stored radius. Sets flag; during the pass also collects the touched
    // cells in overlapCells.
    bool CircleOverlap(CircleCollider2D* circle);

    float probeReach;  // cells from a box's centre to the probes of a side; 0.5
    float probeSpread; // cells from a side's centre line to each of its two probes; 0.25
    // The tilemap of the same game object, cached by Awake; empty when there is none or it is gone.
    stde::observer_ptr<Tilemap> tilemap;
    // The cells the current circle test touched, in test order; used from the last to the first.
    System::Collections::Generic::List<Vector2> overlapCells;
    int32_t flag;    // the side bits the last test found; every test overwrites them
    bool passActive; // set while the pass walks the bodies; only then does the circle test collect cells

private:
    // A fast circle can end its step with its centre inside a solid cell, where the tests of the cells
    // around it miss the wall it crossed, and go on through the wall. A circle that moved half a cell or
    // more in the step and ended inside the walls is taken back along its motion to where it touches
    // the wall it went into, a few units deep, so that the circle test stops it, reports the contact and
    // pushes it clear. A circle whose whole step lies inside the walls stays. A circle that other bodies'
    // push-outs moved into the walls in this step (the body's pushedBy) is taken back along them the
    // same way, however short they were. True when it was moved.
    bool StepBackOutOfWall(CircleCollider2D& circle, const Rigidbody2D& body);
    // Takes the circle's centre, which lies inside the walls, back along travel to where it went in and
    // a few units deep into the wall there; false, unmoved, when all of travel lies inside the walls.
    bool TakeBackAlong(CircleCollider2D& circle, Tilemap& map, const Vector2& travel, float cellSize) const;
    // The point lies in a solid cell.
    bool SolidAt(Tilemap& map, const Vector2& point) const;
    // The tilemap when it exists and is not marked destroyed, else null.
    Tilemap* LiveTilemap() const;
    // The cell exists in the map and its tile is collidable; false for coordinates no cell can have.
    bool IsSolid(const Tilemap& map, double x, double y) const;
};
} // namespace Tilemaps
} // namespace OrvelEngine
