#pragma once

namespace core {

// A component on the 0..255 scale rounded half up to a whole number and
// clamped to 0..255 (127.5 gives 128); NaN gives 0.
int RoundComponent(double v);

// The 8-bit component of a unit value (0..1): v × 255, rounded and clamped as
// RoundComponent does.
int UnitComponent(double unit);

} // namespace core
