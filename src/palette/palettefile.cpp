#include "palettefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <charconv>
#include <utility>

namespace palette {

namespace {

bool isPadding(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

QByteArrayView trimmed(QByteArrayView text)
{
    while (!text.isEmpty() && isPadding(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isPadding(text.back()))
        text.chop(1);
    return text;
}

// A decimal integer with an optional sign and nothing else.
Fault convert(QByteArrayView text, core::ColorValue *value)
{
    QByteArrayView digits = text;
    if (!digits.isEmpty() && (digits.front() == '+' || digits.front() == '-'))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return Fault::NotANumber;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return Fault::NotANumber;
    }
    // from_chars takes a '-' but not a '+'.
    const QByteArrayView number = text.front() == '+' ? digits : text;
    const char *end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, *value);
    if (ec == std::errc::result_out_of_range)
        return Fault::OutOfRange;
    return ec == std::errc() && ptr == end ? Fault::None : Fault::NotANumber;
}

struct Item
{
    QByteArrayView raw;   // as it stood, without the padding around it
    QByteArrayView text;  // what converts: the quotes taken off
    bool wellFormed = true;
};

// Reads one item from pos and moves pos past its delimiter.
Item nextItem(QByteArrayView bytes, qsizetype &pos, bool endIsEndOfFile)
{
    const qsizetype n = bytes.size();
    while (pos < n && isPadding(bytes[pos]))
        ++pos;
    const qsizetype start = pos;
    Item item;
    if (pos < n && bytes[pos] == '"') {
        const qsizetype close = bytes.indexOf('"', pos + 1);
        if (close < 0) {
            // No closing quote: the rest of the bytes is the item.
            pos = n;
            item.wellFormed = false;
        } else {
            item.text = trimmed(bytes.sliced(pos + 1, close - pos - 1));
            pos = close + 1;
        }
        // Nothing but padding may stand between the closing quote and the delimiter.
        while (pos < n && bytes[pos] != ',' && !isLineEnd(bytes[pos])) {
            if (!isPadding(bytes[pos]))
                item.wellFormed = false;
            ++pos;
        }
    } else {
        while (pos < n && bytes[pos] != ',' && !isLineEnd(bytes[pos]))
            ++pos;
        item.text = trimmed(bytes.sliced(start, pos - start));
    }
    item.raw = trimmed(bytes.sliced(start, pos - start));

    if (pos >= n) {
        if (!endIsEndOfFile)
            item.wellFormed = false; // cut off: the rest of it was not read
    } else if (bytes[pos] == ',') {
        ++pos;
    } else if (bytes[pos] == '\r') {
        ++pos;
        if (pos < n && bytes[pos] == '\n')
            ++pos;
    } else {
        ++pos; // LF
    }
    return item;
}

} // namespace

Reading parsePalette(QByteArrayView bytes, bool endIsEndOfFile)
{
    Reading reading;
    reading.values.fill(kSlotGrey);
    qsizetype pos = 0;
    for (int i = 0; i < kSlots; ++i) {
        Fault fault = Fault::Missing;
        Item item;
        if (pos < bytes.size()) {
            item = nextItem(bytes, pos, endIsEndOfFile);
            ++reading.items;
            core::ColorValue value = 0;
            fault = item.wellFormed ? convert(item.text, &value) : Fault::NotANumber;
            if (fault == Fault::None)
                reading.values[i] = value;
        }
        if (fault == Fault::None)
            continue;
        ++reading.faultyItems;
        if (reading.firstFault < 0) {
            reading.firstFault = i;
            reading.fault = fault;
            reading.faultText = item.raw.toByteArray();
        }
    }
    return reading;
}

QByteArray formatPalette(const Values &values)
{
    QByteArray bytes;
    bytes.reserve(kSlots * 13);
    for (core::ColorValue value : values) {
        bytes += QByteArray::number(value);
        bytes += "\r\n";
    }
    return bytes;
}

FileReading readPaletteFile(const QString &path)
{
    FileReading file;
    file.reading.values.fill(kSlotGrey);
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return file;
    QFile f(path);
    if (info.isDir()) {
        file.status = FileReading::Status::Unreadable;
        file.error = qt_error_string(EISDIR);
        return file;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        file.status = FileReading::Status::Unreadable;
        file.error = f.errorString();
        return file;
    }
    const QByteArray bytes = f.read(kMaxReadBytes + 1);
    if (f.error() != QFileDevice::NoError) {
        file.status = FileReading::Status::Unreadable;
        file.error = f.errorString();
        return file;
    }
    const bool whole = bytes.size() <= kMaxReadBytes;
    file.status = FileReading::Status::Read;
    file.reading = parsePalette(QByteArrayView(bytes).first(std::min<qsizetype>(bytes.size(),
                                                                                 kMaxReadBytes)),
                                whole);
    return file;
}

namespace {

bool ensureFolder(const QString &path, QString *error)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (QFileInfo(folder).isDir() || QDir().mkpath(folder))
        return true;
    *error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(folder));
    return false;
}

// Writes what next() gives into a temporary file beside path and renames it
// over path when all went well.
template<typename Next>
bool replaceFile(const QString &path, Next next, QString *error)
{
    if (!ensureFolder(path, error))
        return false;
    QSaveFile out(path);
    // Unbuffered, and every write checked: a write that stops part-way (a full
    // disk) is not an error to the buffered device, which would then commit
    // the file cut short.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = out.errorString();
        return false;
    }
    QString readError;
    for (QByteArray chunk = next(&readError); !chunk.isEmpty(); chunk = next(&readError)) {
        for (qint64 done = 0; done < chunk.size();) {
            // After a short write the next one fails and tells why.
            const qint64 n = out.write(chunk.constData() + done, chunk.size() - done);
            if (n <= 0) {
                *error = out.errorString();
                out.cancelWriting();
                return false;
            }
            done += n;
        }
    }
    if (!readError.isEmpty()) {
        *error = readError;
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        *error = out.errorString();
        return false;
    }
    return true;
}

} // namespace

bool writePaletteFile(const QString &path, const Values &values, QString *error)
{
    QByteArray bytes = formatPalette(values);
    return replaceFile(
        path, [&bytes](QString *) { return std::exchange(bytes, QByteArray()); }, error);
}

bool writeFileAtOnce(const QString &path, const QByteArray &bytes, QString *error)
{
    QByteArray left = bytes;
    return replaceFile(
        path, [&left](QString *) { return std::exchange(left, QByteArray()); }, error);
}

bool keepCopy(const QString &path, const QString &copyPath, QString *error)
{
    QFile in(path);
    if (!in.exists())
        return true;
    if (QFileInfo(path).isDir() || !in.open(QIODevice::ReadOnly)) {
        *error = QFileInfo(path).isDir() ? qt_error_string(EISDIR) : in.errorString();
        return false;
    }
    return replaceFile(
        copyPath,
        [&in](QString *readError) {
            QByteArray chunk = in.read(64 * 1024);
            if (in.error() != QFileDevice::NoError) {
                *readError = in.errorString();
                return QByteArray();
            }
            return chunk;
        },
        error);
}

} // namespace palette
