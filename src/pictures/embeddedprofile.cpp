#include "pictures/embeddedprofile.h"

#include "pictures/iccprofile.h"

#include <QIODevice>
#include <QMap>
#include <QtEndian>

#include <optional>

#include <zlib.h>

#include <algorithm>

namespace pictures {

namespace {

// The bytes of a picture file, read at places from its start: straight from
// memory, or from a device that is sought and read only where a length says.
class Source
{
public:
    explicit Source(QByteArrayView bytes)
        : m_bytes(bytes), m_size(bytes.size())
    {
    }
    Source(QIODevice *device, qint64 base)
        : m_device(device), m_base(base), m_size(std::max<qint64>(0, device->size() - base))
    {
    }

    qint64 size() const { return m_size; }

    // Exactly n bytes at `at`, or false when the file has not so many there.
    bool read(qint64 at, qint64 n, QByteArray *out) const
    {
        if (at < 0 || n < 0 || at > m_size || n > m_size - at)
            return false;
        if (!m_device) {
            *out = m_bytes.sliced(at, n).toByteArray();
            return true;
        }
        if (!m_device->seek(m_base + at))
            return false;
        *out = m_device->read(n);
        return out->size() == n;
    }

private:
    QByteArrayView m_bytes;
    QIODevice *m_device = nullptr;
    qint64 m_base = 0;
    qint64 m_size = 0;
};

EmbeddedProfile damaged(const QString &reason)
{
    EmbeddedProfile result;
    result.tag = EmbeddedProfile::Tag::Damaged;
    result.reason = reason;
    return result;
}

EmbeddedProfile found(QByteArray icc)
{
    EmbeddedProfile result;
    result.tag = EmbeddedProfile::Tag::Profile;
    result.icc = std::move(icc);
    return result;
}

QString pastTheEnd() { return QStringLiteral("ICC プロファイルがファイルの終わりを越えています。"); }

QString tooLarge()
{
    return QStringLiteral("ICC プロファイルが大きすぎます (%1 MB まで)。").arg(kMaxProfileBytes >> 20);
}

quint16 be16(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint16>(b.constData() + at); }
quint32 be32(const QByteArray &b, qsizetype at) { return qFromBigEndian<quint32>(b.constData() + at); }
quint32 le32(const QByteArray &b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

// APP2 segments "ICC_PROFILE\0", each with its sequence number (from 1) and
// the number of segments, up to the first scan, as the JPEG decoders save
// them. A profile with a segment missing, twice or out of range is not used.
EmbeddedProfile readJpeg(const Source &file, EmbeddedProfile::Pixels *pixels)
{
    static const QByteArray kIccName("ICC_PROFILE\0", 12);
    QMap<int, QByteArray> parts;
    int declaredCount = 0;
    bool inconsistent = false;
    qint64 pos = 2;
    QByteArray head;
    while (file.read(pos, 2, &head)) {
        if (quint8(head[0]) != 0xFF)
            break; // not a marker: the decoder will tell
        const quint8 marker = quint8(head[1]);
        if (marker == 0xFF) { // fill byte before a marker
            ++pos;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) // start of scan, end of image
            break;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            pos += 2;
            continue;
        }
        QByteArray lengthBytes;
        if (!file.read(pos + 2, 2, &lengthBytes))
            break;
        const quint16 length = be16(lengthBytes, 0);
        if (length < 2)
            break;
        // Start of frame (every coding but 0xC4, 0xC8, 0xCC, which are not
        // frames): its component count after precision, height and width.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC) {
            QByteArray components;
            if (length >= 8 && file.read(pos + 9, 1, &components))
                *pixels = quint8(components[0]) == 1 ? EmbeddedProfile::Pixels::Grey
                                                     : EmbeddedProfile::Pixels::Colour;
        }
        if (marker == 0xE2) {
            QByteArray segment;
            if (!file.read(pos + 4, length - 2, &segment)) {
                // Cut off by the end of the file.
                QByteArray name;
                if (file.read(pos + 4, kIccName.size(), &name) && name == kIccName)
                    return damaged(pastTheEnd());
                break;
            }
            if (segment.size() >= kIccName.size() + 2 && segment.startsWith(kIccName)) {
                const int sequence = quint8(segment[12]);
                const int count = quint8(segment[13]);
                if (declaredCount == 0)
                    declaredCount = count;
                if (count != declaredCount || sequence < 1 || sequence > count
                    || parts.contains(sequence))
                    inconsistent = true;
                else
                    parts.insert(sequence, segment.sliced(14));
            }
        }
        pos += 2 + length;
    }
    if (parts.isEmpty() && !inconsistent)
        return {};
    if (inconsistent || declaredCount == 0 || parts.size() != declaredCount)
        return damaged(QStringLiteral("分割された ICC プロファイルの一部が欠けています。"));
    QByteArray icc;
    for (const QByteArray &part : std::as_const(parts)) {
        if (icc.size() + part.size() > kMaxProfileBytes)
            return damaged(tooLarge());
        icc += part;
    }
    return found(std::move(icc));
}

// zlib's stream, inflated to at most kMaxProfileBytes.
EmbeddedProfile inflateProfile(QByteArrayView compressed)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return damaged(QStringLiteral("PNG の ICC プロファイルを展開できません。"));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(compressed.constData()));
    stream.avail_in = uInt(compressed.size());
    QByteArray out;
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype done = out.size();
        if (done >= kMaxProfileBytes) {
            inflateEnd(&stream);
            return damaged(tooLarge());
        }
        const qsizetype step = std::min<qsizetype>(std::max<qsizetype>(done, 64 * 1024),
                                                   kMaxProfileBytes - done);
        out.resize(done + step);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + done);
        stream.avail_out = uInt(step);
        status = inflate(&stream, Z_NO_FLUSH);
        out.resize(done + step - qsizetype(stream.avail_out));
        if (status == Z_BUF_ERROR && stream.avail_out != 0)
            break; // the input ended before the stream did
        if (status == Z_BUF_ERROR)
            status = Z_OK;
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END)
        return damaged(QStringLiteral("PNG の ICC プロファイルを展開できません。"));
    return found(std::move(out));
}

