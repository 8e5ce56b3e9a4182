/*
 * Stores whole triangles by value with no index list, so neighbours repeat their common corners: a
 * quad takes two triangles and six corners.
 */
#include "engine/runtime/Mesh.h"

namespace OrvelEngine
{
// The parameters pair each position with its coordinate, but the initializers follow the order in
// which the fields are declared.
MeshTriangle::MeshTriangle(const Vector2& p0, const Vector2& uv0, const Vector2& p1, const Vector2& uv1,
                           const Vector2& p2, const Vector2& uv2)
    : p0(p0), p1(p1), p2(p2), uv0(uv0), uv1(uv1), uv2(uv2)
{
}

MeshTriangle::MeshTriangle(const MeshTriangle& other)
    : p0(other.p0), p1(other.p1), p2(other.p2), uv0(other.uv0), uv1(other.uv1), uv2(other.uv2)
{
}

void Mesh::AddTriangle(const MeshTriangle& triangle)
{
    triangles.Add(triangle);
}

void Mesh::Clear()
{
    triangles.Clear();
}

String Mesh::ToString() const
{
    // An empty mesh gives just this prefix.
    String text = "Mesh:";
    for (const MeshTriangle& t : triangles)
        text += t.uv0.ToString() + t.uv1.ToString() + t.uv2.ToString() + t.p0.ToString() + t.p1.ToString() +
                t.p2.ToString();
    return text;
}
} // namespace OrvelEngine
