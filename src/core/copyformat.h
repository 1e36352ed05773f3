#pragma once

#include "core/colorvalue.h"
#include "core/hsl.h" // HslOf, which the "hsl(…)" form writes

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>

namespace core {

// The forms in which a "COPY" button can put its colour on the clipboard, in
// the order the choice lists them. Code is the default.
enum class CopyFormat {
    Code,     // the field's text as it stands: RRGGBB
    HashCode, // "#" and the field's text as it stands
    Rgb,      // rgb(r, g, b), computed from the colour
    Hsl,      // hsl(h, s%, l%), computed from the colour
};

inline constexpr std::array kCopyFormats{CopyFormat::Code, CopyFormat::HashCode, CopyFormat::Rgb,
                                         CopyFormat::Hsl};

// What the choice shows for a format: "RRGGBB", "#RRGGBB", "rgb(r, g, b)",
// "hsl(h, s%, l%)".
QString CopyFormatCaption(CopyFormat format);

// A stable word for a format, for keeping the choice between runs ("code",
// "hash-code", "rgb", "hsl"), and back; an unknown word gives no format.
QString CopyFormatKey(CopyFormat format);
std::optional<CopyFormat> CopyFormatFromKey(QStringView key);

// The clipboard text of a "COPY" button: fieldText is the hex field's text as
// it stands, colour the colour it stands for. Code and HashCode copy the text
// (so a code typed half-way copies as typed); Rgb and Hsl write the colour:
// "rgb(255, 0, 0)", "hsl(0, 100%, 50%)".
QString CopyText(CopyFormat format, QStringView fieldText, Rgb colour);

// The pair as two CSS declarations, one a line, with no line end after the
// second: "color: #RRGGBB;\nbackground-color: #RRGGBB;".
QString PairCss(Rgb text, Rgb background);

} // namespace core
