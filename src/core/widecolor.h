#pragma once

#include "core/colorspaces.h"
#include "core/colorvalue.h"

#include <optional>

namespace core {

// A colour as it came, before it was fitted into 8-bit sRGB: linear-light
// sRGB in double precision, not clamped (XYZ D65 is one fixed matrix away),
// so that a colour outside sRGB has a component below 0 or above 1.
struct WideColor
{
    Vec3 linearSrgb{};
    friend bool operator==(const WideColor &, const WideColor &) = default;
};

// How far a gamma-encoded component may stand from the code's own level and
// still be that code: below a 16-bit step, so that anything finer than 8 bits
// a source tells apart is kept, and above the float noise of a conversion.
inline constexpr double kFinerThanCode = 1e-5;

// What is worth keeping beside the 8-bit code a colour was fitted into: the
// colour itself when it lies outside sRGB or any gamma-encoded component
// stands further than kFinerThanCode from the code's; nothing when the code
// says it all (an 8-bit sRGB colour), or when a component is not a number.
std::optional<WideColor> KeptOriginal(const Vec3 &linearSrgb, Rgb code);

// Whether it lies outside sRGB by more than half an 8-bit level in
// gamma-encoded sRGB, as the CSS painting tells a colour it maps.
bool OutsideSrgb(const WideColor &colour);

// Linear-light sRGB of an 8-bit code, and of the original where there is
// one, else of the code.
Vec3 LinearSrgbOfCode(Rgb code);
Vec3 OriginalOrCode(Rgb code, const std::optional<WideColor> &original);

} // namespace core
