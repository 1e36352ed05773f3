// Converting pictures from their profiles to sRGB: the codes a browser shows,
// worked out from the primaries, in every format that carries a profile and
// every pixel format the decoders give; untagged pictures untouched; damaged
// profiles ignored with their reason and the picture kept as stored.
#include "iccfixtures.h"
#include "pictures/embeddedprofile.h"
#include "pictures/iccprofile.h"
#include "pictures/pictureconversion.h"

#include <QBuffer>
#include <QImageReader>
#include <QTest>
#include <QtEndian>

using iccfixtures::Space;
using pictures::EmbeddedProfile;
using pictures::IccProfile;
using pictures::PictureColours;

namespace {

// Every 17th level of each channel, and the greys between.
QImage grid()
{
    QList<QRgb> colours;
    for (int r = 0; r <= 255; r += 17)
        for (int g = 0; g <= 255; g += 17)
            for (int b = 0; b <= 255; b += 17)
                colours.append(qRgb(r, g, b));
    for (int v = 0; v <= 255; v += 5)
        colours.append(qRgb(v, v, v));
    QImage image(64, int((colours.size() + 63) / 64), QImage::Format_RGB32);
    image.fill(Qt::black);
    for (qsizetype i = 0; i < colours.size(); ++i)
        image.setPixel(int(i % 64), int(i / 64), colours[i]);
    return image;
}

IccProfile profileOf(const QByteArray &icc)
{
    QString reason;
    IccProfile profile = IccProfile::fromBytes(icc, &reason);
    if (profile.isNull())
        qWarning() << reason;
    return profile;
}

// The worst channel difference from the expected colours, and where.
struct Worst
{
    int distance = 0;
    QRgb stored = 0, got = 0, expected = 0;
};

Worst compare(const QImage &stored, const QImage &converted, const auto &expect)
{
    Worst worst;
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            const QRgb in = stored.pixel(x, y), out = converted.pixel(x, y);
            const QRgb expected = expect(in);
            const int d = iccfixtures::channelDistance(out, expected);
            if (d > worst.distance)
                worst = {d, in, out, expected};
        }
    }
    return worst;
}

QByteArray describeWorst(const Worst &w)
{
    return QStringLiteral("%1 gave %2, expected %3")
        .arg(w.stored & 0xFFFFFF, 6, 16, QChar(u'0'))
        .arg(w.got & 0xFFFFFF, 6, 16, QChar(u'0'))
        .arg(w.expected & 0xFFFFFF, 6, 16, QChar(u'0'))
        .toUpper()
        .toUtf8();
}

QImage decode(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.read();
}

} // namespace

class TestPictureConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void matchesThePrimaries_data();
    void matchesThePrimaries();
    void displayP3Example();
    void swappedRedAndGreen();
    void everyFileFormat_data();
    void everyFileFormat();
    void pixelFormats_data();
    void pixelFormats();
    void grey_data();
    void grey();
    void untaggedIsNotTouched_data();
    void untaggedIsNotTouched();
    void srgbProfileChangesNothing();
    void otherSrgbProfiles_data();
    void otherSrgbProfiles();
    void greySrgbCurveKeepsEveryLevel_data();
    void greySrgbCurveKeepsEveryLevel();
    void ignoredWithTheReason_data();
    void ignoredWithTheReason();
    void largePictureAllRows();
};

void TestPictureConversion::matchesThePrimaries_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<Space>("space");
    QTest::newRow("Display P3 made with Little CMS") << iccfixtures::displayP3() << Space::DisplayP3;
    QTest::newRow("P3 in a 17-point table") << iccfixtures::p3Table(17) << Space::P3Table;
    QTest::newRow("P3 in a 9-point table") << iccfixtures::p3Table(9) << Space::P3Table;
    QTest::newRow("colord's AdobeRGB1998.icc")
        << iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc")) << Space::AdobeRgb;
}

void TestPictureConversion::matchesThePrimaries()
{
    QFETCH(QByteArray, icc);
    QFETCH(Space, space);
    const IccProfile profile = profileOf(icc);
    QVERIFY(!profile.isNull());
    const QImage stored = grid();
    QImage converted = stored;
    bool changed = false;
    QString reason;
    QVERIFY2(pictures::convertToSrgb(converted, profile, &changed, &reason), qPrintable(reason));
    QVERIFY(changed);
    const Worst worst = compare(stored, converted,
                                [space](QRgb c) { return iccfixtures::expectedSrgb(space, c); });
    QVERIFY2(worst.distance <= 1, describeWorst(worst));
}

