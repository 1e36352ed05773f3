#include "palette/paletteexchange.h"

#include "core/acofile.h"
#include "core/csspalette.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <span>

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
                .arg(shownPath(path), reason)};
}

} // namespace

QString exportFilter()
{
    return QStringLiteral("GIMP パレット (*.gpl)|*.gpl|"
                          "Adobe スウォッチ交換 (*.ase)|*.ase|"
                          "CSS カスタムプロパティ (*.css)|*.css|"
                          "Photoshop スウォッチ (*.aco)|*.aco");
}

std::optional<ExchangeFormat> exportFormatAt(int index)
{
    if (index < 0 || index >= int(kExchangeFormats.size()))
        return std::nullopt;
    return kExchangeFormats[size_t(index)];
}

QString extensionOf(ExchangeFormat format)
{
    switch (format) {
    case ExchangeFormat::Gpl: return QStringLiteral("gpl");
    case ExchangeFormat::Ase: return QStringLiteral("ase");
    case ExchangeFormat::Css: return QStringLiteral("css");
    case ExchangeFormat::Aco: return QStringLiteral("aco");
    }
    return {};
}

ExportTarget exportTarget(const QString &typed, int filterIndex)
{
    // The dialog offers only the entries; anything else is the first.
    const ExchangeFormat chosen = exportFormatAt(filterIndex).value_or(kExchangeFormats.front());
    // The extension as the name ends, not as QFileInfo sees a name that is
    // all extension (".gpl") or ends in a dot.
    const QString name = QFileInfo(typed).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot >= 0 ? name.mid(dot + 1).toLower() : QString();
    for (const ExchangeFormat format : kExchangeFormats) {
        if (extension == extensionOf(format))
            return {typed, format};
    }
    QString path = typed;
    if (!path.endsWith(QLatin1Char('.')))
        path += QLatin1Char('.');
    return {path + extensionOf(chosen), chosen};
}

std::optional<ExchangeFormat> formatOfName(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("gpl"))
        return ExchangeFormat::Gpl;
    if (suffix == QLatin1String("ase"))
        return ExchangeFormat::Ase;
    if (suffix == QLatin1String("css"))
        return ExchangeFormat::Css;
    if (suffix == QLatin1String("aco"))
        return ExchangeFormat::Aco;
    return std::nullopt;
}

QString importFilter()
{
    return QStringLiteral("パレット (*.gpl, *.ase, *.aco, *.css)|*.gpl;*.ase;*.aco;*.css;*.GPL;*.ASE;*.ACO;*.CSS|"
                          "すべてのファイル (*)|*");
}

QByteArray exportBytes(ExchangeFormat format, const Values &values)
{
    const std::span<const core::ColorValue> colours(values);
    switch (format) {
    case ExchangeFormat::Gpl:
        return core::WriteGpl(colours, kExchangeName);
    case ExchangeFormat::Ase:
        return core::WriteAse(colours, kExchangeName);
    case ExchangeFormat::Css:
        return core::WriteCss(colours, kExchangeName.toLower());
    case ExchangeFormat::Aco:
        return core::WriteAco(colours);
    }
    return {};
}

bool exportPalette(const QString &path, ExchangeFormat format, const Values &values,
                   QString *message)
{
    QString error;
    if (writeFileAtOnce(path, exportBytes(format, values), &error))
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

    core::SwatchReading reading;
    switch (core::SniffSwatchFormat(bytes)) {
    case core::SwatchFormat::Ase:
        reading = core::ReadAse(bytes);
        break;
    case core::SwatchFormat::Gpl:
        reading = core::ReadGpl(bytes);
        break;
    case core::SwatchFormat::Unknown: {
        const std::optional<ExchangeFormat> named = formatOfName(path);
        if (named == ExchangeFormat::Ase)
            reading = core::ReadAse(bytes);
        else if (named == ExchangeFormat::Gpl)
            reading = core::ReadGpl(bytes);
        else if (named == ExchangeFormat::Aco)
            reading = core::ReadAco(bytes);
        else if (named == ExchangeFormat::Css)
            reading = core::ReadCssPalette(bytes);
        else
            return refused(path, QStringLiteral("GIMP パレット（.gpl）、Adobe スウォッチ交換ファイル（.ase）、"
                                                "Photoshop スウォッチ（.aco）、CSS（.css）のどれでもありません。"));
        break;
    }
    }
    if (!reading.ok())
        return refused(path, reading.error);
    return {std::move(reading.swatches), {}};
}

ImportedSlots importedSlots(const core::Swatches &swatches)
{
    ImportedSlots filled;
    filled.values.fill(kSlotGrey);
    const qsizetype taken = std::min<qsizetype>(swatches.size(), kSlots);
    for (qsizetype i = 0; i < taken; ++i) {
        const core::Rgb c = swatches[i].colour;
        filled.values[size_t(i)] = core::MakeRgb(c.R, c.G, c.B);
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
