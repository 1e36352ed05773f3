#include "core/lightness.h"

#include "core/contrast.h"
#include "core/hsl.h"

namespace core {

std::optional<ColorValue> AdjustToLevel(ColorValue edited, ColorValue other, double level)
{
    const Rgb start = SplitRgb(edited);
    edited = MakeRgb(start.R, start.G, start.B); // bits 24-31 play no part
    if (MeetsLevel(ContrastRatio(edited, other), level))
        return edited;
    const HslUnit hsl = HslUnitOf(SplitRgb(edited));
    auto meets = [&](double l) { return MeetsLevel(ContrastRatio(FromHslUnit(hsl.h, hsl.s, l), other), level); };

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
        best = FromHslUnit(hsl.h, hsl.s, in);
        bestDistance = hsl.l - in;
    }
    if (meets(1)) {
        double out = hsl.l, in = 1;
        for (int i = 0; i < 64 && in - out > 1e-15; ++i) {
            const double mid = (in + out) / 2;
            (meets(mid) ? in : out) = mid;
        }
        if (in - hsl.l < bestDistance)
            best = FromHslUnit(hsl.h, hsl.s, in);
    }
    return best;
}

} // namespace core
