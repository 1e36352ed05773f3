#include "core/lightness.h"

#include "core/contrast.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

struct Hsl
{
    double h = 0; // sextant, 0..6
    double s = 0;
    double l = 0;
};

Hsl toHsl(ColorValue c)
{
    const Rgb rgb = SplitRgb(c);
    const double r = rgb.R / 255.0, g = rgb.G / 255.0, b = rgb.B / 255.0;
    const double max = std::max({r, g, b});
    const double min = std::min({r, g, b});
    Hsl hsl;
    hsl.l = (max + min) / 2;
    const double d = max - min;
    if (d == 0)
        return hsl;
    hsl.s = d / (1 - std::abs(2 * hsl.l - 1));
    if (max == r)
        hsl.h = std::fmod((g - b) / d + 6, 6);
    else if (max == g)
        hsl.h = (b - r) / d + 2;
    else
        hsl.h = (r - g) / d + 4;
    return hsl;
}

int toComponent(double v) { return static_cast<int>(std::floor(std::clamp(v, 0.0, 1.0) * 255 + 0.5)); }

// Every component grows with the lightness (for a fixed hue and saturation),
// and so does the luminance of the result: the search below relies on it.
ColorValue fromHsl(double h, double s, double l)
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
    return MakeRgb(toComponent(r + m), toComponent(g + m), toComponent(b + m));
}

} // namespace

std::optional<ColorValue> AdjustToLevel(ColorValue edited, ColorValue other, double level)
{
    const Rgb start = SplitRgb(edited);
    edited = MakeRgb(start.R, start.G, start.B); // bits 24-31 play no part
    if (MeetsLevel(ContrastRatio(edited, other), level))
        return edited;
    const Hsl hsl = toHsl(edited);
    auto meets = [&](double l) { return MeetsLevel(ContrastRatio(fromHsl(hsl.h, hsl.s, l), other), level); };

    // Towards either end the ratio first falls (while the colour is on the
    // far side of `other`'s luminance) and then rises, and it misses the level
    // at the start: the lightnesses that meet it form one run from the end
    // inwards, whose inner edge is found by halving.
    std::optional<ColorValue> best;
    double bestDistance = 2;
    if (meets(0)) {
        double in = 0, out = hsl.l; // meets at `in`, misses at `out`
        for (int i = 0; i < 64 && out - in > 1e-15; ++i) {
            const double mid = (in + out) / 2;
            (meets(mid) ? in : out) = mid;
        }
        best = fromHsl(hsl.h, hsl.s, in);
        bestDistance = hsl.l - in;
    }
    if (meets(1)) {
        double out = hsl.l, in = 1;
        for (int i = 0; i < 64 && in - out > 1e-15; ++i) {
            const double mid = (in + out) / 2;
            (meets(mid) ? in : out) = mid;
        }
        if (in - hsl.l < bestDistance)
            best = fromHsl(hsl.h, hsl.s, in);
    }
    return best;
}

} // namespace core
