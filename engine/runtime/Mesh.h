#pragma once
#include "core/List.h"
#include "core/Object.h"
#include "core/String.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// One triangle with its own corners and texture coordinates. Corner i is (p_i, uv_i); corners are
// emitted 0, 1, 2, and winding does not matter (nothing is culled).
class MeshTriangle
{
public:
    // Corners given as (position, texture coordinate) pairs, stored positions first.
    MeshTriangle(const Vector2& p0, const Vector2& uv0, const Vector2& p1, const Vector2& uv1, const Vector2& p2,
                 const Vector2& uv2);
    MeshTriangle(const MeshTriangle& other);
    MeshTriangle& operator=(const MeshTriangle& other) = default;

    Vector2 p0; // corner positions in the owner's model space
    Vector2 p1;
    Vector2 p2;
    Vector2 uv0; // texture coordinates as OpenGL takes them: 0 to 1 across, t = 0 at the first uploaded row
    Vector2 uv1;
    Vector2 uv2;
};

// The engine's one geometry type: triangles in drawing order, held by value inside the object that
// draws them (a glyph, an image, a tilemap, particles, a gizmo) and rebuilt by it. Never shared.
class Mesh : public System::Object
{
public:
    Mesh() = default;

    void AddTriangle(const MeshTriangle& triangle);
    // Empties the mesh but keeps the list's storage for the next rebuild.
    void Clear();

    // "Mesh:" then, per triangle, uv0 uv1 uv2 p0 p1 p2 in Vector2's text form, with no separators.
    String ToString() const override;

    System::Collections::Generic::List<MeshTriangle> triangles; // in drawing order; empty at first
};
} // namespace OrvelEngine
