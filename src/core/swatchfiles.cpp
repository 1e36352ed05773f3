#include "core/swatchfiles.h"

#include "core/component.h"
#include "core/srgb.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

namespace core {

namespace {

// A piece of the file as the user would recognise it in a message: its first
// line, kept short.
QString shown(const QString &s)
{
    qsizetype end = 0;
    while (end < s.size() && end < 24 && s[end].category() != QChar::Other_Control)
        ++end;
    return end < s.size() ? s.left(end) + QStringLiteral("…") : s;
}

QString shown(QByteArrayView text) { return shown(QString::fromUtf8(text)); }

SwatchReading refused(const QString &why) { return {{}, why, {}}; }

const QString kNoColours = QStringLiteral("色がひとつもありません。");

constexpr QByteArrayView kGplMagic = "GIMP Palette";
constexpr QByteArrayView kUtf8Bom = "\xEF\xBB\xBF";

bool isBlank(char c) { return c == ' ' || c == '\t'; }

QByteArrayView trimmedLine(QByteArrayView s)
{
    while (!s.isEmpty() && (isBlank(s.front()) || s.front() == '\r'))
        s = s.sliced(1);
    while (!s.isEmpty() && (isBlank(s.back()) || s.back() == '\r'))
        s.chop(1);
    return s;
}

// The next run of non-blank bytes from pos; pos moves past it.
QByteArrayView nextToken(QByteArrayView line, qsizetype &pos)
{
    while (pos < line.size() && isBlank(line[pos]))
        ++pos;
    const qsizetype start = pos;
    while (pos < line.size() && !isBlank(line[pos]))
        ++pos;
    return line.sliced(start, pos - start);
}

enum class Number { Ok, NotANumber, OutOfRange };

// A decimal integer with an optional sign, within 0..255.
Number componentOf(QByteArrayView token, int *value)
{
    QByteArrayView digits = token;
    const bool negative = !digits.isEmpty() && digits.front() == '-';
    if (!digits.isEmpty() && (digits.front() == '-' || digits.front() == '+'))
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return Number::NotANumber;
    long long v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return Number::NotANumber;
        v = std::min(v * 10 + (c - '0'), 1000LL); // enough to tell out of range
    }
    if (negative && v != 0)
        return Number::OutOfRange;
    if (v > 255)
        return Number::OutOfRange;
    *value = int(v);
    return Number::Ok;
}

constexpr QByteArrayView kAseMagic = "ASEF";

} // namespace

SwatchFormat SniffSwatchFormat(QByteArrayView bytes)
{
    if (bytes.startsWith(kAseMagic))
        return SwatchFormat::Ase;
    if (bytes.startsWith(kUtf8Bom))
        bytes = bytes.sliced(kUtf8Bom.size());
    return bytes.startsWith(kGplMagic) ? SwatchFormat::Gpl : SwatchFormat::Unknown;
}

namespace {

// The name a colour carries in the formats that name every colour: its own,
// on one line, or else its code.
QString nameOrCode(SwatchNames names, std::size_t i, Rgb rgb)
{
    const QString name = OneLineName(SwatchNameAt(names, i));
    return name.isEmpty() ? HexCode(rgb) : name;
}

// A slug that stands for a variable: one starting with a digit is no name.
QString variableSlug(QStringView name)
{
    const QString slug = SlugName(name);
    return !slug.isEmpty() && slug.front().isDigit() ? QStringLiteral("color-") + slug : slug;
}

QByteArray variables(std::span<const ColorValue> colours, const QStringList &keys, QByteArrayView before,
                     QByteArrayView after)
{
    QByteArray out;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        out += before;
        out += keys[qsizetype(i)].toUtf8() + ": #" + HexCode(SplitRgb(colours[i])).toLatin1() + ";\n";
    }
    return out + after.toByteArray();
}

} // namespace

QByteArray WriteGpl(std::span<const ColorValue> colours, QStringView name, SwatchNames names)
{
    QByteArray out = "GIMP Palette\nName: " + name.toUtf8() + "\nColumns: 10\n#\n";
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb rgb = SplitRgb(colours[i]);
        for (int v : {rgb.R, rgb.G, rgb.B})
            out += QByteArray::number(v).rightJustified(3, ' ') + ' ';
        out.back() = '\t';
        out += nameOrCode(names, i, rgb).toUtf8();
        out += '\n';
    }
    return out;
}

