#pragma once
#include <cstdint>

#include "core/Color.h"
#include "core/HashSet.h"
#include "core/SharedPtr.h"
#include "core/Vector2.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Behavior.h"
#include "engine/scene/HandlerInterfaces.h"

namespace OrvelEngine
{
class CollisionsFound;

// Which shape a collider is, so that the pair tests pick their test without asking the type system.
enum class ColliderKind : uint8_t
{
    Other,
    Box,
    Circle,
    Tilemap
};

// A box's half-vectors: from its centre to the middle of each side, in world space.
struct BoxHalfVectors
{
    Vector2 up;
    Vector2 down;
    Vector2 left;
    Vector2 right;
};

// A box's world corners, as its outline and the swept tests use them.
struct BoxCorners
{
    Vector2 topLeft;
    Vector2 topRight;
    Vector2 bottomLeft;
    Vector2 bottomRight;
};

// A collider placed in the world at one moment: everything the discrete and swept pair tests read
// of it, computed once.
struct ColliderShape
{
    ColliderKind kind = ColliderKind::Other;
    Vector2 centre;      // the world centre (Collider2D::GetCentre)
    float radius = 0.0f; // a circle's radius, unscaled
    BoxHalfVectors half; // a box's half-vectors for its own width and height
    BoxCorners corners;  // a box's corners
    // No test against this shape can find anything farther than this from its centre (beyond a
    // small allowance for rounding): a circle's radius, the corner distance of a rectangular box;
    // infinite where the tests reach without bound (a box with a side of length 0 contains a whole
    // band, a sheared one more than its corners).
    float reach = 0.0f;
    // The distance of a box's corners from its centre at most (a circle: its radius).
    float cornerReach = 0.0f;
};

// The base of the collider kinds: the shape a game object has for physics. All kinds share one
// family, "Collider2D", so a game object holds at most one collider of any kind and keeps a pointer
// to it in its collider2D slot.
//
// A solid collider on a body collides with other bodies; a trigger only reports the solid colliders
// it overlaps (enter, stay, exit). Trigger contacts are kept on both sides in contacts, so either side
// can end them when it is disabled or destroyed.
class Collider2D : public Behavior, public IDrawGizmosHandler
{
    RTTR_ENABLE(Behavior)

public:
    explicit Collider2D(GameObject* owner);
    ~Collider2D() override = default;

    const char* GetUniqueTypeName() const override { return "Collider2D"; }

    // Ends every trigger contact at once: exits to both sides, and this collider leaves the other
    // side's contacts. Runs on disabling, on deactivation and on destruction, solid colliders too.
    void OnDisable() override;

    // Whether a world point lies inside the shape.
    virtual bool OverlapPoint(const Vector2& point) = 0;
    // The discrete shape test against another collider; false against a kind it does not know.
    virtual bool Overlaps(Collider2D* other) = 0;
    // The box and circle tests on shapes computed beforehand: the first shape's Overlaps against the
    // second; false when either is of another kind.
    static bool ShapesOverlap(const ColliderShape& a, const ColliderShape& b);
    // This collider as the pair tests see it now.
    ColliderShape GetShape();
    // The outline in colour, at the current matrix moved by offset.
    virtual void DrawGizmo(const Color& colour) = 0;
    // This collider's share of the step's collider pass, given the step's record.
    virtual void CheckCollisions(CollisionsFound& found) = 0;

    // The outline while the editor is on: blue for a trigger, green for a solid collider.
    void OnDrawGizmos() override;

    // The world centre: offset through the transform's local-to-world matrix.
    Vector2 GetCentre();
    // Moves the game object so that the world centre lands on point.
    void SetCentre(const Vector2& point);
    // The same, given the world centre as it is now.
    void SetCentre(const Vector2& point, const Vector2& current);

    const bool& GetIsTrigger() const;
    void SetIsTrigger(const bool& value);

    // The trigger pass of the box and circle kinds: the existing contacts end or continue, then the
    // solid neighbours in the collider grid that overlap begin new ones. Nothing for a solid collider.
    void TriggerPass(CollisionsFound& found);
    // The first half of it: every existing contact either stays (still solid, alive, enabled when
    // enabledOnly is set, and overlapping) or ends with exits; contacts whose collider is gone are
    // dropped silently.
    void RefreshContacts(CollisionsFound& found, bool enabledOnly = false);

    ColliderKind kind; // set by each kind's constructor
    bool isTrigger; // reports contacts and never resolves them; false by default
    Vector2 offset; // the shape's centre in the game object's local space
    // The colliders this one is in trigger contact with; emptied by OnDisable.
    System::Collections::Generic::HashSet<stde::observer_ptr<Collider2D>> contacts;
    stde::shared_ptr<PhysicsMaterial> sharedMaterial; // null: the default material

protected:
    // The collider part of a clone: behaviour state, trigger flag, material and offset; no contacts.
    void CopyColliderTo(Collider2D& clone) const;
};
} // namespace OrvelEngine