void TestPictureConversion::displayP3Example()
{
    QCOMPARE(iccfixtures::expectedSrgb(Space::DisplayP3, qRgb(0xC8, 0x64, 0x32)),
             qRgb(0xD7, 0x5D, 0x1F));
    QImage image(1, 1, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0xC8, 0x64, 0x32));
    QByteArray png = iccfixtures::encode(image, "png");
    png = iccfixtures::addPngChunk(png, "iCCP", iccfixtures::iccpData(iccfixtures::displayP3()));
    QImage decoded = decode(png);
    const PictureColours colours =
        pictures::convertToSrgb(decoded, pictures::readEmbeddedProfile(png, "png"));
    QCOMPARE(colours.source, PictureColours::Source::Converted);
    QCOMPARE(colours.description, QStringLiteral("Display P3"));
    QVERIFY(colours.problem.isEmpty());
    QVERIFY(iccfixtures::channelDistance(decoded.pixel(0, 0), qRgb(0xD7, 0x5D, 0x1F)) <= 1);
}

void TestPictureConversion::swappedRedAndGreen()
{
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(qRgb(255, 0, 0));
    const IccProfile profile = profileOf(iccfixtures::colord(QStringLiteral("SwappedRedAndGreen.icc")));
    QVERIFY(!profile.isNull());
    QVERIFY(pictures::convertToSrgb(red, profile, nullptr, nullptr));
    const QRgb c = red.pixel(2, 2);
    QVERIFY2(qGreen(c) >= 250 && qRed(c) <= 5 && qBlue(c) <= 5,
             qPrintable(QString::number(c & 0xFFFFFF, 16)));
}

void TestPictureConversion::everyFileFormat_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    const QByteArray p3 = iccfixtures::displayP3();
    const QImage picture = grid();
    QTest::newRow("PNG") << iccfixtures::addPngChunk(iccfixtures::encode(picture, "png"), "iCCP",
                                                     iccfixtures::iccpData(p3))
                         << QByteArray("png");
    QTest::newRow("JPEG") << iccfixtures::tagJpeg(iccfixtures::encode(picture, "jpeg", 90), p3)
                          << QByteArray("jpeg");
    QTest::newRow("JPEG, the profile in 40 segments")
        << iccfixtures::tagJpeg(iccfixtures::encode(picture, "jpeg", 90), p3,
                                int(p3.size() / 40 + 1), true)
        << QByteArray("jpeg");
    QTest::newRow("WebP") << iccfixtures::tagWebp(picture, p3) << QByteArray("webp");
    QTest::newRow("TIFF, II") << iccfixtures::tiff(picture, p3, false) << QByteArray("tiff");
    QTest::newRow("TIFF, MM") << iccfixtures::tiff(picture, p3, true) << QByteArray("tiff");
}

// The decoded pixels (whatever a lossy format made of them) converted as the
// primaries say.
void TestPictureConversion::everyFileFormat()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    const QImage stored = decode(file);
    QVERIFY(!stored.isNull());
    QImage converted = stored;
    const PictureColours colours =
        pictures::convertToSrgb(converted, pictures::readEmbeddedProfile(file, format));
    QVERIFY2(colours.problem.isEmpty(), qPrintable(colours.problem));
    QCOMPARE(colours.source, PictureColours::Source::Converted);
    QCOMPARE(colours.description, QStringLiteral("Display P3"));
    const Worst worst = compare(stored, converted, [](QRgb c) {
        return iccfixtures::expectedSrgb(Space::DisplayP3, c);
    });
    QVERIFY2(worst.distance <= 1, describeWorst(worst));
}

