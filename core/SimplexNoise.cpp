#include "core/SimplexNoise.h"

namespace
{
// Only x and y of the twelve edge gradients of 3D simplex noise are used, which is why (1, 0) and
// (0, 1) come twice each.
const int Gradients[12][2] = {
    {1, 1}, {-1, 1}, {1, -1}, {-1, -1}, {1, 0}, {-1, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0, 1}, {0, -1},
};

// Ken Perlin's reference permutation of 0..255, written twice so that the corner lookups
// perm[ii + 1 + perm[jj + 1]] never need a wrap.
constexpr int BasePermutation[256] = {
    151, 160, 137,  91,  90,  15, 131,  13, 201,  95,  96,  53, 194, 233,   7, 225,
    140,  36, 103,  30,  69, 142,   8,  99,  37, 240,  21,  10,  23, 190,   6, 148,
    247, 120, 234,  75,   0,  26, 197,  62,  94, 252, 219, 203, 117,  35,  11,  32,
     57, 177,  33,  88, 237, 149,  56,  87, 174,  20, 125, 136, 171, 168,  68, 175,
     74, 165,  71, 134, 139,  48,  27, 166,  77, 146, 158, 231,  83, 111, 229, 122,
     60, 211, 133, 230, 220, 105,  92,  41,  55,  46, 245,  40, 244, 102, 143,  54,
     65,  25,  63, 161,   1, 216,  80,  73, 209,  76, 132, 187, 208,  89,  18, 169,
    200, 196, 135, 130, 116, 188, 159,  86, 164, 100, 109, 198, 173, 186,   3,  64,
     52, 217, 226, 250, 124, 123,   5, 202,  38, 147, 118, 126, 255,  82,  85, 212,
    207, 206,  59, 227,  47,  16,  58,  17, 182, 189,  28,  42, 223, 183, 170, 213,
    119, 248, 152,   2,  44, 154, 163,  70, 221, 153, 101, 155, 167,  43, 172,   9,
    129,  22,  39, 253,  19,  98, 108, 110,  79, 113, 224, 232, 178, 185, 112, 104,
    218, 246,  97, 228, 251,  34, 242, 193, 238, 210, 144,  12, 191, 179, 162, 241,
     81,  51, 145, 235, 249,  14, 239, 107,  49, 192, 214,  31, 181, 199, 106, 157,
    184,  84, 204, 176, 115, 121,  50,  45, 127,   4, 150, 254, 138, 236, 205,  93,
    222, 114,  67,  29,  24,  72, 243, 141, 128, 195,  78,  66, 215,  61, 156, 180,
};

struct PermutationTable
{
    int values[512]{};
    constexpr PermutationTable()
    {
        for (int k = 0; k < 512; ++k)
            values[k] = BasePermutation[k & 255];
    }
};

constexpr PermutationTable Permutation;

// The decimal skew constants, not the exact 0.5 (sqrt 3 - 1) and (3 - sqrt 3) / 6: the noise that
// shakes and jitters was tuned with these.
const double F2 = 0.366025403;
const double G2 = 0.211324865;

// Truncation, minus one for everything not positive, so 0 and the negative whole numbers drop by one
// as well.
int FastFloor(double v)
{
    return v > 0 ? static_cast<int>(v) : static_cast<int>(v) - 1;
}

double Corner(double dx, double dy, int gradient)
{
    double r = 0.5 - dx * dx - dy * dy;
    if (r < 0)
        return 0.0;
    return (r * r) * (r * r) * (Gradients[gradient][0] * dx + Gradients[gradient][1] * dy);
}
} // namespace

double SimplexNoise(const OrvelEngine::Vector2& p)
{
    const int* perm = Permutation.values;

    const float sumXY = p.x + p.y;
    const double s = static_cast<double>(sumXY) * F2;
    const int i = FastFloor(p.x + s);
    const int j = FastFloor(p.y + s);

    const double t = (i + j) * G2;
    const double x0 = p.x - (i - t);
    const double y0 = p.y - (j - t);

    const int i1 = x0 > y0 ? 1 : 0;
    const int j1 = x0 > y0 ? 0 : 1;
    const double x1 = x0 - i1 + G2;
    const double y1 = y0 - j1 + G2;
    const double x2 = x0 - 1.0 + 2.0 * G2;
    const double y2 = y0 - 1.0 + 2.0 * G2;

    const int ii = i & 255;
    const int jj = j & 255;
    const int g0 = perm[ii + perm[jj]] % 12;
    const int g1 = perm[ii + i1 + perm[jj + j1]] % 12;
    const int g2 = perm[ii + 1 + perm[jj + 1]] % 12;

    const double base = Corner(x0, y0, g0);
    const double middle = Corner(x1, y1, g1);
    const double far = Corner(x2, y2, g2);
    return 70.0 * ((middle + base) + far);
}
