#pragma once
#include "core/List.h"
#include "core/Matrix3x3.h"
#include "core/SharedPtr.h"
#include "core/String.h"
#include "core/Vector2.h"
#include "engine/scene/Component.h"

namespace OrvelEngine
{
class GameObject;

// Places a game object in the 2D world: local position, rotation (degrees, counter-clockwise) and
// scale relative to the parent, a lazily rebuilt local matrix, world matrices composed on demand up
// the parent links (never cached), and the hierarchy operations. The children are not stored here:
// they are the owner's children and childrenIteration lists.
//
// Transforms come from a pool of 79.
class Transform : public Component
{
    RTTR_ENABLE(Component)

public:
    // Steps over the owner's childrenIteration, dereferencing to each child's Transform.
    class iterator
    {
    public:
        using Position = System::Collections::Generic::List<stde::shared_ptr<GameObject>>::ConstIterator;

        explicit iterator(Position position);
        Transform* operator*() const;
        iterator& operator++();
        iterator& operator--();
        bool operator==(const iterator& other) const;
        bool operator!=(const iterator& other) const;

    private:
        Position position;
    };

    explicit Transform(GameObject* owner);
    // Everything, the parent and the cached matrix included (the rect transform is built this way).
    Transform(const Transform& other);
    ~Transform() override = default;

    Vector2& localPosition();
    const Vector2& localPosition() const;
    void SetLocalPosition(const Vector2& value);
    float& localRotation();
    const float& localRotation() const;
    void SetLocalRotation(const float& value);
    Vector2& localScale();
    const Vector2& localScale() const;
    void SetLocalScale(const Vector2& value);
    void Translate(const Vector2& delta);
    // Returns the new angle.
    float Rotate(const float& degrees);

    // Rebuilds localMatrix (T * R * S) when dirty.
    void UpdateLocalMatrix();
    Matrix3x3 GetLocalToWorldMatrix();
    Matrix3x3 GetWorldToLocalMatrix();
    // The world position.
    Vector2 position();
    // Moves so that the world position is world; rotation and scale stay as they are.
    void SetPosition(const Vector2& world);
    Vector2 TransformPoint(const Vector2& point);
    // Pushes localMatrix on the matrix stack unless it is the identity; Pop pops only what Push
    // pushed.
    void PushLocalMatrix();
    void PopLocalMatrix();

    Transform*& parent();
    // Moves the owner under newParent (null: to the end of the active scene's roots). With
    // worldPositionStays the world position is kept; rotation and scale keep their local numbers.
    // A move under the owner itself or one of its descendants is refused with a warning.
    void SetParent(Transform* const& newParent, const bool& worldPositionStays);
    void SetAsFirstSibling();
    // Index into the siblings without the moved one, clamped to 0..their count.
    void SetSiblingIndex(const int& index);
    // Unlinks child's game object from the owner's children; its parent link stays (the editor
    // re-parents or discards it).
    void RemoveChild(Transform* child);
    // Counts childrenIteration.
    int childCount() const;
    // The index-th entry of children (authoritative); null outside the range.
    Transform* GetChild(const int& index) const;
    iterator begin() const;
    iterator end() const;
    // A '/'-separated path below this Transform: one part matches direct children by whole text.
    Transform* Find(const String& path) const;

    const char* GetUniqueTypeName() const override;
    stde::shared_ptr<Component> Clone(GameObject& owner) override;
    // The three local values, leaving target's dirty flag alone.
    void CopyValuesTo(Transform& target) const;

    Vector2 localPositionValue; // in the parent's space
    float localRotationValue;   // degrees, counter-clockwise
    Vector2 localScaleValue;
    bool dirty;             // the local values changed since localMatrix was built
    Matrix3x3 localMatrix;  // T * R * S of the local values, valid while dirty is clear
    bool isIdentity;        // localMatrix is the identity within 1e-5 per element
    bool pushed;            // the last PushLocalMatrix pushed the matrix stack
    Transform* parentValue; // not owning; the parent game object's Transform, null for a root

private:
    // The list holding the owner among its siblings (the parent's children or the active scene's
    // roots), with its dirty flag raised; null for a root when no scene is active.
    System::Collections::Generic::List<stde::shared_ptr<GameObject>>* SiblingList();
};
} // namespace OrvelEngine
