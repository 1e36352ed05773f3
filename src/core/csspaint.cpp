#include "core/csspaint.h"

#include "core/component.h"
#include "core/copyformat.h"
#include "core/gamutmap.h"
#include "core/srgb.h"

#include <algorithm>
#include <cmath>

namespace core {

namespace {

// Half a level of 8 bits, in gamma-encoded sRGB: a component no further out
// than this rounds into 0..255 by itself, and is no colour outside sRGB but
// only the rounding of one on its edge (an oklch() of an 8-bit colour, say).
constexpr double kHalfLevel = 0.5 / 255;

// Rounds half up an 8-bit level computed in doubles; the allowance keeps an
// exact half that the arithmetic left a hair below it (127.49999999999999)
// rounding up as it would in exact arithmetic.
int levelHalfUp(double level) { return RoundComponent(level + 1e-9); }

bool beyondHalfALevel(const Vec3 &encoded)
{
    return std::any_of(encoded.begin(), encoded.end(),
                       [](double c) { return c < -kHalfLevel || c > 1 + kHalfLevel; });
}

// Gamma-encoded sRGB of the colour, each component in 0..1, and the same
// rounded to 8 bits.
struct Encoded
{
    Vec3 continuous;
    Rgb levels;
    bool mapped = false;
};

// `continuous` is needed only for blending, and costs a power a component.
Encoded encode(const CssColor &color, bool continuous)
{
    Encoded out;
    if (color.space == ColorSpace::Srgb && InSrgbGamut(color.coords)) {
        // Already gamma-encoded and in range: no round trip through linear
        // light, which could move an exact half.
        out.continuous = color.coords;
        out.levels = {levelHalfUp(color.coords[0] * 255), levelHalfUp(color.coords[1] * 255),
                      levelHalfUp(color.coords[2] * 255)};
        return out;
    }
    const Vec3 linear = LinearSrgbOf(color.space, color.coords);
    Vec3 mapped = linear;
    if (!InSrgbGamut(linear)) {
        out.mapped = beyondHalfALevel({EncodedSrgbOf(linear[0]), EncodedSrgbOf(linear[1]), EncodedSrgbOf(linear[2])});
        mapped = MapToSrgbGamut(linear, OklchOf(color.space, color.coords));
    }
    if (continuous)
        out.continuous = {EncodedSrgbOf(mapped[0]), EncodedSrgbOf(mapped[1]), EncodedSrgbOf(mapped[2])};
    out.levels = {EncodeComponent(mapped[0]), EncodeComponent(mapped[1]), EncodeComponent(mapped[2])};
    return out;
}

QString percentText(double alpha)
{
    // One decimal at most, trailing zero dropped: 87%, 50.2%.
    const long tenths = std::lround(alpha * 1000);
    return tenths % 10 == 0 ? QString::number(tenths / 10)
                            : QString::number(static_cast<double>(tenths) / 10.0, 'f', 1);
}

} // namespace

Rgb SrgbOfCssColor(const CssColor &color, bool *gamutMapped)
{
    const Encoded e = encode(color, false);
    if (gamutMapped)
        *gamutMapped = e.mapped;
    return e.levels;
}

CssPaintResult PaintCssColor(QStringView text, CssLayer layer, Rgb backdrop)
{
    const CssColorReading reading = ReadCssColor(text);
    if (!reading.color)
        return {std::nullopt, reading.error};
    const CssColor &color = *reading.color;
    if (layer == CssLayer::Text && color.alpha <= 0)
        return {std::nullopt, color.transparent
                                  ? QStringLiteral("「transparent」は文字色にできません。透明な文字は読めません。")
                                  : QStringLiteral("透明度 0% の色は文字色にできません。透明な文字は読めません。")};
    const Encoded e = encode(color, color.alpha < 1);
    CssPaint paint{e.levels, e.mapped, color.alpha, std::nullopt};
    if (color.alpha >= 1)
        paint.original = KeptOriginal(LinearSrgbOf(color.space, color.coords), e.levels);
    if (color.alpha < 1) {
        const Rgb under = layer == CssLayer::Text ? backdrop : Rgb{255, 255, 255};
        const double a = color.alpha;
        paint.color = {levelHalfUp(e.continuous[0] * 255 * a + under.R * (1 - a)),
                       levelHalfUp(e.continuous[1] * 255 * a + under.G * (1 - a)),
                       levelHalfUp(e.continuous[2] * 255 * a + under.B * (1 - a))};
    }
    return {paint, QString()};
}

QStringList CssPaintNotes(const CssPaint &paint, CssLayer layer)
{
    QStringList notes;
    if (paint.gamutMapped)
        notes << QStringLiteral("sRGBの範囲外の色を近い色に合わせました");
    if (paint.original && OutsideSrgb(*paint.original))
        notes << QStringLiteral("sRGBの範囲外: ") + DisplayP3Text(paint.original->linearSrgb);
    if (paint.alpha < 1)
        notes << QStringLiteral("透明度 %1% を%2に重ねました")
                     .arg(percentText(paint.alpha),
                          layer == CssLayer::Text ? QStringLiteral("背景色") : QStringLiteral("白"));
    return notes;
}

} // namespace core
