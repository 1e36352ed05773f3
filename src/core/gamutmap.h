#pragma once

#include "core/colorspaces.h"

namespace core {

// A colour brought inside sRGB as browsers paint one that lies outside it:
// its chroma is reduced in Oklch, at the same lightness and hue, until the
// colour clipped to sRGB is within the just-noticeable difference (deltaE OK
// 0.02) of the reduced one, which is then taken clipped. Lightness at or
// beyond white or black gives white or black. The result is linear-light sRGB
// with every component in 0..1; a colour inside sRGB comes back as it is.
// origin is the colour in Oklch as given (OklchOf): white and black are told
// by its own lightness, and the search starts from it, so that no round trip
// through sRGB moves an oklch() of lightness 1 just below white.
Vec3 MapToSrgbGamut(const Vec3 &linearSrgb, const Vec3 &origin);
// The same for a colour given in linear-light sRGB.
Vec3 MapToSrgbGamut(const Vec3 &linearSrgb);

// Whether linear-light sRGB lies inside the gamut, each component in 0..1.
bool InSrgbGamut(const Vec3 &linearSrgb);

} // namespace core
