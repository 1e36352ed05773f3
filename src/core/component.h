#pragma once

#include <cmath>

namespace core {

// Rounding a value on the 0..255 scale to an 8-bit component. Each gives a
// whole number of 0..255: a value below 0 gives 0, one above 255 gives 255,
// NaN gives 0. They differ only at an exact half.

// Half up: 127.5 gives 128, 126.5 gives 127. What the program rounds with
// wherever a rule of its own does not say otherwise.
int RoundComponent(double v);

// Half to the even neighbour: 127.5 gives 128, 126.5 gives 126, as the colour
// field's cells are defined. Inline, so that where errno is off (the field's
// own source) the rounding is one instruction.
inline int RoundComponentHalfEven(double v)
{
    if (!(v > 0.0)) // NaN included
        return 0;
    if (v >= 255.0)
        return 255;
    return int(std::lrint(v)); // in the default mode: to nearest, ties to even
}

// The 8-bit component of a unit value (0..1): v × 255, rounded and clamped as
// RoundComponent does.
int UnitComponent(double unit);

} // namespace core
