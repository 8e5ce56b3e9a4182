#pragma once
#include "core/Object.h"
#include "core/String.h"
#include "core/Vector2.h"

namespace OrvelEngine
{
// The affine 2D transform of transforms, cameras, the projection and the matrix stack.
//
// Storage is a 4 by 4 array row by row (row i, column j is m[4 * i + j]); the transform is the
// upper-left 3 by 3 block acting on column vectors (x, y, 1), so m[2] and m[6] hold the
// translation. Every matrix built here has (0, 0, 0, 1) as fourth row and column; SetTRS and
// CopyValues write the 3 by 3 block only and leave them as they are.
//
// Not declared to the reflection registry (it reports the type of Object and has no serialised
// form); a value type otherwise, with its own, empty self observer in every copy.
class Matrix3x3 : public System::Object
{
public:
    float m[16];   // row-major 4 by 4
    float* data;   // always this matrix's own m, never a source's: copies and assignments repoint it

    // The identity.
    Matrix3x3();
    // Copies all 16 elements.
    Matrix3x3(const Matrix3x3& other);
    // Copies all 16 elements; data keeps pointing at this matrix's own array.
    Matrix3x3& operator=(const Matrix3x3& other);

    static Matrix3x3 CreateTranslation(const Vector2& t);
    // A positive angle turns the x axis toward the y axis. Single-precision sine and cosine, so
    // 90 degrees maps (1, 0) to about (-4.371139e-8, 1), not exactly (0, 1).
    static Matrix3x3 CreateRotation(const float& degrees);
    static Matrix3x3 CreateScale(const Vector2& s);

    // this times rhs over the 3 by 3 block.
    Matrix3x3 operator*(const Matrix3x3& rhs) const;
    Vector2 MultiplyPoint(const Vector2& p) const;
    // The direction without the translation.
    Vector2 MultiplyVector(const Vector2& v) const;
    Vector2 GetTranslation() const;
    // (T * R) * S: a point is scaled, then rotated, then moved.
    void SetTRS(const Vector2& position, const float& rotation, const Vector2& scale);
    // By cofactors, without a determinant test: a singular matrix (a zero scale) gives infinite or
    // not-a-number elements.
    Matrix3x3 Inverse() const;
    // Every element of the 3 by 3 block within 1e-5 (strict) of the identity's.
    bool IsIdentity() const;
    // The nine elements of the 3 by 3 block only.
    void CopyValues(const Matrix3x3& other);

    // "Matrix{m00,m01,m02,m10,m11,m12,m20,m21,m22}", six decimals each, as "%f" prints them.
    String ToString() const override;

    static const Matrix3x3 identity;
    static const Matrix3x3 zero;
};
} // namespace OrvelEngine