// Chunks up to the first IDAT: iCCP, or else sRGB. gAMA and cHRM alone tag
// nothing: many programs write them for plain sRGB pixels. PNG allows one
// iCCP; with two, which one the pixels mean cannot be told.
EmbeddedProfile readPng(const Source &file)
{
    qint64 pos = 8;
    bool srgb = false;
    std::optional<EmbeddedProfile> profile;
    QByteArray head;
    while (file.read(pos, 8, &head)) {
        const quint32 length = be32(head, 0);
        const QByteArray type = head.sliced(4, 4);
        if (length > 0x7FFFFFFFu || type == "IDAT" || type == "IEND")
            break;
        if (type == "iCCP") {
            if (profile)
                return damaged(QStringLiteral("PNG に ICC プロファイル（iCCP）が 2 つあります。1 つだけのはずです。"));
            QByteArray chunk;
            if (!file.read(pos + 4, 4 + qint64(length) + 4, &chunk))
                return damaged(pastTheEnd());
            const quint32 crc = be32(chunk, chunk.size() - 4);
            const uLong computed = crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()),
                                         uInt(chunk.size() - 4));
            if (crc != quint32(computed))
                return damaged(QStringLiteral("PNG の ICC プロファイルのチェックサムが合いません。"));
            const QByteArrayView data = QByteArrayView(chunk).sliced(4, length);
            const qsizetype nameEnd = data.indexOf('\0');
            // A name of 1 to 79 bytes, then compression method 0 (zlib).
            if (nameEnd < 1 || nameEnd > 79 || nameEnd + 1 >= data.size() || data[nameEnd + 1] != 0)
                return damaged(QStringLiteral("PNG の ICC プロファイルの見出しが壊れています。"));
            profile = inflateProfile(data.sliced(nameEnd + 2));
            if (profile->tag == EmbeddedProfile::Tag::Damaged)
                return *profile;
        }
        if (type == "sRGB")
            srgb = true;
        pos += 12 + qint64(length);
    }
    if (profile)
        return *profile;
    if (srgb) {
        EmbeddedProfile result;
        result.tag = EmbeddedProfile::Tag::Srgb;
        return result;
    }
    return {};
}

// The extended format's VP8X chunk says whether an ICCP chunk holds a profile.
EmbeddedProfile readWebp(const Source &file)
{
    QByteArray riff;
    if (!file.read(0, 12, &riff))
        return {};
    const qint64 end = std::min<qint64>(file.size(), 8 + qint64(le32(riff, 4)));
    QByteArray head;
    if (!file.read(12, 8, &head) || head.first(4) != "VP8X")
        return {};
    QByteArray flags;
    if (!file.read(20, 1, &flags) || !(quint8(flags[0]) & 0x20))
        return {};
    qint64 pos = 12;
    while (pos + 8 <= end && file.read(pos, 8, &head)) {
        const QByteArray type = head.first(4);
        const qint64 size = le32(head, 4);
        if (type == "ICCP") {
            if (size > kMaxProfileBytes)
                return damaged(tooLarge());
            QByteArray icc;
            if (pos + 8 + size > end || !file.read(pos + 8, size, &icc))
                return damaged(pastTheEnd());
            return found(std::move(icc));
        }
        if (type == "VP8 " || type == "VP8L" || type == "ANIM" || type == "ALPH")
            break; // the profile comes before the picture's data
        pos += 8 + size + (size & 1);
    }
    return {};
}

