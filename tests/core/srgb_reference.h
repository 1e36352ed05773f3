#pragma once

// The sRGB transfer curve on 8-bit components, from its published formulas
// and not taken from the program: what the tests of picks that average in
// linear light expect.
#include <cmath>

namespace srgbref {

inline double toLinear(int v)
{
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Rounded to the nearest component, halves up.
inline int fromLinear(double l)
{
    const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
    return int(std::floor(c * 255 + 0.5));
}

} // namespace srgbref
