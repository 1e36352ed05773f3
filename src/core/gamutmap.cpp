#include "core/gamutmap.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

constexpr double kJnd = 0.02;
constexpr double kEpsilon = 0.0001;

Vec3 clipped(const Vec3 &rgb)
{
    return {std::clamp(rgb[0], 0.0, 1.0), std::clamp(rgb[1], 0.0, 1.0), std::clamp(rgb[2], 0.0, 1.0)};
}

double deltaEOk(const Vec3 &a, const Vec3 &b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1])
                     + (a[2] - b[2]) * (a[2] - b[2]));
}

} // namespace

bool InSrgbGamut(const Vec3 &rgb)
{
    return std::all_of(rgb.begin(), rgb.end(), [](double c) { return c >= 0 && c <= 1; });
}

// Clipping commutes with the sRGB transfer curve, which keeps 0 and 1 and
// is monotonic, so the search can stay in linear light throughout.
Vec3 MapToSrgbGamut(const Vec3 &rgb)
{
    return InSrgbGamut(rgb) ? rgb : MapToSrgbGamut(rgb, PolarOf(OklabOfLinearSrgb(rgb)));
}

Vec3 MapToSrgbGamut(const Vec3 &rgb, const Vec3 &origin)
{
    if (InSrgbGamut(rgb))
        return rgb;
    if (!(origin[0] < 1))
        return {1, 1, 1};
    if (!(origin[0] > 0))
        return {0, 0, 0};

    Vec3 current = origin;
    auto distance = [&current](const Vec3 &clip) {
        return deltaEOk(OklabOfLinearSrgb(clip), RectangularOf(current));
    };
    Vec3 clip = clipped(rgb);
    if (distance(clip) < kJnd)
        return clip;

    double min = 0;
    double max = origin[1];
    bool minInGamut = true;
    while (max - min > kEpsilon) {
        const double chroma = (min + max) / 2;
        current[1] = chroma;
        const Vec3 candidate = LinearSrgbOfOklab(RectangularOf(current));
        if (minInGamut && InSrgbGamut(candidate)) {
            min = chroma;
            continue;
        }
        clip = clipped(candidate);
        const double e = distance(clip);
        if (e < kJnd) {
            if (kJnd - e < kEpsilon)
                return clip;
            minInGamut = false;
            min = chroma;
        } else {
            max = chroma;
        }
    }
    return clip;
}

} // namespace core