// Tag 34675 of the first directory, the picture that is shown.
EmbeddedProfile readTiff(const Source &file)
{
    QByteArray head;
    if (!file.read(0, 8, &head))
        return {};
    const bool little = head.startsWith("II");
    auto u16 = [little](const QByteArray &b, qsizetype at) {
        return little ? qFromLittleEndian<quint16>(b.constData() + at)
                      : qFromBigEndian<quint16>(b.constData() + at);
    };
    auto u32 = [little](const QByteArray &b, qsizetype at) {
        return little ? qFromLittleEndian<quint32>(b.constData() + at)
                      : qFromBigEndian<quint32>(b.constData() + at);
    };
    const qint64 directory = u32(head, 4);
    QByteArray countBytes;
    if (!file.read(directory, 2, &countBytes))
        return {};
    const int count = u16(countBytes, 0);
    QByteArray entries;
    if (!file.read(directory + 2, qint64(count) * 12, &entries))
        return {};
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = qsizetype(i) * 12;
        if (u16(entries, entry) != 34675)
            continue;
        const quint16 type = u16(entries, entry + 2);
        // BYTE, ASCII, SBYTE or UNDEFINED: one byte a value.
        if (type != 1 && type != 2 && type != 6 && type != 7)
            return damaged(QStringLiteral("TIFF の ICC プロファイルの型が正しくありません。"));
        const qint64 size = u32(entries, entry + 4);
        if (size > kMaxProfileBytes)
            return damaged(tooLarge());
        if (size <= 4)
            return found(entries.sliced(entry + 8, size));
        QByteArray icc;
        if (!file.read(u32(entries, entry + 8), size, &icc))
            return damaged(pastTheEnd());
        return found(std::move(icc));
    }
    return {};
}

// IHDR comes first, its colour type after width, height and bit depth.
EmbeddedProfile::Pixels pngPixels(const Source &file)
{
    QByteArray header;
    if (!file.read(8, 18, &header) || header.sliced(4, 4) != "IHDR")
        return EmbeddedProfile::Pixels::Unknown;
    const quint8 colourType = quint8(header[17]);
    return colourType == 0 || colourType == 4 ? EmbeddedProfile::Pixels::Grey
                                              : EmbeddedProfile::Pixels::Colour;
}

// The first directory's photometric interpretation (tag 262): 0 and 1 are
// grey, white or black as zero.
EmbeddedProfile::Pixels tiffPixels(const Source &file)
{
    QByteArray head;
    if (!file.read(0, 8, &head))
        return EmbeddedProfile::Pixels::Unknown;
    const bool little = head.startsWith("II");
    auto u16 = [little](const QByteArray &b, qsizetype at) {
        return little ? qFromLittleEndian<quint16>(b.constData() + at)
                      : qFromBigEndian<quint16>(b.constData() + at);
    };
    const qint64 directory = little ? qFromLittleEndian<quint32>(head.constData() + 4)
                                    : qFromBigEndian<quint32>(head.constData() + 4);
    QByteArray countBytes, entries;
    if (!file.read(directory, 2, &countBytes)
        || !file.read(directory + 2, qint64(u16(countBytes, 0)) * 12, &entries))
        return EmbeddedProfile::Pixels::Unknown;
    for (qsizetype entry = 0; entry + 12 <= entries.size(); entry += 12) {
        if (u16(entries, entry) == 262 && u16(entries, entry + 2) == 3)
            return u16(entries, entry + 8) <= 1 ? EmbeddedProfile::Pixels::Grey
                                                : EmbeddedProfile::Pixels::Colour;
    }
    return EmbeddedProfile::Pixels::Unknown;
}

EmbeddedProfile readFrom(const Source &file, QByteArrayView format)
{
    EmbeddedProfile result;
    EmbeddedProfile::Pixels pixels = EmbeddedProfile::Pixels::Unknown;
    if (format == "jpeg") {
        result = readJpeg(file, &pixels);
    } else if (format == "png") {
        result = readPng(file);
        pixels = pngPixels(file);
    } else if (format == "webp") {
        result = readWebp(file);
        pixels = EmbeddedProfile::Pixels::Colour; // WebP has no grey
    } else if (format == "tiff") {
        result = readTiff(file);
        pixels = tiffPixels(file);
    }
    result.pixels = pixels;
    return result;
}

} // namespace

EmbeddedProfile readEmbeddedProfile(QByteArrayView file, QByteArrayView format)
{
    return readFrom(Source(file), format);
}

EmbeddedProfile readEmbeddedProfile(QIODevice *device, QByteArrayView format)
{
    if (format != "jpeg" && format != "png" && format != "webp" && format != "tiff")
        return {};
    if (device->isSequential()) {
        // Only what can be looked at without taking it from the decoder.
        const QByteArray ahead = device->peek(kMaxProfileBytes + (1 << 20));
        return readFrom(Source(ahead), format);
    }
    const qint64 start = device->pos();
    EmbeddedProfile result = readFrom(Source(device, start), format);
    device->seek(start);
    return result;
}

} // namespace pictures
