#include "core/copyformat.h"

#include <algorithm>
#include <cstdlib>

namespace core {

namespace {

// p / q rounded half up, for p >= 0 and q > 0; exact in integers, so no
// floating-point half is lost.
int roundHalfUp(int p, int q) { return (2 * p + q) / (2 * q); }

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
    }
    return {};
}

QString CopyFormatKey(CopyFormat format)
{
    switch (format) {
    case CopyFormat::Code:
        return QStringLiteral("code");
    case CopyFormat::HashCode:
        return QStringLiteral("hash-code");
    case CopyFormat::Rgb:
        return QStringLiteral("rgb");
    case CopyFormat::Hsl:
        return QStringLiteral("hsl");
    }
    return {};
}

std::optional<CopyFormat> CopyFormatFromKey(QStringView key)
{
    for (CopyFormat f : kCopyFormats) {
        if (key == CopyFormatKey(f))
            return f;
    }
    return std::nullopt;
}

Hsl HslOf(Rgb c)
{
    const int mx = std::max({c.R, c.G, c.B});
    const int mn = std::min({c.R, c.G, c.B});
    const int d = mx - mn;
    Hsl hsl;
    // l = (max + min) / 510.
    hsl.l = roundHalfUp(100 * (mx + mn), 510);
    if (d == 0)
        return hsl;
    // s = d / (1 - |2l - 1|) / 255 = d / (255 - |max + min - 255|).
    hsl.s = roundHalfUp(100 * d, 255 - std::abs(mx + mn - 255));
    // h = 60 * n / d with n in 0 .. 6d.
    int n = 0;
    if (mx == c.R)
        n = c.G - c.B < 0 ? c.G - c.B + 6 * d : c.G - c.B;
    else if (mx == c.G)
        n = c.B - c.R + 2 * d;
    else
        n = c.R - c.G + 4 * d;
    hsl.h = roundHalfUp(60 * n, d) % 360;
    return hsl;
}

QString CopyText(CopyFormat format, QStringView fieldText, Rgb colour)
{
    switch (format) {
    case CopyFormat::Code:
        return fieldText.toString();
    case CopyFormat::HashCode:
        return QStringLiteral("#") + fieldText.toString();
    case CopyFormat::Rgb:
        return QStringLiteral("rgb(%1, %2, %3)").arg(colour.R).arg(colour.G).arg(colour.B);
    case CopyFormat::Hsl: {
        const Hsl hsl = HslOf(colour);
        return QStringLiteral("hsl(%1, %2%, %3%)").arg(hsl.h).arg(hsl.s).arg(hsl.l);
    }
    }
    return {};
}

QString PairCss(Rgb text, Rgb background)
{
    return QStringLiteral("color: #%1;\nbackground-color: #%2;")
        .arg(HexCode(text), HexCode(background));
}

} // namespace core