void TestPictureConversion::pixelFormats_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("RGB32") << QImage::Format_RGB32;
    QTest::newRow("ARGB32") << QImage::Format_ARGB32;
    QTest::newRow("ARGB32 premultiplied") << QImage::Format_ARGB32_Premultiplied;
    QTest::newRow("RGBA8888") << QImage::Format_RGBA8888;
    QTest::newRow("RGBA8888 premultiplied") << QImage::Format_RGBA8888_Premultiplied;
    QTest::newRow("RGB888") << QImage::Format_RGB888;
    QTest::newRow("BGR888") << QImage::Format_BGR888;
    QTest::newRow("RGBX64") << QImage::Format_RGBX64;
    QTest::newRow("RGBA64") << QImage::Format_RGBA64;
    QTest::newRow("RGBA64 premultiplied") << QImage::Format_RGBA64_Premultiplied;
    QTest::newRow("RGBA16FPx4") << QImage::Format_RGBA16FPx4;
    QTest::newRow("RGBA32FPx4") << QImage::Format_RGBA32FPx4;
    QTest::newRow("Indexed8") << QImage::Format_Indexed8;
    QTest::newRow("RGB16 (no profile layout of its own)") << QImage::Format_RGB16;
}

// The same colours in each pixel format: each converts as RGB32 does, alpha
// kept. Colours are opaque but for one column, so that premultiplied formats
// show they keep what they can.
void TestPictureConversion::pixelFormats()
{
    QFETCH(QImage::Format, format);
    QImage colours(6, 4, QImage::Format_ARGB32);
    const QRgb samples[] = {qRgb(0xC8, 0x64, 0x32), qRgb(255, 0, 0),    qRgb(0, 255, 0),
                            qRgb(0, 0, 255),        qRgb(30, 60, 90),   qRgb(255, 255, 255),
                            qRgb(0, 0, 0),          qRgb(128, 128, 128), qRgb(12, 200, 240),
                            qRgb(250, 250, 10),     qRgb(90, 10, 160),  qRgb(1, 2, 3)};
    for (int i = 0; i < colours.width() * colours.height(); ++i)
        colours.setPixel(i % 6, i / 6, samples[i % 12]);
    const bool alpha = QImage::toPixelFormat(format).alphaUsage() == QPixelFormat::UsesAlpha;
    if (alpha)
        colours.setPixel(5, 0, qRgba(0xC8, 0x64, 0x32, 0x80) /* non-premultiplied */);
    QImage image = format == QImage::Format_Indexed8
                       ? colours.convertToFormat(format, Qt::ThresholdDither)
                       : colours.convertToFormat(format);
    const QImage stored = image.convertToFormat(QImage::Format_ARGB32);
    const IccProfile profile = profileOf(iccfixtures::displayP3());
    bool changed = false;
    QString reason;
    QVERIFY2(pictures::convertToSrgb(image, profile, &changed, &reason), qPrintable(reason));
    QVERIFY(changed);
    const QImage converted = image.convertToFormat(QImage::Format_ARGB32);
    // Premultiplied 8-bit half-transparent colours lose a level or so each way.
    const int allowed = alpha && QImage::toPixelFormat(format).premultiplied()
                                == QPixelFormat::Premultiplied
                            ? 3
                            : 1;
    const Worst worst = compare(stored, converted, [](QRgb c) {
        return iccfixtures::expectedSrgb(Space::DisplayP3, c);
    });
    QVERIFY2(worst.distance <= allowed, describeWorst(worst));
    if (alpha)
        QCOMPARE(qAlpha(converted.pixel(5, 0)), 0x80);
}

void TestPictureConversion::grey_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<double>("gamma");
    QImage ramp(256, 2, QImage::Format_Grayscale8);
    for (int x = 0; x < 256; ++x) {
        ramp.scanLine(0)[x] = uchar(x);
        ramp.scanLine(1)[x] = uchar(255 - x);
    }
    QImage withAlpha(256, 1, QImage::Format_ARGB32);
    for (int x = 0; x < 256; ++x)
        withAlpha.setPixel(x, 0, qRgba(x, x, x, 255 - x / 2));
    const QByteArray g18 = iccfixtures::greyGamma(1.8);
    QTest::newRow("PNG, 8-bit grey")
        << iccfixtures::addPngChunk(iccfixtures::encode(ramp, "png"), "iCCP",
                                    iccfixtures::iccpData(g18))
        << QByteArray("png") << 1.8;
    QTest::newRow("PNG, 16-bit grey")
        << iccfixtures::addPngChunk(
               iccfixtures::encode(ramp.convertToFormat(QImage::Format_Grayscale16), "png"), "iCCP",
               iccfixtures::iccpData(g18))
        << QByteArray("png") << 1.8;
    // Decoded to colour pixels: the file's header says it is grey.
    QTest::newRow("PNG, grey with alpha")
        << iccfixtures::addPngChunk(iccfixtures::greyAlphaPng(withAlpha), "iCCP",
                                    iccfixtures::iccpData(iccfixtures::greyGamma(2.6)))
        << QByteArray("png") << 2.6;
    QTest::newRow("JPEG, grey")
        << iccfixtures::tagJpeg(iccfixtures::encode(ramp, "jpeg", 95), iccfixtures::greyGamma(1.0))
        << QByteArray("jpeg") << 1.0;
}

