#pragma once

#include "core/colorspaces.h"
#include "core/colorvalue.h"

#include <QRect>

#include <array>
#include <span>

namespace core {

// How a pick reads an area: the side of the square around the pointer (one
// pixel is the plain pick) and how its pixels make one colour.
enum class SampleMethod {
    Mean,   // the mean in linear light: the colour the eye sees of a fine pattern
    Median, // per channel, of the 8-bit values: an edge inside the square does not pull it
};

struct Sampling
{
    int size = 1; // odd: 1, 3, 5 or 11 as offered
    SampleMethod method = SampleMethod::Mean;
    friend bool operator==(const Sampling &, const Sampling &) = default;
};

// The sides offered, smallest first; 1 is the default.
inline constexpr std::array<int, 4> kSampleSizes{1, 3, 5, 11};

// The square of side `size` centred on the pixel (x, y), within `bounds`
// (a picture's or a screen's rectangle of pixels): the pixels that count.
// Empty when the centre itself lies outside.
QRect SampleSquare(int x, int y, int size, QRect bounds);

// One colour for a block of 8-bit sRGB pixels (those of the square that lie
// inside the picture or screen, already in sRGB). Mean: each channel decoded
// to linear light, averaged, encoded and rounded half up. Median: per
// channel; of an even count, the mean of the middle two, rounded half up.
// An empty block gives white, as a read outside a picture does.
Rgb SampleBlock(std::span<const Rgb> pixels, SampleMethod method);

// The same for a block of colours in linear light, unclipped (the colours
// before they were fitted into sRGB): Mean averages each channel; Median
// takes each channel's median, of an even count the mean of the middle two,
// as the 8-bit median does. An empty block gives white.
Vec3 SampleLinearBlock(std::span<const Vec3> colours, SampleMethod method);

} // namespace core
