#pragma once

// Display P3 and sRGB from their published primaries and white (D65), and
// the sRGB transfer curve, worked out here and not taken from the program:
// what the wide-gamut tests expect.
#include <array>
#include <cmath>

namespace widegamut {

using V = std::array<double, 3>;
using M = std::array<V, 3>;

inline V times(const M &m, const V &v)
{
    V out{};
    for (int i = 0; i < 3; ++i)
        out[size_t(i)] = m[size_t(i)][0] * v[0] + m[size_t(i)][1] * v[1] + m[size_t(i)][2] * v[2];
    return out;
}

inline M inverse(const M &m)
{
    const double a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2],
                 g = m[2][0], h = m[2][1], i = m[2][2];
    const double det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
    return {{{(e * i - f * h) / det, (c * h - b * i) / det, (b * f - c * e) / det},
             {(f * g - d * i) / det, (a * i - c * g) / det, (c * d - a * f) / det},
             {(d * h - e * g) / det, (b * g - a * h) / det, (a * e - b * d) / det}}};
}

// RGB to XYZ of three primaries' chromaticities and a white's.
inline M toXyz(const std::array<std::array<double, 2>, 3> &xy, std::array<double, 2> white)
{
    M p{};
    for (size_t j = 0; j < 3; ++j) {
        p[0][j] = xy[j][0] / xy[j][1];
        p[1][j] = 1;
        p[2][j] = (1 - xy[j][0] - xy[j][1]) / xy[j][1];
    }
    const V w{white[0] / white[1], 1, (1 - white[0] - white[1]) / white[1]};
    const V s = times(inverse(p), w);
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            p[i][j] *= s[j];
    return p;
}

inline constexpr std::array<double, 2> kD65{0.3127, 0.3290};
inline M srgbToXyz() { return toXyz({{{0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}}}, kD65); }
inline M p3ToXyz() { return toXyz({{{0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}}}, kD65); }

inline double decode(double c)
{
    return c < 0 ? -decode(-c) : c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Linear-light sRGB of Display P3 components.
inline V linearSrgbOfP3(const V &p3)
{
    return times(inverse(srgbToXyz()), times(p3ToXyz(), {decode(p3[0]), decode(p3[1]), decode(p3[2])}));
}

} // namespace widegamut
