#pragma once

#include "core/colorspaces.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace core {

// A colour as CSS Color 4 writes it, read into the coordinates of its space
// with CSS's clamping applied: `none` is 0, hues are in 0..360 degrees,
// lightness and alpha within their ranges, chroma 0 or more. Named colours,
// hex codes, rgb(), hsl() and hwb() come as Srgb (gamma-encoded, 0..1, but
// for hsl() with a saturation above 100% or a lightness outside 0..100%,
// which CSS keeps); color() keeps its components as written, so they may lie
// outside 0..1.
struct CssColor
{
    ColorSpace space = ColorSpace::Srgb;
    Vec3 coords{};
    double alpha = 1; // 0..1
    bool transparent = false; // the keyword itself, not just any alpha 0
};

// What reading a text gave: the colour, or a message for the user in Japanese
// that names the part that was not understood.
struct CssColorReading
{
    std::optional<CssColor> color;
    QString error;
};

// Longer texts are refused before they are read. Counted in characters (code
// points: a pair of surrogates is one), here and in the field that takes them.
inline constexpr qsizetype kCssColorMaxLength = 1000;

// The first n characters of a text, never splitting a pair of surrogates.
QStringView FirstCssCharacters(QStringView text, qsizetype n);

// Reads one <color> of CSS Color 4, ASCII case-insensitive, alone or as a
// declaration copied from a stylesheet: a leading property name (standard or
// custom) with its colon, a trailing "!important" and ";", comments and white
// space around are ignored, and so is a byte-order mark (U+FEFF) at the
// start. Escapes in names are read as CSS reads them. A text of only 3, 4, 6
// or 8 hexadecimal digits is a hex code without its "#". Refused with a message: currentcolor, system
// colours, color-mix(), relative colours (from), var(), calc() and the other
// math functions, light-dark(), device-cmyk(), anything malformed, and text
// longer than kCssColorMaxLength characters. Time and memory are linear in
// the text; nothing recurses.
CssColorReading ReadCssColor(QStringView text);

} // namespace core
