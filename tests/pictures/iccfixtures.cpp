#include "iccfixtures.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QtEndian>

#include <lcms2.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace iccfixtures {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;
using Vector = std::array<double, 3>;

Vector times(const Matrix &m, const Vector &v)
{
    Vector out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

Matrix times(const Matrix &a, const Matrix &b)
{
    Matrix out{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return out;
}

Matrix inverse(const Matrix &m)
{
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                       - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                       + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix out{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const int r0 = (j + 1) % 3, r1 = (j + 2) % 3, c0 = (i + 1) % 3, c1 = (i + 2) % 3;
            out[i][j] = (m[r0][c0] * m[r1][c1] - m[r0][c1] * m[r1][c0]) / det;
        }
    }
    return out;
}

struct Xy
{
    double x, y;
};

Vector xyz(Xy c) { return {c.x / c.y, 1.0, (1 - c.x - c.y) / c.y}; }

// RGB to XYZ from the primaries and the white: the primaries' XYZ, each
// scaled so that RGB 1, 1, 1 is the white.
Matrix rgbToXyz(Xy r, Xy g, Xy b, Xy white)
{
    const Vector pr = xyz(r), pg = xyz(g), pb = xyz(b);
    const Matrix primaries{{{pr[0], pg[0], pb[0]}, {pr[1], pg[1], pb[1]}, {pr[2], pg[2], pb[2]}}};
    const Vector scale = times(inverse(primaries), xyz(white));
    Matrix m = primaries;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[i][j] *= scale[j];
    return m;
}

constexpr Xy kD65{0.3127, 0.3290};
// The ICC profile connection space's white, X 0.9642, Y 1, Z 0.8249.
constexpr Xy kD50{0.9642 / 2.7891, 1 / 2.7891};

Matrix srgbMatrix() { return rgbToXyz({0.64, 0.33}, {0.30, 0.60}, {0.15, 0.06}, kD65); }
Matrix p3Matrix() { return rgbToXyz({0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, kD65); }
Matrix p3D50Matrix() { return rgbToXyz({0.680, 0.320}, {0.265, 0.690}, {0.150, 0.060}, kD50); }
Matrix adobeMatrix() { return rgbToXyz({0.64, 0.33}, {0.21, 0.71}, {0.15, 0.06}, kD65); }

// Bradford's adaptation from one white to another.
Matrix bradford(Xy from, Xy to)
{
    const Matrix b{{{0.8951, 0.2664, -0.1614}, {-0.7502, 1.7135, 0.0367}, {0.0389, -0.0685, 1.0296}}};
    const Vector s = times(b, xyz(from)), d = times(b, xyz(to));
    Matrix scale{};
    for (int i = 0; i < 3; ++i)
        scale[i][i] = d[i] / s[i];
    return times(inverse(b), times(scale, b));
}

double srgbDecode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }
double srgbEncode(double v)
{
    v = std::clamp(v, 0.0, 1.0);
    return v <= 0.0031308 ? v * 12.92 : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
}
int level(double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

struct ProfileCloser
{
    void operator()(void *p) const { cmsCloseProfile(p); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

cmsToneCurve *srgbCurve()
{
    const cmsFloat64Number params[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    return cmsBuildParametricToneCurve(nullptr, 4, params);
}

void describe(cmsHPROFILE profile, const QString &english, const QString &japanese = {})
{
    cmsMLU *mlu = cmsMLUalloc(nullptr, 2);
    const std::wstring en = english.toStdWString();
    cmsMLUsetWide(mlu, "en", "US", en.c_str());
    if (!japanese.isEmpty()) {
        const std::wstring ja = japanese.toStdWString();
        cmsMLUsetWide(mlu, "ja", "JP", ja.c_str());
    }
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, mlu);
    cmsMLUfree(mlu);
}

QByteArray saved(cmsHPROFILE profile)
{
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    return bytes;
}

Profile p3Profile()
{
    cmsCIExyY white{kD65.x, kD65.y, 1.0};
    cmsCIExyYTRIPLE primaries{{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    cmsToneCurve *curve = srgbCurve();
    cmsToneCurve *curves[3] = {curve, curve, curve};
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return profile;
}

// P3's linear RGB as XYZ, encoded as a 16-bit table's PCS XYZ
// (1.0 is 32768).
int sampleP3(const cmsUInt16Number in[], cmsUInt16Number out[], void *)
{
    static const Matrix toD50 = p3D50Matrix();
    const Vector linear{in[0] / 65535.0, in[1] / 65535.0, in[2] / 65535.0};
    const Vector pcs = times(toD50, linear);
    for (int i = 0; i < 3; ++i)
        out[i] = cmsUInt16Number(std::clamp(std::lround(pcs[i] * 32768.0), 0L, 65535L));
    return 1;
}

quint32 crc(const QByteArray &typeAndData)
{
    return quint32(::crc32(0, reinterpret_cast<const Bytef *>(typeAndData.constData()),
                           uInt(typeAndData.size())));
}

void putBe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    out.append(b, 4);
}
void putLe32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

} // namespace

QByteArray displayP3()
{
    const Profile profile = p3Profile();
    describe(profile.get(), QStringLiteral("Display P3"));
    return saved(profile.get());
}

QByteArray describedP3(const QString &english, const QString &japanese)
{
    const Profile profile = p3Profile();
    describe(profile.get(), english, japanese);
    return saved(profile.get());
}

QByteArray p3Table(int gridPoints)
{
    Profile profile(cmsCreateProfilePlaceholder(nullptr));
    cmsSetProfileVersion(profile.get(), 4.3);
    cmsSetDeviceClass(profile.get(), cmsSigDisplayClass);
    cmsSetColorSpace(profile.get(), cmsSigRgbData);
    cmsSetPCS(profile.get(), cmsSigXYZData);
    cmsSetHeaderRenderingIntent(profile.get(), INTENT_RELATIVE_COLORIMETRIC);
    cmsWriteTag(profile.get(), cmsSigMediaWhitePointTag, cmsD50_XYZ());
    describe(profile.get(), QStringLiteral("P3 table"));

    cmsPipeline *lut = cmsPipelineAlloc(nullptr, 3, 3);
    cmsToneCurve *decode = srgbCurve();
    cmsToneCurve *aCurves[3] = {decode, decode, decode};
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, aCurves));
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(gridPoints), 3, 3, nullptr);
    cmsStageSampleCLut16bit(table, sampleP3, nullptr, 0);
    cmsPipelineInsertStage(lut, cmsAT_END, table);
    cmsPipelineInsertStage(lut, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    cmsWriteTag(profile.get(), cmsSigAToB0Tag, lut);
    cmsPipelineFree(lut);
    cmsFreeToneCurve(decode);
    return saved(profile.get());
}

QByteArray greyGamma(double gamma)
{
    cmsToneCurve *curve = cmsBuildGamma(nullptr, gamma);
    Profile profile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    describe(profile.get(), QStringLiteral("Grey %1").arg(gamma));
    return saved(profile.get());
}

QByteArray otherSrgb(SrgbCurve kind, double whiteY)
{
    cmsCIExyY white{0.3127, whiteY, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve *curve = nullptr;
    if (kind == SrgbCurve::Parametric) {
        curve = srgbCurve();
    } else if (kind == SrgbCurve::Gamma22) {
        curve = cmsBuildGamma(nullptr, 2.2);
    } else {
        const int count = kind == SrgbCurve::Sampled ? 4096 : 64;
        std::vector<cmsUInt16Number> samples(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            samples[size_t(i)] =
                cmsUInt16Number(std::lround(srgbDecode(double(i) / (count - 1)) * 65535));
        curve = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(count), samples.data());
    }
    cmsToneCurve *curves[3] = {curve, curve, curve};
    Profile profile(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    describe(profile.get(), QStringLiteral("sRGB"));
    return saved(profile.get());
}

QByteArray greySrgb()
{
    cmsToneCurve *curve = srgbCurve();
    Profile profile(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    describe(profile.get(), QStringLiteral("Grey sRGB"));
    return saved(profile.get());
}

QRgb littleCmsToSrgb(const QByteArray &icc, QRgb colour)
{
    Profile from(cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size())));
    Profile srgb(cmsCreate_sRGBProfile());
    cmsHTRANSFORM transform = cmsCreateTransform(from.get(), TYPE_RGB_8, srgb.get(), TYPE_RGB_8,
                                                 INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE);
    const quint8 in[3] = {quint8(qRed(colour)), quint8(qGreen(colour)), quint8(qBlue(colour))};
    quint8 out[3] = {0, 0, 0};
    if (transform) {
        cmsDoTransform(transform, in, out, 1);
        cmsDeleteTransform(transform);
    }
    return qRgb(out[0], out[1], out[2]);
}

QByteArray colord(const QString &name)
{
    QFile file(QStringLiteral("/usr/share/color/icc/colord/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray encode(const QImage &image, const char *format, int quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QByteArray jpegIccSegment(const QByteArray &data, int sequence, int count)
{
    QByteArray segment("\xFF\xE2", 2);
    const int length = 2 + 14 + int(data.size());
    segment.append(char(length >> 8)).append(char(length & 0xFF));
    segment.append("ICC_PROFILE\0", 12).append(char(sequence)).append(char(count));
    return segment + data;
}

QByteArray insertAfterSoi(const QByteArray &jpeg, const QByteArray &segments)
{
    return jpeg.first(2) + segments + jpeg.sliced(2);
}

QByteArray tagJpeg(const QByteArray &jpeg, const QByteArray &icc, int part, bool reversed)
{
    const int count = int((icc.size() + part - 1) / part);
    QList<QByteArray> segments;
    for (int i = 0; i < count; ++i)
        segments.append(jpegIccSegment(icc.mid(qsizetype(i) * part, part), i + 1, count));
    if (reversed)
        std::reverse(segments.begin(), segments.end());
    return insertAfterSoi(jpeg, segments.join());
}

QByteArray addPngChunk(const QByteArray &png, const QByteArray &type, const QByteArray &data,
                       bool badCrc)
{
    // The signature (8) and IHDR (4 + 4 + 13 + 4) come first.
    constexpr qsizetype kAfterIhdr = 8 + 25;
    QByteArray chunk;
    putBe32(chunk, quint32(data.size()));
    chunk += type + data;
    putBe32(chunk, crc(type + data) ^ (badCrc ? 1u : 0u));
    return png.first(kAfterIhdr) + chunk + png.sliced(kAfterIhdr);
}

QByteArray greyAlphaPng(const QImage &image)
{
    auto chunk = [](const QByteArray &type, const QByteArray &data) {
        QByteArray out;
        putBe32(out, quint32(data.size()));
        out += type + data;
        putBe32(out, crc(type + data));
        return out;
    };
    QByteArray header;
    putBe32(header, quint32(image.width()));
    putBe32(header, quint32(image.height()));
    header.append(char(8)).append(char(4)).append(3, '\0'); // 8 bits, grey and alpha
    QByteArray rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append('\0'); // no filter
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            rows.append(char(qRed(c))).append(char(qAlpha(c)));
        }
    }
    uLongf size = compressBound(uLong(rows.size()));
    QByteArray z(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(z.data()), &size,
             reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()));
    z.truncate(qsizetype(size));
    return QByteArray("\x89PNG\r\n\x1A\n", 8) + chunk("IHDR", header) + chunk("IDAT", z)
           + chunk("IEND", {});
}

QByteArray iccpData(const QByteArray &icc)
{
    uLongf size = compressBound(uLong(icc.size()));
    QByteArray z(qsizetype(size), '\0');
    compress(reinterpret_cast<Bytef *>(z.data()), &size,
             reinterpret_cast<const Bytef *>(icc.constData()), uLong(icc.size()));
    z.truncate(qsizetype(size));
    return QByteArray("ICC profile\0\0", 13) + z;
}

QByteArray tagWebp(const QImage &image, const QByteArray &icc, qint64 iccSize)
{
    const QByteArray plain = encode(image, "webp", 100);
    // A simple file: RIFF, size, WEBP, then its one picture chunk.
    const QByteArray picture = plain.sliced(12);
    QByteArray body("WEBP");
    body += "VP8X";
    putLe32(body, 10);
    body.append(char(0x20 | (image.hasAlphaChannel() ? 0x10 : 0))).append(3, '\0');
    for (const int side : {image.width() - 1, image.height() - 1})
        body.append(char(side & 0xFF)).append(char((side >> 8) & 0xFF)).append(char(side >> 16));
    body += "ICCP";
    putLe32(body, quint32(iccSize >= 0 ? iccSize : icc.size()));
    body += icc;
    if (icc.size() & 1)
        body.append('\0');
    body += picture;
    QByteArray riff("RIFF");
    putLe32(riff, quint32(body.size()));
    return riff + body;
}

QByteArray tiff(const QImage &image, const QByteArray &icc, bool bigEndian, qint64 iccOffset)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    auto u16 = [bigEndian](QByteArray &out, quint16 v) {
        char b[2];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 2);
    };
    auto u32 = [bigEndian](QByteArray &out, quint32 v) {
        char b[4];
        bigEndian ? qToBigEndian(v, b) : qToLittleEndian(v, b);
        out.append(b, 4);
    };
    QByteArray pixels;
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
    const int entries = icc.isEmpty() ? 10 : 11;
    const quint32 ifd = 8;
    const quint32 afterIfd = ifd + 2 + entries * 12 + 4;
    const quint32 bitsAt = afterIfd;            // 3 × SHORT 8
    const quint32 pixelsAt = bitsAt + 6;
    const quint32 iccAt = pixelsAt + quint32(pixels.size());
    QByteArray out(bigEndian ? "MM" : "II");
    u16(out, 42);
    u32(out, ifd);
    u16(out, quint16(entries));
    auto entry = [&](quint16 tag, quint16 type, quint32 count, quint32 value) {
        u16(out, tag);
        u16(out, type);
        u32(out, count);
        if (type == 3 && count == 1) { // a SHORT sits in the field's first two bytes
            u16(out, quint16(value));
            u16(out, 0);
        } else {
            u32(out, value);
        }
    };
    entry(256, 4, 1, quint32(rgb.width()));
    entry(257, 4, 1, quint32(rgb.height()));
    entry(258, 3, 3, bitsAt);
    entry(259, 3, 1, 1); // no compression
    entry(262, 3, 1, 2); // RGB
    entry(273, 4, 1, pixelsAt);
    entry(277, 3, 1, 3);
    entry(278, 4, 1, quint32(rgb.height()));
    entry(279, 4, 1, quint32(pixels.size()));
    entry(284, 3, 1, 1); // chunky
    if (!icc.isEmpty())
        entry(34675, 7, quint32(icc.size()), quint32(iccOffset >= 0 ? iccOffset : iccAt));
    u32(out, 0); // no further directory
    for (int i = 0; i < 3; ++i)
        u16(out, 8);
    return out + pixels + icc;
}

QRgb expectedSrgb(Space space, QRgb stored)
{
    auto decode = [space](int v) {
        const double x = v / 255.0;
        return space == Space::AdobeRgb ? std::pow(x, 563.0 / 256.0) : srgbDecode(x);
    };
    const Vector linear{decode(qRed(stored)), decode(qGreen(stored)), decode(qBlue(stored))};
    Vector out{};
    if (space == Space::P3Table) {
        out = times(times(times(inverse(srgbMatrix()), bradford(kD50, kD65)), p3D50Matrix()),
                    linear);
    } else {
        const Matrix source = space == Space::DisplayP3 ? p3Matrix() : adobeMatrix();
        out = times(times(inverse(srgbMatrix()), source), linear);
    }
    return qRgba(level(srgbEncode(out[0])), level(srgbEncode(out[1])), level(srgbEncode(out[2])),
                 qAlpha(stored));
}

int expectedGrey(double gamma, int stored)
{
    return level(srgbEncode(std::pow(stored / 255.0, gamma)));
}

int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
}

} // namespace iccfixtures
