#pragma once

#include "core/colorvalue.h"

#include <array>

namespace core {

// Hue, saturation and lightness of an 8-bit colour in doubles: h in sextants
// (0 <= h < 6; red 0, green 2, blue 4), s and l in 0..1. A grey has h = 0 and
// s = 0.
struct HslUnit
{
    double h = 0;
    double s = 0;
    double l = 0;
};
HslUnit HslUnitOf(Rgb c);

// The fully saturated colour of a hue in sextants (0 <= h <= 6; 6 is red
// again): red, green and blue in 0..1, one of them 1 and one 0. The one copy
// of the hue circle that HSL, HWB and HSB are mapped through.
std::array<double, 3> PureHue(double h);

// Red, green and blue of a hue in sextants (0 <= h <= 6), a saturation and a
// lightness, not rounded: in 0..1 for s and l in 0..1, beyond it for a
// saturation above 1 or a lightness outside 0..1 (as CSS allows).
std::array<double, 3> UnitRgbOfHsl(double h, double s, double l);

// The 8-bit colour of a hue in sextants (0 <= h < 6), a saturation and a
// lightness (0..1), each component rounded half up. For a fixed hue and
// saturation every component grows with the lightness.
ColorValue FromHslUnit(double h, double s, double l);

// Hue, saturation and lightness as CSS writes them: h in whole degrees 0..359
// (a hue that rounds to 360 is 0), s and l in whole percent 0..100. Each is
// the exact value rounded half up. A grey (r = g = b) has h = 0 and s = 0.
struct Hsl {
    int h = 0;
    int s = 0;
    int l = 0;
    friend bool operator==(const Hsl &, const Hsl &) = default;
};
Hsl HslOf(Rgb c);

} // namespace core
