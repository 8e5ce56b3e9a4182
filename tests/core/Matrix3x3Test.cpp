/*
 * Checks 2D transforms whose 3 by 3 block is stored in the top left of a 16-element row-major
 * array, with the translation in m[2] and m[6]. Matrices are built from translation, rotation in
 * degrees and scale, then multiplied, inverted and applied to points. Two helpers split the
 * checks: one compares the block, the other the fourth row and column around it, because some
 * operations write the block alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/Matrix3x3.h"

using OrvelEngine::Matrix3x3;
using OrvelEngine::Vector2;

namespace
{
// Compares the 3 by 3 block with rows given as nine numbers.
void ExpectBlock(const Matrix3x3& matrix, const float (&rows)[9], float tolerance = 0.0f)
{
    // The matrix has four elements per row and the expected numbers three, hence 4 * i + j against
    // 3 * i + j. The default tolerance of 0 demands exact equality.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            SCOPED_TRACE("row " + std::to_string(i) + " column " + std::to_string(j));
            EXPECT_NEAR(matrix.m[4 * i + j], rows[3 * i + j], tolerance);
        }
}

void ExpectAffineBorder(const Matrix3x3& matrix)
{
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(matrix.m[12 + k], 0.0f); // fourth row
        EXPECT_EQ(matrix.m[4 * k + 3], 0.0f); // fourth column
    }
    EXPECT_EQ(matrix.m[15], 1.0f);
}
} // namespace

TEST(Matrix3x3Test, SetTrsScalesThenRotatesThenMoves)
{
    Matrix3x3 m;
    m.SetTRS(Vector2(3, 4), 0, Vector2(2, 5));
    ExpectBlock(m, {2, 0, 3, 0, 5, 4, 0, 0, 1});
    ExpectAffineBorder(m);

    Matrix3x3 inverse = m.Inverse();
    // The scales invert to 1/2 and 1/5. The translation becomes -3/2 and -4/5, because undoing the
    // move happens before undoing the scale.
    ExpectBlock(inverse, {0.5f, 0, -1.5f, 0, 0.2f, -0.8f, 0, 0, 1});
    ExpectAffineBorder(inverse);

    // (1, 0) scaled to (2, 0), turned a quarter to (0, 2), moved to (10, 2).
    Matrix3x3 turned;
    turned.SetTRS(Vector2(10, 0), 90, Vector2(2, 1));
    Vector2 p = turned.MultiplyPoint(Vector2(1, 0));
    EXPECT_NEAR(p.x, 10.0f, 1e-5);
    EXPECT_NEAR(p.y, 2.0f, 1e-5);
}

TEST(Matrix3x3Test, InverseUndoesAGeneralTransform)
{
    Matrix3x3 m;
    m.SetTRS(Vector2(3, -2), 30, Vector2(2, 0.5f));
    EXPECT_FALSE(m.IsIdentity());
    EXPECT_TRUE((m * m.Inverse()).IsIdentity());
    EXPECT_TRUE((m.Inverse() * m).IsIdentity());

    Vector2 p(7, -1);
    Vector2 back = m.Inverse().MultiplyPoint(m.MultiplyPoint(p));
    EXPECT_NEAR(back.x, 7.0f, 1e-5);
    EXPECT_NEAR(back.y, -1.0f, 1e-5);
}

TEST(Matrix3x3Test, InverseOfASingularMatrixIsNotFinite)
{
    Matrix3x3 m;
    // An x scale of 0 makes the determinant 0. Inverse neither throws nor falls back to identity
    // here, so a caller that may have a flat scale has to check the result itself.
    m.SetTRS(Vector2(1, 1), 0, Vector2(0, 1));
    Matrix3x3 inverse = m.Inverse();
    bool anyNotFinite = false;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            anyNotFinite = anyNotFinite || !std::isfinite(inverse.m[4 * i + j]);
    EXPECT_TRUE(anyNotFinite);
    EXPECT_FALSE(std::isfinite(inverse.MultiplyPoint(Vector2(1, 1)).x));
}

TEST(Matrix3x3Test, RotationUsesSinglePrecisionTrigonometry)
{
    Vector2 p = Matrix3x3::CreateRotation(90).MultiplyPoint(Vector2(1, 0));
    // The float nearest to pi / 2 is slightly larger than it, and its cosine is this small
    // negative number. Double precision would give about 6e-17 and miss the tolerance.
    EXPECT_NEAR(p.x, -4.371139e-8f, 1e-12);
    EXPECT_NEAR(p.y, 1.0f, 1e-7);

    // A positive angle turns the x axis toward the y axis.
    Matrix3x3 r = Matrix3x3::CreateRotation(30);
    EXPECT_NEAR(r.m[0], std::cos(M_PI / 6), 1e-6);
    EXPECT_NEAR(r.m[1], -0.5, 1e-6);
    EXPECT_NEAR(r.m[4], 0.5, 1e-6);
    EXPECT_NEAR(r.m[5], std::cos(M_PI / 6), 1e-6);
    ExpectAffineBorder(r);
}

TEST(Matrix3x3Test, FactoriesAndMappings)
{
    Matrix3x3 t = Matrix3x3::CreateTranslation(Vector2(5, -3));
    ExpectBlock(t, {1, 0, 5, 0, 1, -3, 0, 0, 1});
    Vector2 moved = t.MultiplyPoint(Vector2(1, 2));
    EXPECT_EQ(moved.x, 6.0f);
    EXPECT_EQ(moved.y, -1.0f);
    // Directions ignore the translation.
    Vector2 direction = t.MultiplyVector(Vector2(1, 2));
    EXPECT_EQ(direction.x, 1.0f);
    EXPECT_EQ(direction.y, 2.0f);
    Vector2 translation = t.GetTranslation();
    EXPECT_EQ(translation.x, 5.0f);
    EXPECT_EQ(translation.y, -3.0f);

    Matrix3x3 s = Matrix3x3::CreateScale(Vector2(2, -0.5f));
    ExpectBlock(s, {2, 0, 0, 0, -0.5f, 0, 0, 0, 1});

    // The product is this times rhs: translate after scale.
    ExpectBlock(t * s, {2, 0, 5, 0, -0.5f, -3, 0, 0, 1});
    // With the order swapped the scale also acts on the translation: 5 * 2 = 10 and -3 * -0.5 =
    // 1.5.
    ExpectBlock(s * t, {2, 0, 10, 0, -0.5f, 1.5f, 0, 0, 1});
}

TEST(Matrix3x3Test, IsIdentityAllowsLessThanOneHundredThousandth)
{
    struct Case
    {
        int element;
        float value;
        bool identity;
    };
    // The bound is strict, so an error of 0.00001 already fails. NaN has to fail too, which a test
    // for error >= bound would miss, as comparisons with NaN are false.
    const Case cases[] = {
        {2, 0.000009f, true},
        {2, 0.00001f, false},
        {2, -0.000009f, true},
        {10, 1.000009f, true},
        {0, 0.99998f, false},
        {4, std::numeric_limits<float>::quiet_NaN(), false},
        {15, 5.0f, true}, // outside the 3 by 3 block
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("element " + std::to_string(c.element) + " = " + std::to_string(c.value));
        Matrix3x3 m;
        m.m[c.element] = c.value;
        EXPECT_EQ(m.IsIdentity(), c.identity);
    }
}

TEST(Matrix3x3Test, CopiesOwnTheirArray)
{
    Matrix3x3 source = Matrix3x3::CreateTranslation(Vector2(1, 2));
    source.m[13] = 7; // fourth row

    Matrix3x3 copy(source);
    // data must point at the copy's own array. A member-wise copy would leave it on source's
    // array, so writes would hit the wrong matrix and the pointer would dangle once source is
    // gone.
    EXPECT_EQ(copy.data, copy.m);
    EXPECT_EQ(copy.m[2], 1.0f);
    EXPECT_EQ(copy.m[13], 7.0f); // the copy constructor takes all 16

    Matrix3x3 assigned;
    assigned = source;
    EXPECT_EQ(assigned.data, assigned.m);
    EXPECT_EQ(assigned.m[6], 2.0f);

    Matrix3x3 result = source * copy;
    EXPECT_EQ(result.data, result.m);
    Matrix3x3 inverse = source.Inverse();
    EXPECT_EQ(inverse.data, inverse.m);
}

TEST(Matrix3x3Test, CopyValuesAndSetTrsWriteTheBlockOnly)
{
    Matrix3x3 source = Matrix3x3::CreateTranslation(Vector2(1, 2));
    source.m[13] = 7;
    source.m[3] = 8;

    Matrix3x3 target;
    target.CopyValues(source);
    ExpectBlock(target, {1, 0, 1, 0, 1, 2, 0, 0, 1});
    ExpectAffineBorder(target);
    EXPECT_EQ(target.data, target.m);

    target.m[14] = 9;
    target.SetTRS(Vector2(0, 0), 0, Vector2(1, 1));
    EXPECT_TRUE(target.IsIdentity());
    // SetTRS leaves the border as it finds it, so the 9 survives. IsIdentity was still true above
    // because it looks at the block alone.
    EXPECT_EQ(target.m[14], 9.0f);
}

TEST(Matrix3x3Test, Constants)
{
    for (int k = 0; k < 16; ++k)
        EXPECT_EQ(Matrix3x3::identity.m[k], k % 5 == 0 ? 1.0f : 0.0f) << k;
    ExpectBlock(Matrix3x3::zero, {0, 0, 0, 0, 0, 0, 0, 0, 0});
    // zero clears just the block; the corner m[15] stays 1.
    ExpectAffineBorder(Matrix3x3::zero);
    EXPECT_EQ(Matrix3x3::zero.data, Matrix3x3::zero.m);
    EXPECT_TRUE(Matrix3x3().IsIdentity());
}

TEST(Matrix3x3Test, TextForm)
{
    EXPECT_EQ(Matrix3x3::identity.ToString(),
              "Matrix{1.000000,0.000000,0.000000,0.000000,1.000000,0.000000,0.000000,0.000000,1.000000}");
    EXPECT_EQ(Matrix3x3::CreateTranslation(Vector2(-1.5f, 2)).ToString(),
              "Matrix{1.000000,0.000000,-1.500000,0.000000,1.000000,2.000000,0.000000,0.000000,1.000000}");
}

// Not declared reflected: it reports the type of Object, but keeps its own text form.
TEST(Matrix3x3Test, ReportsTheObjectType)
{
    Matrix3x3 m;
    const System::Object& asObject = m;
    EXPECT_EQ(asObject.get_type(), System::Reflection::TypeInfo::get<System::Object>());
    EXPECT_EQ(asObject.ToString(), Matrix3x3::identity.ToString());
}
