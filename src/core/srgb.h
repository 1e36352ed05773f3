#pragma once

namespace core {

// The sRGB transfer functions on unit values, unclamped and unrounded:
// DecodeUnit(c) = c / 12.92 up to 0.04045, else ((c + 0.055) / 1.055) ^ 2.4;
// EncodeUnit(l) = l × 12.92 up to 0.0031308, else 1.055 × l ^ (1 / 2.4) - 0.055.
double DecodeUnit(double encoded);
double EncodeUnit(double linear);

// The linear light (0..1) of an 8-bit sRGB component, DecodeUnit(v / 255)
// (the WCAG 2.x linearisation). v must lie in 0..255.
double LinearComponent(int v);

// The 8-bit sRGB component of a linear light value: UnitComponent of its
// EncodeUnit, found by table; values outside 0..1 are clamped first.
int EncodeComponent(double linear);

} // namespace core
