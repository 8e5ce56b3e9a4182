/*
 * Checks how a mesh stores triangles, prints them and is emptied for reuse. Numbered supplies
 * triangles with distinct values, so any mix-up of corners, or of positions with texture
 * coordinates, changes a number that a test compares.
 */
#include "engine/runtime/Mesh.h"

#include <gtest/gtest.h>

namespace
{
using OrvelEngine::Mesh;
using OrvelEngine::MeshTriangle;
using OrvelEngine::Vector2;

// A triangle whose six values all differ, so a swapped corner or field shows.
MeshTriangle Numbered(float base)
{
    // Arguments alternate position and texture coordinate for each corner. With base 100 the first
    // position is (101, 102) and its texture coordinate (103, 104).
    return MeshTriangle(Vector2(base + 1, base + 2), Vector2(base + 3, base + 4), Vector2(base + 5, base + 6),
                        Vector2(base + 7, base + 8), Vector2(base + 9, base + 10), Vector2(base + 11, base + 12));
}

TEST(MeshTriangle, PairsOfPositionAndTextureCoordinateAreStoredPositionsFirst)
{
    const MeshTriangle t = Numbered(0);
    const MeshTriangle copy(t);
    // The copy goes through the same checks as the original, so a field missed or swapped in
    // copying shows too.
    for (const MeshTriangle* triangle : {&t, &copy})
    {
        EXPECT_EQ(triangle->p0.x, 1);
        EXPECT_EQ(triangle->uv0.x, 3);
        EXPECT_EQ(triangle->p1.x, 5);
        EXPECT_EQ(triangle->uv1.x, 7);
        EXPECT_EQ(triangle->p2.x, 9);
        EXPECT_EQ(triangle->uv2.y, 12);
    }
}

// The prefix is printed even without triangles, and nothing follows it, not even a line break.
TEST(Mesh, AnEmptyMeshReadsAsMeshAlone)
{
    EXPECT_EQ(Mesh().ToString(), "Mesh:");
}

// The text of each triangle gives its texture coordinates before its positions.
TEST(Mesh, TrianglesKeepTheirOrderAndReadUvsFirst)
{
    Mesh mesh;
    mesh.AddTriangle(Numbered(0));
    mesh.AddTriangle(Numbered(100));
    ASSERT_EQ(mesh.triangles.Count(), 2u);
    EXPECT_EQ(mesh.triangles[1].p0.x, 101);
    EXPECT_EQ(mesh.ToString(),
              "Mesh:"
              "(3.000000, 4.000000)(7.000000, 8.000000)(11.000000, 12.000000)"
              "(1.000000, 2.000000)(5.000000, 6.000000)(9.000000, 10.000000)"
              "(103.000000, 104.000000)(107.000000, 108.000000)(111.000000, 112.000000)"
              "(101.000000, 102.000000)(105.000000, 106.000000)(109.000000, 110.000000)");
}

TEST(Mesh, ClearEmptiesTheMeshForTheNextRebuild)
{
    Mesh mesh;
    mesh.AddTriangle(Numbered(0));
    mesh.AddTriangle(Numbered(1));
    mesh.Clear();
    EXPECT_EQ(mesh.triangles.Count(), 0u);
    EXPECT_EQ(mesh.ToString(), "Mesh:");
    // A triangle added after Clear must land at index 0, with no remains of the old ones before
    // it; base 5 makes its first x 6.
    mesh.AddTriangle(Numbered(5));
    ASSERT_EQ(mesh.triangles.Count(), 1u);
    EXPECT_EQ(mesh.triangles[0].p0.x, 6);
}
} // namespace
