#include "core/widecolor.h"

#include "core/srgb.h"

#include <algorithm>
#include <cmath>

namespace core {

std::optional<WideColor> KeptOriginal(const Vec3 &linearSrgb, Rgb code)
{
    if (!std::all_of(linearSrgb.begin(), linearSrgb.end(), [](double c) { return std::isfinite(c); }))
        return std::nullopt;
    const int levels[3] = {code.R, code.G, code.B};
    for (int k = 0; k < 3; ++k) {
        const double encoded = EncodedSrgbOf(linearSrgb[size_t(k)]);
        if (std::abs(encoded - levels[k] / 255.0) > kFinerThanCode)
            return WideColor{linearSrgb};
    }
    return std::nullopt;
}

bool OutsideSrgb(const WideColor &colour)
{
    constexpr double kHalfLevel = 0.5 / 255;
    return std::any_of(colour.linearSrgb.begin(), colour.linearSrgb.end(), [](double c) {
        const double encoded = EncodedSrgbOf(c);
        return encoded < -kHalfLevel || encoded > 1 + kHalfLevel;
    });
}

Vec3 LinearSrgbOfCode(Rgb code)
{
    return {LinearComponent(code.R), LinearComponent(code.G), LinearComponent(code.B)};
}

Vec3 OriginalOrCode(Rgb code, const std::optional<WideColor> &original)
{
    return original ? original->linearSrgb : LinearSrgbOfCode(code);
}

} // namespace core
