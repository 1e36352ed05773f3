#pragma once

#include "core/colorvalue.h"

#include <array>

namespace core {

enum class Vision { Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

inline constexpr std::array<Vision, 4> kVisions{Vision::Protanopia, Vision::Deuteranopia,
                                                Vision::Tritanopia, Vision::Achromatopsia};

// How a colour looks with a colour-vision deficiency. The three dichromacies
// follow Machado, Oliveira and Fernandes (2009) at severity 1.0, applied to
// linear sRGB and clamped to 0..1; achromatopsia gives the grey of the
// colour's relative luminance. Components are rounded half up. White and
// every grey stay as they are under all four.
ColorValue SimulateVision(Vision vision, ColorValue c);

} // namespace core
