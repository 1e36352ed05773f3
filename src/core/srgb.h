#pragma once

namespace core {

// The linear light (0..1) of an 8-bit sRGB component, by the WCAG 2.x
// linearisation: c / 12.92 up to 0.04045, else ((c + 0.055) / 1.055) ^ 2.4.
// v must lie in 0..255.
double LinearComponent(int v);

// The 8-bit sRGB component of a linear light value, rounded half up; values
// outside 0..1 are clamped first.
int EncodeComponent(double linear);

} // namespace core
