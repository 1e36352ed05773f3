#pragma once

#include "core/colorvalue.h"
#include "core/csscolor.h"
#include "core/widecolor.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace core {

// What a colour is painted on: a text colour on the current background, a
// background on the page's canvas, which is white.
enum class CssLayer { Text, Background };

// A CSS colour as a browser paints it in sRGB, 8 bits a channel.
struct CssPaint
{
    Rgb color;
    bool gamutMapped = false; // it lay outside sRGB by more than half a level
    double alpha = 1;         // below 1: composited over the backdrop
    // The colour as written, before it was brought into sRGB, where it lies
    // outside sRGB or is finer than 8 bits; none for a colour with alpha
    // below 1, whose blend is what is painted.
    std::optional<WideColor> original;
};

struct CssPaintResult
{
    std::optional<CssPaint> paint;
    QString error; // in Japanese, when there is no paint
};

// The colour brought into sRGB by the gamut mapping of CSS Color 4, each
// channel rounded half up to 8 bits. Nothing is composited.
Rgb SrgbOfCssColor(const CssColor &color, bool *gamutMapped = nullptr);

// The text read by ReadCssColor and painted: a colour with alpha below 1 is
// blended in gamma-encoded sRGB, as browsers blend, over `backdrop` for a
// text colour and over white for a background (backdrop is then not used).
// A transparent text colour is refused (there would be nothing to read); a
// transparent background is white.
CssPaintResult PaintCssColor(QStringView text, CssLayer layer, Rgb backdrop);

// What the read-out says besides the code, one note a line:
// "sRGBの範囲外の色を近い色に合わせました", then for an original outside sRGB
// "sRGBの範囲外: color(display-p3 1 0 0)", "透明度 87% を背景色に重ねました" (text)
// or "透明度 87% を白に重ねました" (background).
QStringList CssPaintNotes(const CssPaint &paint, CssLayer layer);

} // namespace core
