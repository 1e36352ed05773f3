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

// Forty different colours, the ends of every component among them.
inline std::vector<core::ColorValue> forty()
{
    std::vector<core::ColorValue> v;
    for (int i = 0; i < 40; ++i)
        v.push_back(core::MakeRgb((i * 37) % 256, (i * 101 + 7) % 256, 255 - (i * 53) % 256));
    v[0] = 0;
    v[1] = 0xFFFFFF;
    return v;
}
