/*
 * Keeps an object's local placement, derives matrices from it on request, and moves the object
 * between child and root lists. A setter only raises dirty; the next matrix request rebuilds that
 * Transform's own matrix, and a world query does the same for each ancestor as it multiplies up
 * the parentValue links. SetParent keeps that upward link in step with the parent's children or
 * the active scene's roots. Iteration walks the copy in childrenIteration, while GetChild and Find
 * read children itself.
 */
#include "engine/scene/Transform.h"

#include <cmath>

#include <rttr/registration>

#include "core/Debug.h"
#include "core/ObjectPool.h"
#include "engine/runtime/MatrixStack.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

OBJECT_POOL(OrvelEngine::Transform, 79);

namespace OrvelEngine
{
using SceneManagement::Scene;
using SceneManagement::SceneManager;
using ChildList = System::Collections::Generic::List<stde::shared_ptr<GameObject>>;

namespace
{
// Removes every entry for object from list, keeping the order of the others.
void RemoveEntries(ChildList& list, const GameObject* object)
{
    // Erase returns the position after the removed entry, so only the other branch advances.
    // Removing B from A, B, B, C leaves A, C.
    for (auto it = list.begin(); it != list.end();)
    {
        if (it->get() == object)
            it = list.Erase(it);
        else
            ++it;
    }
}

// The parts after the first, joined with '/' again.
String RestOfPath(const System::Collections::Generic::List<String>& parts)
{
    String rest;
    for (uint64_t i = 1; i < parts.Count(); ++i)
    {
        if (i > 1)
            rest += "/";
        rest += parts[i];
    }
    return rest;
}
} // namespace

// ---- iterator ----

Transform::iterator::iterator(Position position) : position(position)
{
}

// Positions belong to childrenIteration, so a SetParent or RemoveChild inside a loop, which edits
// children, does not invalidate them.
Transform* Transform::iterator::operator*() const
{
    return (*position)->transform();
}

Transform::iterator& Transform::iterator::operator++()
{
    ++position;
    return *this;
}

Transform::iterator& Transform::iterator::operator--()
{
    --position;
    return *this;
}

bool Transform::iterator::operator==(const iterator& other) const
{
    return position == other.position;
}

bool Transform::iterator::operator!=(const iterator& other) const
{
    return position != other.position;
}

// ---- construction ----

Transform::Transform(GameObject* owner)
    : Component(owner),
      localPositionValue(0.0f, 0.0f),
      localRotationValue(0.0f),
      localScaleValue(1.0f, 1.0f),
      dirty(true),
      localMatrix(),
      isIdentity(true),
      pushed(false),
      parentValue(nullptr)
{
}

Transform::Transform(const Transform& other)
    : Component(other),
      localPositionValue(other.localPositionValue),
      localRotationValue(other.localRotationValue),
      localScaleValue(other.localScaleValue),
      dirty(other.dirty),
      localMatrix(other.localMatrix),
      isIdentity(other.isIdentity),
      pushed(other.pushed),
      parentValue(other.parentValue)
{
}

// ---- local values ----

Vector2& Transform::localPosition()
{
    return localPositionValue;
}

const Vector2& Transform::localPosition() const
{
    return localPositionValue;
}

void Transform::SetLocalPosition(const Vector2& value)
{
    localPositionValue = value;
    dirty = true;
}

float& Transform::localRotation()
{
    return localRotationValue;
}

const float& Transform::localRotation() const
{
    return localRotationValue;
}

void Transform::SetLocalRotation(const float& value)
{
    localRotationValue = value;
    dirty = true;
}

Vector2& Transform::localScale()
{
    return localScaleValue;
}

const Vector2& Transform::localScale() const
{
    return localScaleValue;
}

void Transform::SetLocalScale(const Vector2& value)
{
    localScaleValue = value;
    dirty = true;
}

// The delta is in the parent's space and is not turned by the object's own rotation: at (2, 0)
// rotated by 90 degrees, (1, 0) leads to (3, 0).
void Transform::Translate(const Vector2& delta)
{
    localPositionValue += delta;
    dirty = true;
}

float Transform::Rotate(const float& degrees)
{
    localRotationValue += degrees;
    dirty = true;
    return localRotationValue;
}

// ---- matrices ----

void Transform::UpdateLocalMatrix()
{
    if (!dirty)
        return;
    localMatrix.SetTRS(localPositionValue, localRotationValue, localScaleValue);
    isIdentity = localMatrix.IsIdentity();
    dirty = false;
}

Matrix3x3 Transform::GetLocalToWorldMatrix()
{
    UpdateLocalMatrix();
    Matrix3x3 result = localMatrix;
    // Each ancestor multiplies from the left, so the nearest parent applies first. A local (3, 0)
    // under an unrotated root at (10, 0) with scale 2 gives x = 10 + 2 * 3 = 16. Nothing tells a
    // child that an ancestor moved, so the product is made anew on each call.
    for (Transform* a = parentValue; a != nullptr; a = a->parentValue)
    {
        a->UpdateLocalMatrix();
        result = a->localMatrix * result;
    }
    return result;
}

Matrix3x3 Transform::GetWorldToLocalMatrix()
{
    return GetLocalToWorldMatrix().Inverse();
}

Vector2 Transform::position()
{
    return GetLocalToWorldMatrix().GetTranslation();
}

void Transform::SetPosition(const Vector2& world)
{
    Matrix3x3 parentWorld;
    for (Transform* a = parentValue; a != nullptr; a = a->parentValue)
    {
        a->UpdateLocalMatrix();
        parentWorld = a->localMatrix * parentWorld;
    }
    const Matrix3x3 inverse = parentWorld.Inverse();
    const float* i = inverse.m;
    // Rows of m start four floats apart, so element 3 is passed over. Under an unrotated root at
    // (10, 0) with scale 2, the inverse's first row is 0.5, 0, -5, and a world x of 16 gives 0.5 *
    // 16 - 5 = 3.
    localPositionValue = Vector2(i[0] * world.x + i[1] * world.y + i[2], i[4] * world.x + i[5] * world.y + i[6]);
    dirty = true;
}

Vector2 Transform::TransformPoint(const Vector2& point)
{
    return GetLocalToWorldMatrix().MultiplyPoint(point);
}

void Transform::PushLocalMatrix()
{
    UpdateLocalMatrix();
    // The choice is stored because the local values, and isIdentity with them, can change before
    // PopLocalMatrix runs. One flag covers one push, so pop before pushing the same Transform
    // again.
    pushed = !isIdentity;
    if (pushed)
        MatrixStack::Push(localMatrix);
}

void Transform::PopLocalMatrix()
{
    if (pushed)
        MatrixStack::Pop();
}

// ---- hierarchy ----

Transform*& Transform::parent()
{
    return parentValue;
}

void Transform::SetParent(Transform* const& newParent, const bool& worldPositionStays)
{
    // The walk starts at newParent itself, so an object given itself as parent is caught too. A
    // loop in the links would keep the upward walks from ever ending.
    for (Transform* a = newParent; a != nullptr; a = a->parentValue)
    {
        if (a == this)
        {
            Debug::LogWarning("Cannot parent " + gameObject->name() +
                              " under itself or one of its descendants.");
            return;
        }
    }

    Vector2 world;
    // Read before parentValue changes, since position() follows that link.
    if (worldPositionStays)
        world = position();

    // The list entry removed next may be the last owner, and the object must outlive the move.
    const stde::shared_ptr<GameObject> owner = gameObject->SharedFromThis();

    if (parentValue != nullptr)
    {
        GameObject* oldParent = parentValue->gameObject;
        RemoveEntries(oldParent->children, gameObject);
        oldParent->childrenDirty = true;
    }
    else if (Scene* scene = SceneManager::GetActiveScene())
    {
        RemoveEntries(scene->roots, gameObject);
        scene->rootsDirty = true;
    }

    // Switched before SetPosition, which has to invert the new chain. Passing the current parent
    // again still moves the object to the end of its children.
    parentValue = newParent;

    if (newParent != nullptr)
    {
        newParent->gameObject->children.Add(owner);
        newParent->gameObject->childrenDirty = true;
    }
    else if (Scene* scene = SceneManager::GetActiveScene())
    {
        scene->AddRootGameObject(owner);
    }

    if (worldPositionStays)
        SetPosition(world);
}

ChildList* Transform::SiblingList()
{
    // The dirty flag is raised ahead of the edit, so call this only to change the list, not to
    // look at it.
    if (parentValue != nullptr)
    {
        parentValue->gameObject->childrenDirty = true;
        return &parentValue->gameObject->children;
    }
    Scene* scene = SceneManager::GetActiveScene();
    if (scene == nullptr)
        return nullptr;
    scene->rootsDirty = true;
    return &scene->roots;
}

void Transform::SetAsFirstSibling()
{
    SetSiblingIndex(0);
}

void Transform::SetSiblingIndex(const int& index)
{
    const stde::shared_ptr<GameObject> owner = gameObject->SharedFromThis();
    ChildList* siblings = SiblingList();
    if (siblings == nullptr)
        return;
    // Removed first, so the index counts only the others. Moving A to 2 in A, B, C, D leaves B, C,
    // D and gives B, C, A, D; an index of 9 becomes 3, the end.
    RemoveEntries(*siblings, gameObject);
    const int64_t count = static_cast<int64_t>(siblings->Count());
    const int64_t at = index < 0 ? 0 : (index > count ? count : index);
    siblings->Insert(static_cast<uint64_t>(at), owner);
}

void Transform::RemoveChild(Transform* child)
{
    // This entry may be the last owner, so a caller that still needs the child must hold a shared
    // pointer to it.
    RemoveEntries(gameObject->children, child->gameObject);
    gameObject->childrenDirty = true;
}

int Transform::childCount() const
{
    // A child just added by SetParent is reachable through GetChild at once, but is counted here
    // only after a synchronisation.
    return static_cast<int>(gameObject->childrenIteration.Count());
}

Transform* Transform::GetChild(const int& index) const
{
    if (index < 0 || static_cast<uint64_t>(index) >= gameObject->children.Count())
        return nullptr;
    return gameObject->children[static_cast<uint64_t>(index)]->transform();
}

Transform::iterator Transform::begin() const
{
    return iterator(gameObject->childrenIteration.begin());
}

Transform::iterator Transform::end() const
{
    return iterator(gameObject->childrenIteration.end());
}

Transform* Transform::Find(const String& path) const
{
    const System::Collections::Generic::List<String> parts = path.Split("/");
    if (parts.Count() < 2)
    {
        for (const stde::shared_ptr<GameObject>& child : gameObject->children)
            if (child->name() == path)
                return child->transform();
        return nullptr;
    }
    const String rest = RestOfPath(parts);
    // Siblings may share a name, so a branch without the rest does not end the search: with two
    // "arm" children and "hand" only under the second, "arm/hand" is still found.
    for (const stde::shared_ptr<GameObject>& child : gameObject->children)
    {
        if (child->name() != parts[0] || child->transform() == nullptr)
            continue;
        if (Transform* found = child->transform()->Find(rest))
            return found;
    }
    return nullptr;
}

// ---- component operations ----

const char* Transform::GetUniqueTypeName() const
{
    return "Transform";
}

stde::shared_ptr<Component> Transform::Clone(GameObject& owner)
{
    stde::shared_ptr<Transform> copy = ObjectPool<Transform>::Create(&owner);
    if (!copy)
        return stde::shared_ptr<Component>();
    // The new Transform starts dirty and without a parent, so the three values are enough: its
    // first matrix request builds the matrix from them.
    CopyValuesTo(*copy);
    return copy;
}

void Transform::CopyValuesTo(Transform& target) const
{
    target.localPositionValue = localPositionValue;
    target.localRotationValue = localRotationValue;
    target.localScaleValue = localScaleValue;
}
} // namespace OrvelEngine

// The casts pick the const getters among the overloads. Writing goes through the setters, so a
// value set by property also raises dirty.
RTTR_REGISTRATION
{
    using OrvelEngine::Transform;
    using OrvelEngine::Vector2;
    rttr::registration::class_<Transform>("Transform")
        .property("localPosition", static_cast<const Vector2& (Transform::*)() const>(&Transform::localPosition),
                  &Transform::SetLocalPosition)
        .property("localRotation", static_cast<const float& (Transform::*)() const>(&Transform::localRotation),
                  &Transform::SetLocalRotation)
        .property("localScale", static_cast<const Vector2& (Transform::*)() const>(&Transform::localScale),
                  &Transform::SetLocalScale);
}
