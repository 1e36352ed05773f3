#include "palette/paletteexchange.h"

#include "core/acofile.h"
#include "core/csspalette.h"
#include "core/designtokens.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace palette {

namespace {

QString shownPath(const QString &path) { return QDir::toNativeSeparators(path); }

Import refused(const QString &path, const QString &reason)
{
    return {{},
            QStringLiteral("パレットを読み込めませんでした。\n\n%1\n\n理由: %2")
                .arg(shownPath(path), reason),
            {}};
}

// The rows' extension that ends the file name, the longest when two do
// ("tokens.json" before "json"); empty when none does.
qsizetype matchedLength(const ExchangeFormatRow &row, const QString &fileName)
{
    qsizetype longest = 0;
    for (const QString &extension : row.extensions) {
        if (extension.size() > longest
            && fileName.endsWith(QLatin1Char('.') + extension, Qt::CaseInsensitive))
            longest = extension.size();
    }
    return longest;
}

// The row whose extension ends the file name, of the rows that pass; the
// longest extension wins.
template<typename Passes>
const ExchangeFormatRow *rowOfName(const QString &path, Passes passes)
{
    // The name as it ends, not as QFileInfo sees a name that is all
    // extension (".gpl") or ends in a dot.
    const QString name = QFileInfo(path).fileName();
    const ExchangeFormatRow *found = nullptr;
    qsizetype longest = 0;
    for (const ExchangeFormatRow &row : exchangeFormats()) {
        const qsizetype length = passes(row) ? matchedLength(row, name) : 0;
        if (length > longest) {
            longest = length;
            found = &row;
        }
    }
    return found;
}

// The rows that are read, in the import's order.
std::vector<const ExchangeFormatRow *> readRows()
{
    std::vector<const ExchangeFormatRow *> rows;
    for (const ExchangeFormatRow &row : exchangeFormats()) {
        if (row.read)
            rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto *a, const auto *b) {
        return a->importOrder < b->importOrder;
    });
    return rows;
}

} // namespace

std::span<const ExchangeFormatRow> exchangeFormats()
{
    static const std::array rows{
        ExchangeFormatRow{
            .format = ExchangeFormat::Gpl,
            .extensions = {QStringLiteral("gpl")},
            .exportName = QStringLiteral("GIMP パレット"),
            .importName = QStringLiteral("GIMP パレット（.gpl）"),
            .importOrder = 0,
            .marked = [](QByteArrayView bytes) {
                return core::SniffSwatchFormat(bytes) == core::SwatchFormat::Gpl;
            },
            .read = core::ReadGpl,
            .write = [](const ExportSlots &exported) {
                return core::WriteGpl(exported.colours, kExchangeName, exported.names);
            },
        },
        ExchangeFormatRow{
            .format = ExchangeFormat::Ase,
            .extensions = {QStringLiteral("ase")},
            .exportName = QStringLiteral("Adobe スウォッチ交換"),
            .importName = QStringLiteral("Adobe スウォッチ交換ファイル（.ase）"),
            .importOrder = 1,
            .marked = [](QByteArrayView bytes) {
                return core::SniffSwatchFormat(bytes) == core::SwatchFormat::Ase;
            },
            .read = core::ReadAse,
            .write = [](const ExportSlots &exported) {
                return core::WriteAse(exported.colours, kExchangeName, exported.names);
            },
        },
        ExchangeFormatRow{
            .format = ExchangeFormat::Css,
            .extensions = {QStringLiteral("css")},
            .exportName = QStringLiteral("CSS カスタムプロパティ"),
            .importName = QStringLiteral("CSS（.css）"),
            .importOrder = 3,
            .marked = nullptr,
            .read = core::ReadCssPalette,
            .write = [](const ExportSlots &exported) {
                return core::WriteCss(exported.colours, kExchangeName.toLower(), exported.names);
            },
        },
        ExchangeFormatRow{
            .format = ExchangeFormat::Aco,
            .extensions = {QStringLiteral("aco")},
            .exportName = QStringLiteral("Photoshop スウォッチ"),
            .importName = QStringLiteral("Photoshop スウォッチ（.aco）"),
            .importOrder = 2,
            .marked = nullptr,
            .read = core::ReadAco,
            .write = [](const ExportSlots &exported) { return core::WriteAco(exported.colours, exported.names); },
        },
        ExchangeFormatRow{
            .format = ExchangeFormat::Tokens,
            .extensions = {QStringLiteral("tokens.json"), QStringLiteral("tokens"), QStringLiteral("json")},
            .exportName = QStringLiteral("デザイントークン"),
            .importName = QStringLiteral("デザイントークン（.tokens.json）"),
            .importOrder = 4,
            .marked = nullptr,
            .read = core::ReadTokens,
            .write = [](const ExportSlots &exported) {
                return core::WriteTokens(exported.colours, exported.paletteName, exported.names,
                                         exported.originals);
            },
        },
        ExchangeFormatRow{
            .format = ExchangeFormat::Scss,
            .extensions = {QStringLiteral("scss")},
            .exportName = QStringLiteral("SCSS 変数"),
            .importName = {},
            .importOrder = 5,
            .marked = nullptr,
            .read = nullptr,
            .write = [](const ExportSlots &exported) {
                return core::WriteScss(exported.colours, kExchangeName.toLower(), exported.names);
            },
        },
        ExchangeFormatRow{
            .format = ExchangeFormat::Tailwind,
            .extensions = {QStringLiteral("css")},
            .exportName = QStringLiteral("Tailwind テーマ"),
            .importName = {},
            .importOrder = 6,
            .marked = nullptr,
            .read = nullptr,
            .write = [](const ExportSlots &exported) {
                return core::WriteTailwind(exported.colours, kExchangeName.toLower(), exported.names);
            },
        },
    };
    return rows;
}

