#pragma once

#include <array>

namespace core {

// Three coordinates of a colour in one of the spaces below.
using Vec3 = std::array<double, 3>;

// The spaces a colour can be written in on the web, each with the
// coordinates it is written with:
// - the RGB spaces (Srgb gamma-encoded, SrgbLinear, DisplayP3, A98Rgb,
//   ProphotoRgb, Rec2020): red, green, blue, 0..1 inside their gamut;
// - XyzD50 and XyzD65: X, Y, Z with Y = 1 for the white;
// - Lab: L 0..100, a, b; Lch: L, chroma, hue in degrees (D50 white);
// - Oklab: L 0..1, a, b; Oklch: L, chroma, hue in degrees (D65 white).
enum class ColorSpace {
    Srgb,
    SrgbLinear,
    DisplayP3,
    A98Rgb,
    ProphotoRgb,
    Rec2020,
    XyzD50,
    XyzD65,
    Lab,
    Lch,
    Oklab,
    Oklch,
};

// Linear-light sRGB of a colour, not clamped: a colour outside sRGB has a
// component below 0 or above 1. D50 spaces are adapted to D65 by the Bradford
// transform.
Vec3 LinearSrgbOf(ColorSpace space, const Vec3 &coords);

// Oklch (L 0..1 for colours between black and white, chroma, hue in degrees)
// of a colour as given, converted straight from its own space through XYZ,
// never through linear-light sRGB and back: oklch() comes as written,
// oklab() in its polar form.
Vec3 OklchOf(ColorSpace space, const Vec3 &coords);

// The sRGB transfer curves extended beyond 0..1 as CSS extends them, by
// mirroring through zero, so that a colour outside sRGB keeps its distance
// from the gamut: linear light of a gamma-encoded value and back.
double LinearOfEncodedSrgb(double encoded);
double EncodedSrgbOf(double linear);

// Display P3 (gamma-encoded with sRGB's curve, mirrored through zero) of
// linear-light sRGB, not clamped: a colour outside P3 has a component below
// 0 or above 1.
Vec3 DisplayP3OfLinearSrgb(const Vec3 &linearSrgb);

// Oklab of linear-light sRGB and back.
Vec3 OklabOfLinearSrgb(const Vec3 &rgb);
Vec3 LinearSrgbOfOklab(const Vec3 &lab);

// Between the rectangular and the polar form of Oklab (or of Lab): chroma
// 0 or more, hue in degrees, 0 up to but not including 360.
Vec3 PolarOf(const Vec3 &lab);
Vec3 RectangularOf(const Vec3 &lch);

} // namespace core
