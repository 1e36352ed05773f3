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

ColorValue FromHslUnit(double h, double s, double l)
{
    const double c = (1 - std::abs(2 * l - 1)) * s;
    const double x = c * (1 - std::abs(std::fmod(h, 2) - 1));
    const double m = l - c / 2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0: r = c, g = x; break;
    case 1: r = x, g = c; break;
    case 2: g = c, b = x; break;
    case 3: g = x, b = c; break;
    case 4: r = x, b = c; break;
    default: r = c, b = x; break;
    }
    return MakeRgb(UnitComponent(r + m), UnitComponent(g + m), UnitComponent(b + m));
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
