/*
 * Builds, combines, applies and inverts 2D affine transforms held in a row-major array. The
 * factories start from the identity and overwrite only the elements they need, products and
 * inverses go into a fresh matrix, and SetTRS chains three factories before copying the result
 * into this object. The arithmetic touches only the 3 by 3 block, so the fourth row and column
 * come from the constructor.
 */
#include "core/Matrix3x3.h"

#include "core/MathUtil.h"

#include <math.h>

namespace OrvelEngine
{
namespace
{
// The float nearest pi / 180.
const float DegreesToRadians = 0.017453292f;

// Element of row i, column j.
inline float& At(float* m, int i, int j)
{
    return m[4 * i + j];
}

inline float At(const float* m, int i, int j)
{
    return m[4 * i + j];
}

Matrix3x3 MakeZero()
{
    // Starts as the identity, so clearing the 3 by 3 block leaves m[15] at 1.
    Matrix3x3 z;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            At(z.m, i, j) = 0.0f;
    return z;
}
} // namespace

// Built before the ordinary static initialisers, like the Vector2 constants.
__attribute__((init_priority(1000))) const Matrix3x3 Matrix3x3::identity;
__attribute__((init_priority(1000))) const Matrix3x3 Matrix3x3::zero = MakeZero();

Matrix3x3::Matrix3x3() : m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, data(m)
{
}

Matrix3x3::Matrix3x3(const Matrix3x3& other) : stde::enable_observer_from_this<System::Object>(other), System::Object(other), data(m)
{
    for (int k = 0; k < 16; ++k)
        m[k] = other.m[k];
}

Matrix3x3& Matrix3x3::operator=(const Matrix3x3& other)
{
    for (int k = 0; k < 16; ++k)
        m[k] = other.m[k];
    return *this;
}

Matrix3x3 Matrix3x3::CreateTranslation(const Vector2& t)
{
    Matrix3x3 result;
    At(result.m, 0, 2) = t.x;
    At(result.m, 1, 2) = t.y;
    return result;
}

Matrix3x3 Matrix3x3::CreateRotation(const float& degrees)
{
    float a = degrees * DegreesToRadians;
    float c = cosf(a);
    float s = sinf(a);
    Matrix3x3 result;
    At(result.m, 0, 0) = c;
    At(result.m, 0, 1) = -s;
    At(result.m, 1, 0) = s;
    At(result.m, 1, 1) = c;
    return result;
}

Matrix3x3 Matrix3x3::CreateScale(const Vector2& s)
{
    Matrix3x3 result;
    At(result.m, 0, 0) = s.x;
    At(result.m, 1, 1) = s.y;
    return result;
}

Matrix3x3 Matrix3x3::operator*(const Matrix3x3& rhs) const
{
    // Writing to a separate result keeps both operands intact while they are read, so a = a * b
    // works.
    Matrix3x3 result;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            At(result.m, i, j) = At(m, i, 0) * At(rhs.m, 0, j) + At(m, i, 1) * At(rhs.m, 1, j) +
                                 At(m, i, 2) * At(rhs.m, 2, j);
    return result;
}

Vector2 Matrix3x3::MultiplyPoint(const Vector2& p) const
{
    // The third coordinate is taken as 1 and the third row is ignored: there is no perspective
    // divide.
    return Vector2(At(m, 0, 0) * p.x + At(m, 0, 1) * p.y + At(m, 0, 2),
                   At(m, 1, 0) * p.x + At(m, 1, 1) * p.y + At(m, 1, 2));
}

Vector2 Matrix3x3::MultiplyVector(const Vector2& v) const
{
    return Vector2(At(m, 0, 0) * v.x + At(m, 0, 1) * v.y, At(m, 1, 0) * v.x + At(m, 1, 1) * v.y);
}

Vector2 Matrix3x3::GetTranslation() const
{
    return Vector2(At(m, 0, 2), At(m, 1, 2));
}

void Matrix3x3::SetTRS(const Vector2& position, const float& rotation, const Vector2& scale)
{
    // With position (10, 0), rotation 90 and scale (2, 2), the point (1, 0) becomes (2, 0), then
    // about (0, 2), then about (10, 2).
    Matrix3x3 trs = (CreateTranslation(position) * CreateRotation(rotation)) * CreateScale(scale);
    CopyValues(trs);
}

Matrix3x3 Matrix3x3::Inverse() const
{
    const float m00 = At(m, 0, 0), m01 = At(m, 0, 1), m02 = At(m, 0, 2);
    const float m10 = At(m, 1, 0), m11 = At(m, 1, 1), m12 = At(m, 1, 2);
    const float m20 = At(m, 2, 0), m21 = At(m, 2, 1), m22 = At(m, 2, 2);

    // Cofactors of the first row: they give the determinant by expansion along that row and,
    // transposed, serve as the first column of the inverse.
    const float c00 = m11 * m22 - m12 * m21;
    const float c10 = m20 * m12 - m10 * m22;
    const float c20 = m10 * m21 - m20 * m11;
    const float det = (m01 * c10 + m00 * c00) + m02 * c20;
    // For a scale of (2, 4) det is 8 and k is 0.125, so the diagonal becomes 4 * 0.125 = 0.5, 2 *
    // 0.125 = 0.25 and 1.
    const float k = 1.0f / det;

    Matrix3x3 result;
    float* r = result.m;
    At(r, 0, 0) = c00 * k;
    At(r, 0, 1) = (m02 * m21 - m01 * m22) * k;
    At(r, 0, 2) = (m01 * m12 - m02 * m11) * k;
    At(r, 1, 0) = c10 * k;
    At(r, 1, 1) = (m00 * m22 - m02 * m20) * k;
    At(r, 1, 2) = (m02 * m10 - m00 * m12) * k;
    At(r, 2, 0) = c20 * k;
    At(r, 2, 1) = (m01 * m20 - m00 * m21) * k;
    At(r, 2, 2) = (m00 * m11 - m01 * m10) * k;
    return result;
}

bool Matrix3x3::IsIdentity() const
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            float expected = i == j ? 1.0f : 0.0f;
            // Negating the less-than makes a not-a-number element fail the test; a plain >= would
            // let it pass.
            if (!(fabsf(At(m, i, j) - expected) < 1e-5f))
                return false;
        }
    return true;
}

void Matrix3x3::CopyValues(const Matrix3x3& other)
{
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            At(m, i, j) = At(other.m, i, j);
}

String Matrix3x3::ToString() const
{
    String text = "Matrix{";
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
        {
            // The separator goes before each element except the first, so none trails before the
            // brace.
            if (i != 0 || j != 0)
                text += ",";
            text += MathUtil::ToFixedString(At(m, i, j));
        }
    text += "}";
    return text;
}
} // namespace OrvelEngine
