#include "core/acofile.h"

#include "core/component.h"
#include "core/hsl.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace core {

namespace {

void putWord(QByteArray &out, quint16 v)
{
    char b[2];
    qToBigEndian(v, b);
    out.append(b, 2);
}

// Big-endian words from the bytes; every read says whether it fitted.
class Words
{
public:
    explicit Words(QByteArrayView bytes) : m_bytes(bytes) {}
    qsizetype left() const { return m_bytes.size() - m_pos; }
    bool word(quint16 *v)
    {
        if (left() < 2)
            return false;
        *v = qFromBigEndian<quint16>(m_bytes.data() + m_pos);
        m_pos += 2;
        return true;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

struct Entry
{
    quint16 space = 0;
    std::array<quint16, 4> values{};
    QString name;
};

const QString kHeaderCut = QStringLiteral("ファイルが途中で切れています（ヘッダーの途中で終わっています）。");

QString which(int version, int index, const QString &name = {})
{
    QString s = QStringLiteral("バージョン %1 の一覧の %2 番目の色").arg(version).arg(index);
    if (!name.isEmpty()) {
        const qsizetype end = std::min<qsizetype>(name.size(), 24);
        s += QStringLiteral("（「%1%2」）").arg(name.left(end), end < name.size() ? QStringLiteral("…") : QString());
    }
    return s;
}

// One list of count colours after its two header words; nullopt with *error
// set when it does not fit.
std::optional<std::vector<Entry>> readList(Words &in, int version, quint16 count, QString *error)
{
    std::vector<Entry> entries;
    entries.reserve(std::min<qsizetype>(count, in.left() / 10));
    for (int i = 1; i <= count; ++i) {
        Entry e;
        const QString cut = which(version, i) + QStringLiteral("が途中で切れています。");
        if (!in.word(&e.space)) {
            *error = cut;
            return std::nullopt;
        }
        for (quint16 &v : e.values) {
            if (!in.word(&v)) {
                *error = cut;
                return std::nullopt;
            }
        }
        if (version == 2) {
            quint16 high = 0, low = 0;
            if (!in.word(&high) || !in.word(&low)) {
                *error = which(version, i) + QStringLiteral("の名前の長さの途中でファイルが終わっています。");
                return std::nullopt;
            }
            const quint32 units = quint32(high) << 16 | low;
            if (units > kMaxAcoNameUnits) {
                *error = which(version, i)
                         + QStringLiteral("の名前が長すぎます（%1 文字。%2 文字までです）。")
                               .arg(units)
                               .arg(kMaxAcoNameUnits);
                return std::nullopt;
            }
            if (in.left() < 2 * qsizetype(units)) {
                *error = which(version, i)
                         + QStringLiteral("の名前の長さ（%1 文字）がファイルの終わりを越えています。").arg(units);
                return std::nullopt;
            }
            e.name.reserve(units);
            for (quint32 u = 0; u < units; ++u) {
                quint16 c = 0;
                in.word(&c);
                e.name.append(QChar(c));
            }
            // The terminating NUL, and anything after one, is not part of the name.
            if (const qsizetype nul = e.name.indexOf(QChar(0)); nul >= 0)
                e.name.truncate(nul);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// The colour of an entry; nullopt with *error set for a space or value it
// cannot be.
std::optional<Rgb> colourOf(const Entry &e, int version, int index, QString *error)
{
    const auto &v = e.values;
    switch (AcoSpace(e.space)) {
    case AcoSpace::Rgb:
        return Rgb{RoundComponent(v[0] / 257.0), RoundComponent(v[1] / 257.0), RoundComponent(v[2] / 257.0)};
    case AcoSpace::Hsb:
        return HsbToRgb(v[0] / 65535.0, v[1] / 65535.0, v[2] / 65535.0);
    case AcoSpace::Cmyk:
        return CmykToRgb(1.0 - v[0] / 65535.0, 1.0 - v[1] / 65535.0, 1.0 - v[2] / 65535.0,
                         1.0 - v[3] / 65535.0);
    case AcoSpace::Lab: {
        const int a = qint16(v[1]);
        const int b = qint16(v[2]);
        if (v[0] > 10000 || a < -12800 || a > 12700 || b < -12800 || b > 12700)
            break;
        return LabToRgb(v[0] / 100.0, a / 100.0, b / 100.0);
    }
    case AcoSpace::Grayscale: {
        if (v[0] > 10000)
            break;
        const int grey = RoundComponent(255.0 * (1.0 - v[0] / 10000.0));
        return Rgb{grey, grey, grey};
    }
    default:
        *error = which(version, index, e.name)
                 + QStringLiteral("の色空間（%1）には対応していません（RGB、HSB、CMYK、Lab、グレースケールのみ）。")
                       .arg(e.space);
        return std::nullopt;
    }
    *error = which(version, index, e.name) + QStringLiteral("の値が範囲外です。");
    return std::nullopt;
}

SwatchReading refused(const QString &why) { return {{}, why, {}}; }

} // namespace

Rgb HsbToRgb(double hue, double saturation, double brightness)
{
    const double v = 255.0 * brightness;
    if (saturation <= 0.0)
        return {RoundComponent(v), RoundComponent(v), RoundComponent(v)};
    const std::array<double, 3> pure = PureHue(6.0 * (hue - std::floor(hue)));
    // Each component falls from the brightness towards v (1 - s) as it is
    // further from the pure hue's.
    auto component = [&](double p) { return RoundComponent(v * (1.0 - saturation * (1.0 - p))); };
    return {component(pure[0]), component(pure[1]), component(pure[2])};
}

QByteArray WriteAco(std::span<const ColorValue> colours, SwatchNames names)
{
    const auto count = quint16(std::min<size_t>(colours.size(), size_t(kMaxAcoColours)));
    const std::span<const ColorValue> written = colours.first(count);
    QByteArray out;
    out.reserve(8 + count * (10 + 10 + 4 + 14));
    for (quint16 version : {quint16(1), quint16(2)}) {
        putWord(out, version);
        putWord(out, count);
        for (std::size_t i = 0; i < written.size(); ++i) {
            const Rgb rgb = SplitRgb(written[i]);
            putWord(out, quint16(AcoSpace::Rgb));
            for (int v : {rgb.R, rgb.G, rgb.B})
                putWord(out, quint16(v * 257));
            putWord(out, 0);
            if (version == 2) {
                QString name = OneLineName(SwatchNameAt(names, i));
                if (name.isEmpty())
                    name = HexCode(rgb);
                name.truncate(qsizetype(kMaxAcoNameUnits) - 1);
                putWord(out, 0);
                putWord(out, quint16(name.size() + 1));
                for (QChar ch : name)
                    putWord(out, ch.unicode());
                putWord(out, 0);
            }
        }
    }
    return out;
}

SwatchReading ReadAco(QByteArrayView bytes)
{
    Words in(bytes);
    quint16 version = 0, count = 0;
    if (!in.word(&version)) {
        if (bytes.isEmpty())
            return refused(QStringLiteral("Photoshop スウォッチファイルではありません（ファイルが空です）。"));
        return refused(kHeaderCut);
    }
    if (version != 1 && version != 2) {
        return refused(QStringLiteral("Photoshop スウォッチファイルではありません（先頭のバージョンが 1 でも 2 でもなく %1 です）。")
                           .arg(version));
    }
    if (!in.word(&count))
        return refused(kHeaderCut);
    QString error;
    std::optional<std::vector<Entry>> entries = readList(in, version, count, &error);
    if (!entries)
        return refused(error);
    if (version == 1 && in.left() > 0) {
        quint16 second = 0, secondCount = 0;
        if (!in.word(&second) || (second == 2 && !in.word(&secondCount)))
            return refused(QStringLiteral("ファイルが途中で切れています（バージョン 2 の一覧の見出しの途中で終わっています）。"));
        if (second != 2) {
            return refused(QStringLiteral("バージョン 1 の一覧の後にバージョン 2 の一覧がありません（%1 があります）。")
                               .arg(second));
        }
        if (secondCount != count) {
            return refused(QStringLiteral("色の数が合いません（バージョン 1 の一覧には %1 色、バージョン 2 の一覧には %2 色とあります）。")
                               .arg(count)
                               .arg(secondCount));
        }
        version = 2;
        entries = readList(in, version, count, &error);
        if (!entries)
            return refused(error);
    }
    if (in.left() > 0)
        return refused(QStringLiteral("最後の一覧の後に余分なデータがあります（%1 バイト）。").arg(in.left()));
    if (entries->empty())
        return refused(QStringLiteral("色がひとつもありません。"));

    SwatchReading reading;
    reading.swatches.reserve(qsizetype(entries->size()));
    int index = 0;
    for (const Entry &e : *entries) {
        const std::optional<Rgb> rgb = colourOf(e, version, ++index, &error);
        if (!rgb)
            return refused(error);
        reading.swatches.append({*rgb, e.name});
    }
    return reading;
}

} // namespace core