namespace {

// Where the line from pos ends: at LF, CR LF or a CR alone (old Mac
// files), or at the end of the bytes; *next is where the next line starts.
qsizetype lineEnd(QByteArrayView bytes, qsizetype pos, qsizetype *next)
{
    qsizetype end = pos;
    while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
        ++end;
    *next = end;
    if (end < bytes.size())
        *next += bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n' ? 2 : 1;
    return end;
}

} // namespace

SwatchReading ReadGpl(QByteArrayView bytes)
{
    if (bytes.startsWith(kUtf8Bom))
        bytes = bytes.sliced(kUtf8Bom.size());
    qsizetype pos = 0;
    const QByteArrayView first = trimmedLine(bytes.first(lineEnd(bytes, 0, &pos)));
    if (!first.startsWith(kGplMagic))
        return refused(QStringLiteral("GIMP パレットではありません（1 行目が「GIMP Palette」で始まっていません）。"));
    if (first != kGplMagic)
        return refused(QStringLiteral("GIMP パレットではありません（1 行目「%1」は「GIMP Palette」だけの行ではありません）。")
                           .arg(shown(first)));
    SwatchReading reading;
    bool inHeader = true;
    int lineNumber = 1;
    while (pos < bytes.size()) {
        ++lineNumber;
        qsizetype next = 0;
        const QByteArrayView line = trimmedLine(bytes.sliced(pos, lineEnd(bytes, pos, &next) - pos));
        pos = next;
        if (line.isEmpty() || line.front() == '#')
            continue;
        if (inHeader && (line.startsWith("Name:") || line.startsWith("Columns:")))
            continue;
        inHeader = false;

        qsizetype at = 0;
        int values[3] = {};
        for (int i = 0; i < 3; ++i) {
            const QByteArrayView token = nextToken(line, at);
            if (token.isEmpty()) {
                return refused(QStringLiteral("%1 行目「%2」: 赤・緑・青の 3 つの値がそろっていません。")
                                   .arg(lineNumber)
                                   .arg(shown(line)));
            }
            switch (componentOf(token, &values[i])) {
            case Number::Ok:
                break;
            case Number::OutOfRange:
                return refused(QStringLiteral("%1 行目: 値「%2」が 0～255 の範囲外です。")
                                   .arg(lineNumber)
                                   .arg(shown(token)));
            case Number::NotANumber:
                return refused(i == 0 ? QStringLiteral("%1 行目「%2」は色の行ではありません。")
                                            .arg(lineNumber)
                                            .arg(shown(line))
                                      : QStringLiteral("%1 行目: 「%2」は 0～255 の整数ではありません。")
                                            .arg(lineNumber)
                                            .arg(shown(token)));
            }
        }
        while (at < line.size() && isBlank(line[at]))
            ++at;
        reading.swatches.append({{values[0], values[1], values[2]},
                                 QString::fromUtf8(line.sliced(at))});
    }
    if (reading.swatches.isEmpty())
        return refused(kNoColours);
    return reading;
}

QByteArray WriteCss(std::span<const ColorValue> colours, QStringView prefix, SwatchNames names)
{
    return ":root {\n"
           + variables(colours, SwatchKeys(names, colours.size(), CssEscapedName, prefix), "  --", "}\n");
}

QByteArray WriteScss(std::span<const ColorValue> colours, QStringView prefix, SwatchNames names)
{
    return variables(colours, SwatchKeys(names, colours.size(), variableSlug, prefix, true), "$", {});
}

QByteArray WriteTailwind(std::span<const ColorValue> colours, QStringView prefix, SwatchNames names)
{
    return "@theme {\n"
           + variables(colours, SwatchKeys(names, colours.size(), SlugName, prefix), "  --color-", "}\n");
}