void TestPictureConversion::grey()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QFETCH(double, gamma);
    const QImage stored = decode(file);
    QVERIFY(!stored.isNull());
    QImage converted = stored;
    const PictureColours colours =
        pictures::convertToSrgb(converted, pictures::readEmbeddedProfile(file, format));
    QVERIFY2(colours.problem.isEmpty(), qPrintable(colours.problem));
    QCOMPARE(colours.source, PictureColours::Source::Converted);
    const bool sixteen = stored.format() == QImage::Format_Grayscale16;
    int worst = 0;
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = 0; x < stored.width(); ++x) {
            const int in = sixteen ? reinterpret_cast<const quint16 *>(stored.constScanLine(y))[x]
                                   : qRed(stored.pixel(x, y));
            const double v = sixteen ? in / 65535.0 * 255.0 : in;
            const QRgb out = converted.pixel(x, y);
            const int expected = iccfixtures::expectedGrey(gamma, int(std::lround(v)));
            worst = std::max({worst, std::abs(qRed(out) - expected), std::abs(qGreen(out) - expected),
                              std::abs(qBlue(out) - expected)});
            QCOMPARE(qAlpha(out), qAlpha(stored.pixel(x, y)));
        }
    }
    // A 16-bit grey is compared through its nearest 8-bit level.
    QVERIFY2(worst <= (sixteen ? 2 : 1), qPrintable(QString::number(worst)));
}

void TestPictureConversion::untaggedIsNotTouched_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    const QImage picture = grid();
    QTest::newRow("untagged PNG") << iccfixtures::encode(picture, "png") << QByteArray("png");
    QTest::newRow("PNG sRGB chunk")
        << iccfixtures::addPngChunk(iccfixtures::encode(picture, "png"), "sRGB", QByteArray(1, 0))
        << QByteArray("png");
    QTest::newRow("untagged JPEG") << iccfixtures::encode(picture, "jpeg") << QByteArray("jpeg");
    QTest::newRow("untagged BMP") << iccfixtures::encode(picture, "bmp") << QByteArray("bmp");
}

// No pixel written, no copy made: the image is the very one it was.
void TestPictureConversion::untaggedIsNotTouched()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QImage image = decode(file);
    const qint64 key = image.cacheKey();
    const uchar *bits = image.constBits();
    const PictureColours colours =
        pictures::convertToSrgb(image, pictures::readEmbeddedProfile(file, format));
    QCOMPARE(colours.source, PictureColours::Source::Srgb);
    QVERIFY(colours.problem.isEmpty());
    QCOMPARE(image.cacheKey(), key);
    QCOMPARE(image.constBits(), bits);
}

void TestPictureConversion::srgbProfileChangesNothing()
{
    const QByteArray srgb = iccfixtures::colord(QStringLiteral("sRGB.icc"));
    QVERIFY(!srgb.isEmpty());
    const QImage stored = grid();
    QImage image = stored;
    bool changed = true;
    QVERIFY(pictures::convertToSrgb(image, profileOf(srgb), &changed, nullptr));
    const Worst worst = compare(stored, image, [](QRgb c) { return c; });
    QVERIFY2(worst.distance <= 1, describeWorst(worst));
    if (!changed)
        QCOMPARE(image.cacheKey(), stored.cacheKey());
}

void TestPictureConversion::otherSrgbProfiles_data()
{
    using iccfixtures::SrgbCurve;
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<bool>("srgb");
    QTest::newRow("white y 0.3291, parametric curve") << iccfixtures::otherSrgb(SrgbCurve::Parametric) << true;
    QTest::newRow("white y 0.3291, sampled curve") << iccfixtures::otherSrgb(SrgbCurve::Sampled) << true;
    QTest::newRow("sRGB's own white, sampled curve")
        << iccfixtures::otherSrgb(SrgbCurve::Sampled, 0.3290) << true;
    // Beyond the formats' precision: another space, however near.
    QTest::newRow("white y 0.3310") << iccfixtures::otherSrgb(SrgbCurve::Parametric, 0.3310) << false;
    QTest::newRow("64 samples") << iccfixtures::otherSrgb(SrgbCurve::Coarse) << false;
    QTest::newRow("gamma 2.2") << iccfixtures::otherSrgb(SrgbCurve::Gamma22) << false;
}

