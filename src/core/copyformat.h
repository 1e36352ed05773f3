#pragma once

#include "core/colorvalue.h"
#include "core/hsl.h" // HslOf, which the "hsl(…)" form writes
#include "core/widecolor.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

namespace core {

// The forms in which a "COPY" button can put its colour on the clipboard, in
// the order the choice lists them. Code is the default.
enum class CopyFormat {
    Code,     // the field's text as it stands: RRGGBB
    HashCode, // "#" and the colour's six upper-case digits
    Rgb,      // rgb(r, g, b), computed from the colour
    Hsl,      // hsl(h, s%, l%), computed from the colour
    Oklch,    // oklch(L C H), computed from the colour or its original
    DisplayP3, // color(display-p3 r g b), computed from the colour or its original
};

// The choice keeps its position in settings, so new formats go at the end.
inline constexpr std::array kCopyFormats{CopyFormat::Code, CopyFormat::HashCode, CopyFormat::Rgb,
                                         CopyFormat::Hsl, CopyFormat::Oklch, CopyFormat::DisplayP3};

// What the choice shows for a format: "RRGGBB", "#RRGGBB", "rgb(r, g, b)",
// "hsl(h, s%, l%)", "oklch(L C H)", "color(display-p3 r g b)".
QString CopyFormatCaption(CopyFormat format);

// The colour as CSS's oklch() writes it: L in percent to at most 3 decimals,
// C to at most 5, H in degrees to at most 3, trailing zeros dropped, and H 0
// where C shows as 0: FF0000 is "oklch(62.796% 0.25768 29.234)". With these
// decimals every 8-bit colour reads back as itself through ReadCssColor
// (tested for all of them); with 2, 4 and 2 some come back a level off.
QString OklchText(Rgb colour);
// The same for a colour in linear-light sRGB, not clamped.
QString OklchTextOfLinearSrgb(const Vec3 &linearSrgb);

// A colour as CSS's color(display-p3 r g b) writes it: each component to at
// most 4 decimals, trailing zeros dropped, a minus sign where it lies below
// 0 (outside P3): FF0000 is "color(display-p3 0.9175 0.2003 0.1386)".
QString DisplayP3Text(const Vec3 &linearSrgb);

// The clipboard text of a "COPY" button: fieldText is the hex field's text as
// it stands, colour the colour it stands for. Code copies the text (so a code
// typed half-way copies as typed); the others write the colour: "#FF0000",
// "rgb(255, 0, 0)", "hsl(0, 100%, 50%)", "oklch(62.796% 0.25768 29.234)".
// "#" before a field's text could read differently in CSS ("#abc" is AABBCC).
// Where the colour has an original (the colour it was fitted into sRGB
// from), oklch() and color(display-p3) write that; the other formats are the
// code's.
QString CopyText(CopyFormat format, QStringView fieldText, Rgb colour,
                 const std::optional<WideColor> &original = std::nullopt);

// Whether a format writes the original where there is one.
bool KeepsOriginal(CopyFormat format);

// Whether a format is a CSS colour (all but Code).
bool IsCssFormat(CopyFormat format);

// The pair as two CSS declarations, one a line, with no line end after the
// second: "color: #RRGGBB;\nbackground-color: #RRGGBB;". With a format, each
// colour is written in it where it is a CSS one, else as #RRGGBB.
QString PairCss(Rgb text, Rgb background);
QString PairCss(Rgb text, Rgb background, CopyFormat format,
                const std::optional<WideColor> &textOriginal = std::nullopt,
                const std::optional<WideColor> &backgroundOriginal = std::nullopt);

} // namespace core
