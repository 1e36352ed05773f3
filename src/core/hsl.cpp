#include "core/hsl.h"

#include "core/component.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace core {

namespace {

// Where a colour lies on the hue circle: its largest and smallest component,
// and the hue as (a - b) / (max - min) + base sextants, base 0 when red is the
// largest (then the hue is taken modulo 6), 2 for green, 4 for blue.
struct Sextant
{
    int max = 0;
    int min = 0;
    int a = 0;
    int b = 0;
    int base = 0;
};

Sextant sextantOf(Rgb c)
{
    Sextant s;
    s.max = std::max({c.R, c.G, c.B});
    s.min = std::min({c.R, c.G, c.B});
    if (s.max == c.R)
        s.a = c.G, s.b = c.B, s.base = 0;
    else if (s.max == c.G)
        s.a = c.B, s.b = c.R, s.base = 2;
    else
        s.a = c.R, s.b = c.G, s.base = 4;
    return s;
}

// p / q rounded half up, for p >= 0 and q > 0; exact in integers, so no
// floating-point half is lost.
int roundHalfUp(int p, int q) { return (2 * p + q) / (2 * q); }

} // namespace

HslUnit HslUnitOf(Rgb c)
{
    // On the components' unit values, in the order the lightness search has
    // always used, so that its results stay as they were to the last bit.
    const Sextant x = sextantOf(c);
    const double max = x.max / 255.0, min = x.min / 255.0;
    HslUnit hsl;
    hsl.l = (max + min) / 2;
    const double d = max - min;
    if (d == 0)
        return hsl;
    hsl.s = d / (1 - std::abs(2 * hsl.l - 1));
    const double h = (x.a / 255.0 - x.b / 255.0) / d;
    hsl.h = x.base == 0 ? std::fmod(h + 6, 6) : h + x.base;
    return hsl;
}

std::array<double, 3> PureHue(double h)
{
    const double x = 1 - std::abs(std::fmod(h, 2) - 1);
    switch (static_cast<int>(h)) {
    case 0: return {1, x, 0};
    case 1: return {x, 1, 0};
    case 2: return {0, 1, x};
    case 3: return {0, x, 1};
    case 4: return {x, 0, 1};
    default: return {1, 0, x};
    }
}

std::array<double, 3> UnitRgbOfHsl(double h, double s, double l)
{
    // The chroma form; its 1 - |2l - 1| equals CSS's 2 min(l, 1 - l) for any l.
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double m = l - c / 2;
    const std::array<double, 3> hue = PureHue(h);
    return {m + c * hue[0], m + c * hue[1], m + c * hue[2]};
}

ColorValue FromHslUnit(double h, double s, double l)
{
    const std::array<double, 3> rgb = UnitRgbOfHsl(h, s, l);
    return MakeRgb(UnitComponent(rgb[0]), UnitComponent(rgb[1]), UnitComponent(rgb[2]));
}

Hsl HslOf(Rgb c)
{
    // In whole numbers: l = (max + min) / 510, s = d / (255 - |max + min - 255|)
    // with d = max - min, h = 60 n / d degrees with n in 0 .. 6d.
    const Sextant x = sextantOf(c);
    const int d = x.max - x.min;
    Hsl hsl;
    hsl.l = roundHalfUp(100 * (x.max + x.min), 510);
    if (d == 0)
        return hsl;
    hsl.s = roundHalfUp(100 * d, 255 - std::abs(x.max + x.min - 255));
    int n = x.a - x.b + x.base * d;
    if (n < 0)
        n += 6 * d;
    hsl.h = roundHalfUp(60 * n, d) % 360;
    return hsl;
}

} // namespace core