// A profile that is sRGB to the precision profiles are written with is sRGB:
// the picture is not touched, though Little CMS would move a level here and
// there (00FF00 to 01FF00 for the daemon's white).
void TestPictureConversion::otherSrgbProfiles()
{
    QFETCH(QByteArray, icc);
    QFETCH(bool, srgb);
    // The daemon's profile as Little CMS has it: a level off here and there.
    QCOMPARE(iccfixtures::littleCmsToSrgb(iccfixtures::otherSrgb(iccfixtures::SrgbCurve::Parametric),
                                          qRgb(0, 255, 0)),
             qRgb(1, 255, 0));
    // Every level of each channel alone, then the grid.
    QImage stored = grid();
    QImage image(256, 3 + stored.height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    for (int v = 0; v < 256; ++v) {
        image.setPixel(v, 0, qRgb(v, 0, 0));
        image.setPixel(v, 1, qRgb(0, v, 0));
        image.setPixel(v, 2, qRgb(0, 0, v));
    }
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            image.setPixel(x, 3 + y, stored.pixel(x, y));
    const QByteArray png = iccfixtures::addPngChunk(iccfixtures::encode(image, "png"), "iCCP",
                                                    iccfixtures::iccpData(icc));
    QImage decoded = decode(png);
    const qint64 key = decoded.cacheKey();
    const PictureColours colours =
        pictures::convertToSrgb(decoded, pictures::readEmbeddedProfile(png, "png"));
    QVERIFY2(colours.problem.isEmpty(), qPrintable(colours.problem));
    if (srgb) {
        QCOMPARE(colours.source, PictureColours::Source::Srgb);
        QCOMPARE(decoded.cacheKey(), key);
        const Worst moved = compare(image, decoded, [](QRgb c) { return c; });
        QVERIFY2(moved.distance == 0, describeWorst(moved));
    } else {
        QCOMPARE(colours.source, PictureColours::Source::Converted);
        QCOMPARE(colours.description, QStringLiteral("sRGB"));
    }
}

void TestPictureConversion::greySrgbCurveKeepsEveryLevel_data()
{
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("8-bit grey") << QImage::Format_Grayscale8;
    QTest::newRow("16-bit grey") << QImage::Format_Grayscale16;
}

// A grey picture with sRGB's own curve is sRGB grey: its darkest levels,
// where the curve's straight part meets its power, come out exactly as stored.
void TestPictureConversion::greySrgbCurveKeepsEveryLevel()
{
    QFETCH(QImage::Format, format);
    QImage ramp(21, 1, QImage::Format_Grayscale8);
    for (int v = 0; v <= 20; ++v)
        ramp.scanLine(0)[v] = uchar(v);
    const QByteArray png =
        iccfixtures::addPngChunk(iccfixtures::encode(ramp.convertToFormat(format), "png"), "iCCP",
                                 iccfixtures::iccpData(iccfixtures::greySrgb()));
    QImage decoded = decode(png);
    QCOMPARE(decoded.format(), format);
    const QImage stored = decoded;
    const PictureColours colours =
        pictures::convertToSrgb(decoded, pictures::readEmbeddedProfile(png, "png"));
    QVERIFY2(colours.problem.isEmpty(), qPrintable(colours.problem));
    QCOMPARE(colours.source, PictureColours::Source::Srgb);
    for (int v = 0; v <= 20; ++v)
        QCOMPARE(qRed(decoded.pixel(v, 0)), v);
    QCOMPARE(decoded.cacheKey(), stored.cacheKey());
}

void TestPictureConversion::ignoredWithTheReason_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("problem");
    const QImage picture = grid();
    const QByteArray png = iccfixtures::encode(picture, "png");
    const QByteArray p3 = iccfixtures::displayP3();
    auto withBe32 = [](QByteArray icc, qsizetype at, quint32 v) {
        qToBigEndian(v, icc.data() + at);
        return icc;
    };
    auto tagged = [&](const QByteArray &icc) {
        return iccfixtures::addPngChunk(png, "iCCP", iccfixtures::iccpData(icc));
    };
    QTest::newRow("truncated profile") << tagged(p3.first(p3.size() - 30)) << QByteArray("png")
                                       << QStringLiteral("ICC プロファイルが途中で切れています。");
    QTest::newRow("tag count 2^31") << tagged(withBe32(p3, 128, 0x80000000u)) << QByteArray("png")
                                    << QStringLiteral("ICC プロファイルのタグの数 (2147483648) が大きさに合いません。");
    QTest::newRow("tag past the end") << tagged(withBe32(p3, 136, 0x7FFFFFF0)) << QByteArray("png")
                                      << QStringLiteral("ICC プロファイルのタグがプロファイルの外を指しています。");
    QTest::newRow("a JPEG segment missing")
        << iccfixtures::insertAfterSoi(iccfixtures::encode(picture, "jpeg"),
                                       iccfixtures::jpegIccSegment(p3, 1, 2))
        << QByteArray("jpeg") << QStringLiteral("分割された ICC プロファイルの一部が欠けています。");
    QTest::newRow("an RGB profile on a grey picture")
        << iccfixtures::addPngChunk(
               iccfixtures::encode(picture.convertToFormat(QImage::Format_Grayscale8), "png"),
               "iCCP", iccfixtures::iccpData(p3))
        << QByteArray("png") << QStringLiteral("ICC プロファイルの色空間 (RGB) が画像 (グレー) と合いません。");
    // A grey curve laid on each channel would pick C86432 as C9642E.
    const QString greyOnColour =
        QStringLiteral("ICC プロファイルの色空間 (グレー) が画像 (RGB) と合いません。");
    const QByteArray grey = iccfixtures::greyGamma(1.8);
    QTest::newRow("a grey profile on an RGB PNG") << tagged(grey) << QByteArray("png") << greyOnColour;
    QTest::newRow("a grey profile on a colour JPEG")
        << iccfixtures::tagJpeg(iccfixtures::encode(picture, "jpeg", 90), grey) << QByteArray("jpeg")
        << greyOnColour;
    QTest::newRow("a grey profile on a WebP") << iccfixtures::tagWebp(picture, grey)
                                             << QByteArray("webp") << greyOnColour;
    QTest::newRow("a grey profile on an RGB TIFF") << iccfixtures::tiff(picture, grey, false)
                                                  << QByteArray("tiff") << greyOnColour;
    // The tag table is sound, what the tags hold is not.
    QByteArray scrambled = p3;
    const quint32 tags = qFromBigEndian<quint32>(p3.constData() + 128);
    for (qsizetype i = 132 + 12 * tags; i < scrambled.size(); ++i)
        scrambled[i] = char(0xA5);
    QTest::newRow("tags that hold garbage") << tagged(scrambled) << QByteArray("png")
                                            << QStringLiteral("ICC プロファイルから sRGB への変換を作れません。");
}

