#include "core/copyformat.h"

namespace core {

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