namespace {

constexpr quint16 kColourEntry = 0x0001;
constexpr quint16 kGroupStart = 0xC001;
constexpr quint16 kGroupEnd = 0xC002;
constexpr quint16 kNormalColour = 2;

void putU16(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

void putU32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}

// Name length in units with the NUL, then the name in UTF-16BE and the NUL.
QByteArray aseName(QStringView name)
{
    QByteArray out;
    const qsizetype units = std::min<qsizetype>(name.size(), kMaxAseNameUnits - 1);
    putU16(out, quint16(units + 1));
    for (qsizetype i = 0; i < units; ++i)
        putU16(out, name[i].unicode());
    putU16(out, 0);
    return out;
}

void putBlock(QByteArray &out, quint16 type, const QByteArray &body)
{
    putU16(out, type);
    putU32(out, quint32(body.size()));
    out += body;
}

// Reads big-endian fields from a slice; every read says whether it fitted.
class Reader
{
public:
    explicit Reader(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype left() const { return m_bytes.size() - m_pos; }
    bool u16(quint16 *v) { return get(v); }
    bool u32(quint32 *v) { return get(v); }
    bool f32(float *v)
    {
        quint32 u = 0;
        if (!get(&u))
            return false;
        *v = std::bit_cast<float>(u);
        return true;
    }
    QByteArrayView take(qsizetype n)
    {
        const QByteArrayView s = m_bytes.sliced(m_pos, n);
        m_pos += n;
        return s;
    }

private:
    template<typename T>
    bool get(T *v)
    {
        if (left() < qsizetype(sizeof(T)))
            return false;
        *v = qFromBigEndian<T>(m_bytes.data() + m_pos);
        m_pos += sizeof(T);
        return true;
    }

    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// A block's name; nullopt with *error set when it does not fit or is too long.
std::optional<QString> readName(Reader &body, qint64 block, QString *error)
{
    quint16 units = 0;
    if (!body.u16(&units)) {
        *error = QStringLiteral("%1 番目のブロックが短すぎて、名前の長さがありません。").arg(block);
        return std::nullopt;
    }
    if (units > kMaxAseNameUnits) {
        *error = QStringLiteral("%1 番目のブロックの名前が長すぎます（%2 文字。%3 文字までです）。")
                     .arg(block)
                     .arg(units)
                     .arg(kMaxAseNameUnits);
        return std::nullopt;
    }
    if (body.left() < 2 * qsizetype(units)) {
        *error = QStringLiteral("%1 番目のブロックの名前の長さ（%2 文字）がブロックの終わりを越えています。")
                     .arg(block)
                     .arg(units);
        return std::nullopt;
    }
    QString name;
    name.reserve(units);
    for (int i = 0; i < units; ++i) {
        quint16 u = 0;
        body.u16(&u);
        name.append(QChar(u));
    }
    // The terminating NUL, and anything after one, is not part of the name.
    if (const qsizetype nul = name.indexOf(QChar(0)); nul >= 0)
        name.truncate(nul);
    return name;
}

bool inUnit(float v) { return v >= 0.0f && v <= 1.0f; } // false for NaN

} // namespace

Rgb CmykToRgb(double c, double m, double y, double k)
{
    return {RoundComponent(255.0 * (1.0 - c) * (1.0 - k)), RoundComponent(255.0 * (1.0 - m) * (1.0 - k)),
            RoundComponent(255.0 * (1.0 - y) * (1.0 - k))};
}

Rgb LabToRgb(double L, double a, double b)
{
    constexpr double eps = 216.0 / 24389.0;
    constexpr double kappa = 24389.0 / 27.0;
    const double fy = (L + 16.0) / 116.0;
    const double fx = fy + a / 500.0;
    const double fz = fy - b / 200.0;
    auto inverse = [&](double f) { return f * f * f > eps ? f * f * f : (116.0 * f - 16.0) / kappa; };
    // D50 reference white.
    const double X = inverse(fx) * 0.96422;
    const double Y = (L > kappa * eps ? fy * fy * fy : L / kappa);
    const double Z = inverse(fz) * 0.82521;
    // XYZ (D50) to linear sRGB, Bradford-adapted to D65.
    const double lin[3] = {
        3.1338561 * X - 1.6168667 * Y - 0.4906146 * Z,
        -0.9787684 * X + 1.9161415 * Y + 0.0334540 * Z,
        0.0719453 * X - 0.2289914 * Y + 1.4052427 * Z,
    };
    int out[3];
    for (int i = 0; i < 3; ++i) {
        out[i] = UnitComponent(EncodeUnit(lin[i]));
    }
    return {out[0], out[1], out[2]};
}

QByteArray WriteAse(std::span<const ColorValue> colours, QStringView name, SwatchNames names)
{
    QByteArray out(kAseMagic.data(), kAseMagic.size());
    putU16(out, 1);
    putU16(out, 0);
    putU32(out, quint32(colours.size() + 2));
    putBlock(out, kGroupStart, aseName(name));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb rgb = SplitRgb(colours[i]);
        QByteArray body = aseName(nameOrCode(names, i, rgb));
        body += "RGB ";
        for (int v : {rgb.R, rgb.G, rgb.B})
            putU32(body, std::bit_cast<quint32>(float(v) / 255.0f));
        putU16(body, kNormalColour);
        putBlock(out, kColourEntry, body);
    }
    putBlock(out, kGroupEnd, {});
    return out;
}

SwatchReading ReadAse(QByteArrayView bytes)
{
    if (bytes.size() < 4 || !bytes.startsWith(kAseMagic)) {
        if (bytes.size() < 4 && kAseMagic.startsWith(bytes) && !bytes.isEmpty())
            return refused(QStringLiteral("ファイルが途中で切れています（ヘッダーの途中で終わっています）。"));
        return refused(QStringLiteral("Adobe スウォッチ交換ファイルではありません（先頭が「ASEF」ではありません）。"));
    }
    Reader file(bytes.sliced(4));
    quint16 major = 0, minor = 0;
    quint32 count = 0;
    if (!file.u16(&major) || !file.u16(&minor) || !file.u32(&count))
        return refused(QStringLiteral("ファイルが途中で切れています（ヘッダーの途中で終わっています）。"));
    if (major != 1)
        return refused(QStringLiteral("対応していないバージョンです（%1.%2。1.x のみ読めます）。").arg(major).arg(minor));

    SwatchReading reading;
    qint64 blocks = 0;
    while (file.left() > 0) {
        const qint64 block = ++blocks;
        quint16 type = 0;
        quint32 length = 0;
        if (!file.u16(&type) || !file.u32(&length)) {
            return refused(QStringLiteral("ファイルが途中で切れています（%1 番目のブロックの見出しの途中で終わっています）。")
                               .arg(block));
        }
        if (length > quint64(file.left())) {
            return refused(QStringLiteral("%1 番目のブロックの長さ（%2 バイト）がファイルの終わりを越えています。")
                               .arg(block)
                               .arg(length));
        }
        Reader body(file.take(qsizetype(length)));
        QString error;
        if (type == kGroupStart) {
            if (!readName(body, block, &error))
                return refused(error);
            continue;
        }
        if (type != kColourEntry)
            continue; // group ends and blocks of types we do not know
        const std::optional<QString> name = readName(body, block, &error);
        if (!name)
            return refused(error);
        const QString which = name->isEmpty() ? QString() : QStringLiteral("（色「%1」）").arg(shown(*name));
        const QString cut = QStringLiteral("%1 番目のブロック%2が途中で切れています。").arg(block).arg(which);
        if (body.left() < 4)
            return refused(cut);
        const QByteArrayView model = body.take(4);
        int n = 0;
        if (model == "RGB " || model == "LAB ")
            n = 3;
        else if (model == "CMYK")
            n = 4;
        else if (model == "Gray")
            n = 1;
        else {
            return refused(QStringLiteral("%1 番目のブロック%2の色モデル「%3」には対応していません（RGB、CMYK、LAB、Gray のみ）。")
                               .arg(block)
                               .arg(which, shown(model)));
        }
        float v[4] = {};
        quint16 colourType = 0;
        for (int i = 0; i < n; ++i) {
            if (!body.f32(&v[i]))
                return refused(cut);
        }
        if (!body.u16(&colourType))
            return refused(cut);
        if (colourType > kNormalColour)
            return refused(QStringLiteral("%1 番目のブロック%2の色の種類（%3）が不明です（0 グローバル、1 スポット、2 通常のみ）。")
                               .arg(block)
                               .arg(which)
                               .arg(colourType));
        if (body.left() > 0)
            return refused(QStringLiteral("%1 番目のブロック%2の色の後に、余分なデータが %3 バイトあります。")
                               .arg(block)
                               .arg(which)
                               .arg(body.left()));
        const QString outOfRange = QStringLiteral("%1 番目のブロック%2の値が範囲外です。").arg(block).arg(which);
        Rgb rgb;
        if (model == "LAB ") {
            if (!inUnit(v[0]) || !(std::abs(v[1]) <= 128.0f) || !(std::abs(v[2]) <= 128.0f))
                return refused(outOfRange);
            rgb = LabToRgb(100.0 * v[0], v[1], v[2]);
        } else {
            for (int i = 0; i < n; ++i) {
                if (!inUnit(v[i]))
                    return refused(outOfRange);
            }
            if (model == "CMYK")
                rgb = CmykToRgb(v[0], v[1], v[2], v[3]);
            else if (model == "Gray")
                rgb.R = rgb.G = rgb.B = UnitComponent(v[0]);
            else
                rgb = {UnitComponent(v[0]), UnitComponent(v[1]), UnitComponent(v[2])};
        }
        reading.swatches.append({rgb, *name});
    }
    if (blocks != qint64(count)) {
        return refused(QStringLiteral("ブロックの数が合いません（ヘッダーには %1 個とありますが、ファイルには %2 個あります）。")
                           .arg(count)
                           .arg(blocks));
    }
    if (reading.swatches.isEmpty())
        return refused(kNoColours);
    return reading;
}

} // namespace core