const ExchangeFormatRow &exchangeFormat(ExchangeFormat format)
{
    const std::span<const ExchangeFormatRow> rows = exchangeFormats();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [format](const ExchangeFormatRow &r) { return r.format == format; });
    Q_ASSERT(row != rows.end());
    return *row;
}

QString exportFilter()
{
    QStringList entries;
    for (const ExchangeFormatRow &row : exchangeFormats()) {
        if (row.write) {
            const QString pattern = QStringLiteral("*.") + row.extensions.front();
            entries << QStringLiteral("%1 (%2)|%2").arg(row.exportName, pattern);
        }
    }
    return entries.join(QLatin1Char('|'));
}

std::optional<ExchangeFormat> exportFormatAt(int index)
{
    int entry = 0;
    for (const ExchangeFormatRow &row : exchangeFormats()) {
        if (row.write && entry++ == index)
            return row.format;
    }
    return std::nullopt;
}

int exportIndexOf(ExchangeFormat format)
{
    int entry = 0;
    for (const ExchangeFormatRow &row : exchangeFormats()) {
        if (!row.write)
            continue;
        if (row.format == format)
            return entry;
        ++entry;
    }
    return -1;
}

QString extensionOf(ExchangeFormat format) { return exchangeFormat(format).extensions.front(); }

ExportTarget exportTarget(const QString &typed, int filterIndex)
{
    // The dialog offers only the entries; anything else is the first.
    const ExchangeFormat chosen = exportFormatAt(filterIndex).value_or(*exportFormatAt(0));
    // Formats that share an extension (.css) are told apart by the entry.
    if (matchedLength(exchangeFormat(chosen), QFileInfo(typed).fileName()) > 0)
        return {typed, chosen};
    // Only a format that is written can be named by the typed extension.
    if (const ExchangeFormatRow *named =
            rowOfName(typed, [](const ExchangeFormatRow &row) { return row.write != nullptr; }))
        return {typed, named->format};
    QString path = typed;
    if (!path.endsWith(QLatin1Char('.')))
        path += QLatin1Char('.');
    return {path + extensionOf(chosen), chosen};
}

std::optional<ExchangeFormat> formatOfName(const QString &path)
{
    if (const ExchangeFormatRow *named = rowOfName(path, [](const ExchangeFormatRow &) { return true; }))
        return named->format;
    return std::nullopt;
}

QString importFilter()
{
    QStringList shown;
    QStringList lower;
    QStringList upper;
    for (const ExchangeFormatRow *row : readRows()) {
        for (const QString &extension : row->extensions) {
            shown << QStringLiteral("*.") + extension;
            lower << QStringLiteral("*.") + extension;
            upper << QStringLiteral("*.") + extension.toUpper();
        }
    }
    return QStringLiteral("パレット (%1)|%2|すべてのファイル (*)|*")
        .arg(shown.join(QStringLiteral(", ")), (lower + upper).join(QLatin1Char(';')));
}

QByteArray exportBytes(ExchangeFormat format, const Values &values, const QStringList &names,
                       const QString &paletteName, const ExportOriginals &originals)
{
    const ExchangeFormatRow &row = exchangeFormat(format);
    if (!row.write)
        return {};
    return row.write({std::span<const core::ColorValue>(values),
                      std::span<const QString>(names.constData(), size_t(std::min<qsizetype>(names.size(), kSlots))),
                      paletteName, std::span<const std::optional<core::WideColor>>(originals)});
}

bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   QString *message)
{
    return exportPalette(path, format, values, {}, kDefaultPaletteName, message);
}

bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   const QStringList &names, const QString &paletteName, QString *message)
{
    return exportPalette(path, format, values, names, paletteName, {}, message);
}

bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   const QStringList &names, const QString &paletteName,
                   const ExportOriginals &originals, QString *message)
{
    QString error;
    if (writeFileAtOnce(path, exportBytes(format, values, names, paletteName, originals), &error))
        return true;
    *message = QStringLiteral("パレットを書き出せませんでした。\n\n%1\n\n理由: %2")
                   .arg(shownPath(path), error);
    return false;
}

Import importPalette(const QString &path)
{
    const QFileInfo info(path);
    const QString tooLarge = QStringLiteral("ファイルが大きすぎます（パレットとして読むのは 1 MiB までです）。");
    // Non-blocking, so that a pipe put there cannot keep the read waiting;
    // the reasons are the system's own, in the user's words.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT)
            return refused(path, QStringLiteral("ファイルがありません。"));
        return refused(path, errorText(errno));
    }
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    if (fstat(fd, &st) != 0)
        return refused(path, errorText(errno));
    // A folder, a pipe or a device is no palette.
    if (!S_ISREG(st.st_mode))
        return refused(path, QStringLiteral("通常のファイルではありません。"));
    if (st.st_size > kMaxImportBytes)
        return refused(path, tooLarge);
    // One byte more than allowed tells a file that grew since it was looked at.
    QByteArray bytes(kMaxImportBytes + 1, Qt::Uninitialized);
    qsizetype got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n < 0)
            return refused(path, errorText(errno));
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    if (bytes.size() > kMaxImportBytes)
        return refused(path, tooLarge);

    // A mark in the bytes decides over the name; the extension tells the rest.
    const ExchangeFormatRow *reader = nullptr;
    for (const ExchangeFormatRow &row : exchangeFormats()) {
        if (row.read && row.marked && row.marked(bytes))
            reader = &row;
    }
    if (!reader)
        reader = rowOfName(path, [](const ExchangeFormatRow &row) { return row.read != nullptr; });
    if (!reader) {
        QStringList names;
        for (const ExchangeFormatRow *row : readRows())
            names << row->importName;
        return refused(path, QStringLiteral("%1のどれでもありません。").arg(names.join(QStringLiteral("、"))));
    }
    core::SwatchReading reading = reader->read(bytes);
    if (!reading.ok())
        return refused(path, reading.error);
    return {std::move(reading.swatches), {}, std::move(reading.note)};
}

namespace {

// Whether a name is only what an export calls slot `slot` (0-based) of that
// colour when it has no name of its own.
bool generatedName(const QString &name, qsizetype slot, core::Rgb colour)
{
    const QString code = core::HexCode(colour);
    const QString n = QString::number(slot + 1);
    return name.compare(code, Qt::CaseInsensitive) == 0
           || name.compare(QLatin1Char('#') + code, Qt::CaseInsensitive) == 0
           || name == kExchangeName.toLower() + QLatin1Char('-') + n || name == QStringLiteral("slot-") + n;
}

} // namespace

ImportedSlots importedSlots(const core::Swatches &swatches)
{
    ImportedSlots filled;
    filled.values.fill(kSlotGrey);
    for (int i = 0; i < kSlots; ++i)
        filled.names << QString();
    const qsizetype taken = std::min<qsizetype>(swatches.size(), kSlots);
    for (qsizetype i = 0; i < taken; ++i) {
        const core::Rgb c = swatches[i].colour;
        filled.values[size_t(i)] = core::MakeRgb(c.R, c.G, c.B);
        filled.originals[size_t(i)] = swatches[i].original;
        QString name = core::OneLineName(swatches[i].name);
        if (name.size() > kMaxImportedNameLength) {
            // Not half a pair of surrogates at the cut.
            name.truncate(name[kMaxImportedNameLength - 1].isHighSurrogate() ? kMaxImportedNameLength - 1
                                                                            : kMaxImportedNameLength);
        }
        if (!generatedName(name, i, c))
            filled.names[i] = name;
    }
    filled.leftOut = int(swatches.size() - taken);
    return filled;
}

QString leftOutMessage(const ImportedSlots &imported)
{
    if (imported.leftOut <= 0)
        return {};
    return QStringLiteral("ファイルには %1 色ありました。最初の %2 色を読み込み、残りの %3 色は読み込んでいません。")
        .arg(kSlots + imported.leftOut)
        .arg(kSlots)
        .arg(imported.leftOut);
}

} // namespace palette
