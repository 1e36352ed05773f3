#pragma once

#include "core/colorvalue.h"

#include <optional>

namespace core {

// The colour nearest to `edited` whose contrast with `other` meets `level`
// (a ratio such as 4.5): the hue and saturation of `edited` (HSL) stay, only
// its lightness moves, by the smallest amount, towards black or white,
// whichever reaches the level sooner (black on a tie). The 8-bit result meets
// the level on its ratio as computed. `edited` itself when it meets the level
// already; nothing when no lightness does, that is when the level lies above
// both the ratio of `other` with black and with white.
std::optional<ColorValue> AdjustToLevel(ColorValue edited, ColorValue other, double level);

} // namespace core
