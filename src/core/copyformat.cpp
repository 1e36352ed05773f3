#include "core/copyformat.h"

#include "core/colorspaces.h"
#include "core/srgb.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include <QVarLengthArray>

namespace core {

namespace {

// Appends x to at most `decimals` decimals, trailing zeros and a bare point
// dropped; x >= 0. Integers all the way, so no locale and no "-0". Gives
// whether it wrote a plain 0.
template <typename Out>
bool appendDecimal(Out &out, double x, int decimals)
{
    long long scale = 1;
    for (int i = 0; i < decimals; ++i)
        scale *= 10;
    const long long n = std::llround(std::max(x, 0.0) * double(scale));
    char digits[24];
    int count = 0;
    for (long long whole = n / scale; whole > 0 || count == 0; whole /= 10)
        digits[count++] = char('0' + whole % 10);
    while (count > 0)
        out.push_back(digits[--count]);
    long long fraction = n % scale;
    if (fraction == 0)
        return n == 0;
    int places = decimals;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    out.push_back('.');
    for (int p = places - 1; p >= 0; --p) {
        long long d = fraction;
        for (int k = 0; k < p; ++k)
            d /= 10;
        out.push_back(char('0' + d % 10));
    }
    return false;
}

// The same for any sign: a minus where x rounds to below 0, never "-0".
template <typename Out>
void appendSignedDecimal(Out &out, double x, int decimals)
{
    if (x < 0) {
        QVarLengthArray<char, 24> magnitude;
        if (!appendDecimal(magnitude, -x, decimals))
            out.push_back('-');
        out.append(magnitude.data(), magnitude.size());
        return;
    }
    appendDecimal(out, x, decimals);
}

} // namespace

QString CopyFormatCaption(CopyFormat format)
{
    switch (format) {
    case CopyFormat::Code:
        return QStringLiteral("RRGGBB");
    case CopyFormat::HashCode:
        return QStringLiteral("#RRGGBB");
    case CopyFormat::Rgb:
        return QStringLiteral("rgb(r, g, b)");
    case CopyFormat::Hsl:
        return QStringLiteral("hsl(h, s%, l%)");
    case CopyFormat::Oklch:
        return QStringLiteral("oklch(L C H)");
    case CopyFormat::DisplayP3:
        return QStringLiteral("color(display-p3 r g b)");
    }
    return {};
}

QString OklchText(Rgb colour) { return OklchTextOfLinearSrgb(LinearSrgbOfCode(colour)); }

QString DisplayP3Text(const Vec3 &linearSrgb)
{
    const Vec3 p3 = DisplayP3OfLinearSrgb(linearSrgb);
    QVarLengthArray<char, 64> text;
    for (const char c : std::string_view("color(display-p3"))
        text.push_back(c);
    for (const double component : p3) {
        text.push_back(' ');
        appendSignedDecimal(text, component, 4);
    }
    text.push_back(')');
    return QString::fromLatin1(text.data(), text.size());
}

QString OklchTextOfLinearSrgb(const Vec3 &linearSrgb)
{
    const Vec3 lch = PolarOf(OklabOfLinearSrgb(linearSrgb));
    // Written into one buffer: every colour of the exhaustive round trip passes here.
    QVarLengthArray<char, 48> text;
    for (const char c : std::string_view("oklch("))
        text.push_back(c);
    appendDecimal(text, lch[0] * 100, 3);
    text.push_back('%');
    text.push_back(' ');
    const bool grey = appendDecimal(text, lch[1], 5);
    text.push_back(' ');
    // A grey has no hue to show; a hue that rounds to 360 is 0.
    QVarLengthArray<char, 16> hue;
    if (!grey)
        appendDecimal(hue, lch[2], 3);
    if (grey || std::string_view(hue.data(), std::size_t(hue.size())) == "360")
        text.push_back('0');
    else
        text.append(hue.data(), hue.size());
    text.push_back(')');
    return QString::fromLatin1(text.data(), text.size());
}

QString CopyText(CopyFormat format, QStringView fieldText, Rgb colour,
                 const std::optional<WideColor> &original)
{
    switch (format) {
    case CopyFormat::Code:
        return fieldText.toString();
    case CopyFormat::HashCode:
        return QStringLiteral("#") + HexCode(colour);
    case CopyFormat::Rgb:
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.R).arg(colour.G).arg(colour.B);
    case CopyFormat::Hsl: {
        const Hsl hsl = HslOf(colour);
        return QStringLiteral("hsl(%1, %2%, %3%)").arg(hsl.h).arg(hsl.s).arg(hsl.l);
    }
    case CopyFormat::Oklch:
        return original ? OklchTextOfLinearSrgb(original->linearSrgb) : OklchText(colour);
    case CopyFormat::DisplayP3:
        return DisplayP3Text(OriginalOrCode(colour, original));
    }
    return {};
}

bool KeepsOriginal(CopyFormat format)
{
    return format == CopyFormat::Oklch || format == CopyFormat::DisplayP3;
}

bool IsCssFormat(CopyFormat format) { return format != CopyFormat::Code; }

QString PairCss(Rgb text, Rgb background) { return PairCss(text, background, CopyFormat::HashCode); }

QString PairCss(Rgb text, Rgb background, CopyFormat format,
                const std::optional<WideColor> &textOriginal,
                const std::optional<WideColor> &backgroundOriginal)
{
    const CopyFormat css = IsCssFormat(format) ? format : CopyFormat::HashCode;
    return QStringLiteral("color: %1;\nbackground-color: %2;")
        .arg(CopyText(css, {}, text, textOriginal), CopyText(css, {}, background, backgroundOriginal));
}

} // namespace core
