#pragma once

#include "core/colorvalue.h"
#include "core/swatchfiles.h"

#include <vector>

// What the exchange formats' tests compare: the colours a reader gave, and
// the colours a list of values stands for, both as components.
inline std::vector<core::Rgb> coloursOf(const core::Swatches &s)
{
    std::vector<core::Rgb> out;
    for (const core::Swatch &w : s)
        out.push_back(w.colour);
    return out;
}

inline std::vector<core::Rgb> split(const std::vector<core::ColorValue> &values)
{
    std::vector<core::Rgb> out;
    for (core::ColorValue c : values)
        out.push_back(core::SplitRgb(c));
    return out;
}
