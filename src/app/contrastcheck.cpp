#include "app/contrastcheck.h"

#include "palette/paletteexchange.h"
#include "palette/palettefile.h"

#include "core/contrast.h"
#include "core/csspaint.h"

namespace app {

namespace {

QString code(core::ColorValue c) { return QLatin1Char('#') + core::HexCode(core::SplitRgb(c)); }

// "7.16": the window's two decimals, cut, without its " : 1".
QString ratioNumber(double ratio)
{
    const long hundredths = core::RatioHundredths(ratio);
    return QStringLiteral("%1.%2").arg(hundredths / 100).arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

QString levelsJson(const ContrastPair &pair)
{
    QString out;
    for (const ContrastLevel &level : kContrastLevels)
        out += QStringLiteral(", \"%1\": %2")
                   .arg(QLatin1String(level.name), meets(pair, level) ? QStringLiteral("true") : QStringLiteral("false"));
    return out;
}

QString pairJson(const ContrastPair &pair)
{
    return QStringLiteral("{\"ratio\": %1, \"text\": \"%2\", \"background\": \"%3\"%4}")
        .arg(ratioNumber(pair.ratio), code(pair.text), code(pair.background), levelsJson(pair));
}

std::optional<core::ColorValue> painted(const QString &css, core::CssLayer layer, core::Rgb backdrop,
                                        const QString &which, QString *why)
{
    const core::CssPaintResult result = core::PaintCssColor(css, layer, backdrop);
    if (!result.paint) {
        *why = QStringLiteral("%1: %2").arg(which, result.error);
        return std::nullopt;
    }
    const core::Rgb c = result.paint->color;
    return core::MakeRgb(c.R, c.G, c.B);
}

} // namespace

ContrastPair pairOf(core::ColorValue text, core::ColorValue background)
{
    return {text, background, core::ContrastRatio(text, background)};
}

std::optional<ContrastPair> readContrastPair(const QString &text, const QString &background, QString *why)
{
    const std::optional<core::ColorValue> back =
        painted(background, core::CssLayer::Background, core::Rgb{255, 255, 255}, QStringLiteral("背景色"), why);
    if (!back)
        return std::nullopt;
    const std::optional<core::ColorValue> fore =
        painted(text, core::CssLayer::Text, core::SplitRgb(*back), QStringLiteral("文字色"), why);
    if (!fore)
        return std::nullopt;
    return pairOf(*fore, *back);
}

bool meets(const ContrastPair &pair, const ContrastLevel &level) { return core::MeetsLevel(pair.ratio, level.threshold); }

QString contrastLine(const ContrastPair &pair)
{
    QString line = ratioNumber(pair.ratio) + QStringLiteral(":1");
    for (const ContrastLevel &level : kContrastLevels) {
        if (meets(pair, level))
            line += QLatin1Char(' ') + QLatin1String(level.name);
    }
    return line;
}

QString contrastJson(const ContrastPair &pair) { return pairJson(pair); }

std::optional<QList<core::ColorValue>> readTableColours(const QString &path, QString *why, QString *leftOut)
{
    QList<core::ColorValue> all;
    if (path.endsWith(QLatin1String(".qcp"), Qt::CaseInsensitive)) {
        const palette::FileReading file = palette::readPaletteFile(path);
        switch (file.status) {
        case palette::FileReading::Status::Missing:
            *why = QStringLiteral("パレットファイル %1 がありません。").arg(path);
            return std::nullopt;
        case palette::FileReading::Status::Unreadable:
        case palette::FileReading::Status::Refused:
            *why = QStringLiteral("パレットファイル %1 を読めません: %2").arg(path, file.error);
            return std::nullopt;
        case palette::FileReading::Status::Read:
            break;
        }
        if (!file.reading.ok()) {
            *why = QStringLiteral("%1 はパレットファイルではありません: %2 番目の項目「%3」が読めません。")
                       .arg(path)
                       .arg(file.reading.firstFault + 1)
                       .arg(QString::fromUtf8(file.reading.faultText));
            return std::nullopt;
        }
        // A slot counts by its low 24 bits, as it shows.
        for (const core::ColorValue value : file.reading.values)
            all.append(value & 0xFFFFFF);
    } else {
        const palette::Import import = palette::importPalette(path);
        if (!import.ok()) {
            *why = import.message;
            return std::nullopt;
        }
        const palette::ImportedSlots filled = palette::importedSlots(import.swatches);
        *leftOut = palette::leftOutMessage(filled);
        const qsizetype taken = std::min<qsizetype>(import.swatches.size(), palette::kSlots);
        for (qsizetype i = 0; i < taken; ++i)
            all.append(filled.values[size_t(i)]);
    }
    QList<core::ColorValue> distinct;
    for (const core::ColorValue c : std::as_const(all)) {
        if (!distinct.contains(c))
            distinct.append(c);
    }
    return distinct;
}

QString contrastTable(const QList<core::ColorValue> &colours, Request::Output output)
{
    QString out;
    switch (output) {
    case Request::Output::Text: {
        // Every cell is as wide as a code, so that the grid lines up.
        out += QStringLiteral("文字色＼背景色");
        for (const core::ColorValue back : colours)
            out += QLatin1Char(' ') + code(back);
        out += QLatin1Char('\n');
        for (const core::ColorValue text : colours) {
            out += code(text) + QStringLiteral("       ");
            for (const core::ColorValue back : colours)
                out += QLatin1Char(' ') + ratioNumber(core::ContrastRatio(text, back)).rightJustified(7);
            out += QLatin1Char('\n');
        }
        break;
    }
    case Request::Output::Csv:
        out += QStringLiteral("text,background,ratio");
        for (const ContrastLevel &level : kContrastLevels)
            out += QLatin1Char(',') + QLatin1String(level.name);
        out += QLatin1Char('\n');
        for (const core::ColorValue text : colours) {
            for (const core::ColorValue back : colours) {
                const ContrastPair pair = pairOf(text, back);
                out += QStringLiteral("%1,%2,%3").arg(code(text), code(back), ratioNumber(pair.ratio));
                for (const ContrastLevel &level : kContrastLevels)
                    out += meets(pair, level) ? QStringLiteral(",true") : QStringLiteral(",false");
                out += QLatin1Char('\n');
            }
        }
        break;
    case Request::Output::Json: {
        QStringList codes;
        for (const core::ColorValue c : colours)
            codes << QLatin1Char('"') + code(c) + QLatin1Char('"');
        out += QStringLiteral("{\"colors\": [%1], \"pairs\": [").arg(codes.join(QStringLiteral(", ")));
        QStringList pairs;
        for (const core::ColorValue text : colours) {
            for (const core::ColorValue back : colours)
                pairs << QStringLiteral("\n  ") + pairJson(pairOf(text, back));
        }
        out += pairs.join(QLatin1Char(',')) + QStringLiteral("\n]}\n");
        break;
    }
    }
    return out;
}

} // namespace app