void TestPictureConversion::ignoredWithTheReason()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QFETCH(QString, problem);
    QImage image = decode(file);
    QVERIFY(!image.isNull());
    const QImage stored = image.copy();
    const PictureColours colours =
        pictures::convertToSrgb(image, pictures::readEmbeddedProfile(file, format));
    QCOMPARE(colours.source, PictureColours::Source::Srgb);
    QCOMPARE(colours.problem, problem);
    QVERIFY(colours.description.isEmpty());
    QCOMPARE(image, stored);
}

// Many bands over several threads: every row converted once, none twice.
void TestPictureConversion::largePictureAllRows()
{
    QImage stored(301, 1037, QImage::Format_RGB32);
    for (int y = 0; y < stored.height(); ++y)
        for (int x = 0; x < stored.width(); ++x)
            stored.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 3) & 0xFF, (x ^ y) & 0xFF));
    QImage image = stored.copy();
    QVERIFY(pictures::convertToSrgb(image, profileOf(iccfixtures::displayP3()), nullptr, nullptr));
    const Worst worst = compare(stored, image, [](QRgb c) {
        return iccfixtures::expectedSrgb(Space::DisplayP3, c);
    });
    QVERIFY2(worst.distance <= 1, describeWorst(worst));
}

QTEST_GUILESS_MAIN(TestPictureConversion)
#include "tst_pictureconversion.moc"
