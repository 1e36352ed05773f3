#include "core/nearestname.h"

#include "core/colorspaces.h"
#include "core/namedcolors.h"
#include "core/srgb.h"

#include <array>
#include <cmath>

namespace core {

namespace {

Vec3 oklabOf(Rgb c)
{
    return OklabOfLinearSrgb({LinearComponent(c.R), LinearComponent(c.G), LinearComponent(c.B)});
}

// Worked out once: every change of the colour looks through all of them.
const std::array<Vec3, kNamedColorCount> &namedOklab()
{
    static const std::array<Vec3, kNamedColorCount> table = [] {
        std::array<Vec3, kNamedColorCount> t{};
        for (int i = 0; i < kNamedColorCount; ++i)
            t[size_t(i)] = oklabOf(NamedColorRgb(i));
        return t;
    }();
    return table;
}

} // namespace

NearestName NearestNamedColor(Rgb c)
{
    for (int i = 0; i < kNamedColorCount; ++i) {
        if (NamedColorRgb(i) == c)
            return {NamedColorName(i), 0.0, true};
    }
    const Vec3 lab = oklabOf(c);
    const auto &named = namedOklab();
    int best = 0;
    double bestSquare = INFINITY;
    for (int i = 0; i < kNamedColorCount; ++i) {
        const Vec3 &n = named[size_t(i)];
        const double d0 = lab[0] - n[0], d1 = lab[1] - n[1], d2 = lab[2] - n[2];
        const double square = d0 * d0 + d1 * d1 + d2 * d2;
        // Strictly nearer only: of names equally near, the first stays.
        if (square < bestSquare) {
            bestSquare = square;
            best = i;
        }
    }
    return {NamedColorName(best), std::sqrt(bestSquare), false};
}

QString NearestNameText(const NearestName &name)
{
    if (name.exact)
        return QStringLiteral("CSSの名前: %1").arg(name.name);
    return QStringLiteral("近い名前: %1（ΔE OK %2）").arg(name.name).arg(name.distance, 0, 'f', 3);
}

} // namespace core
