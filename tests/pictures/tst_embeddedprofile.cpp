// Finding the embedded profile in a picture file's bytes, in every format
// that carries one, and telling a profile that cannot be taken out.
#include "iccfixtures.h"
#include "pictures/embeddedprofile.h"

#include <QBuffer>
#include <QTest>

using pictures::EmbeddedProfile;
using Tag = EmbeddedProfile::Tag;

namespace {

QImage smallPicture()
{
    QImage image(8, 6, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 30, y * 40, 200 - x * 10));
    return image;
}

QByteArray png() { return iccfixtures::encode(smallPicture(), "png"); }
QByteArray jpeg() { return iccfixtures::encode(smallPicture(), "jpeg", 95); }

} // namespace

class TestEmbeddedProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void found_data();
    void found();
    void fromDeviceLeavesItsPlace();
    void damaged_data();
    void damaged();
    void greyOrColour_data();
    void greyOrColour();
};

void TestEmbeddedProfile::found_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<Tag>("tag");
    QTest::addColumn<QByteArray>("icc");
    const QByteArray p3 = iccfixtures::displayP3();
    // Large enough for several APP2 segments.
    const QByteArray table = iccfixtures::p3Table(33);
    QVERIFY(table.size() > 3 * 65519);
    const QImage picture = smallPicture();

    QTest::newRow("JPEG untagged") << jpeg() << QByteArray("jpeg") << Tag::None << QByteArray();
    QTest::newRow("JPEG, one segment") << iccfixtures::tagJpeg(jpeg(), p3) << QByteArray("jpeg")
                                       << Tag::Profile << p3;
    QTest::newRow("JPEG, segments in order")
        << iccfixtures::tagJpeg(jpeg(), table) << QByteArray("jpeg") << Tag::Profile << table;
    QTest::newRow("JPEG, segments last to first")
        << iccfixtures::tagJpeg(jpeg(), table, 65519, true) << QByteArray("jpeg") << Tag::Profile
        << table;
    QTest::newRow("JPEG, small segments")
        << iccfixtures::tagJpeg(jpeg(), p3, 100) << QByteArray("jpeg") << Tag::Profile << p3;
    QTest::newRow("JPEG, fill bytes before markers")
        << iccfixtures::insertAfterSoi(jpeg(), QByteArray("\xFF\xFF\xFF", 3).append(
                                                   iccfixtures::jpegIccSegment(p3, 1, 1)))
        << QByteArray("jpeg") << Tag::Profile << p3;
    QTest::newRow("JPEG, APP2 of another kind")
        << iccfixtures::insertAfterSoi(jpeg(), QByteArray("\xFF\xE2\x00\x08MPF\0\0\0", 10))
        << QByteArray("jpeg") << Tag::None << QByteArray();

    QTest::newRow("PNG untagged") << png() << QByteArray("png") << Tag::None << QByteArray();
    QTest::newRow("PNG iCCP") << iccfixtures::addPngChunk(png(), "iCCP", iccfixtures::iccpData(p3))
                              << QByteArray("png") << Tag::Profile << p3;
    QTest::newRow("PNG iCCP, large table")
        << iccfixtures::addPngChunk(png(), "iCCP", iccfixtures::iccpData(table))
        << QByteArray("png") << Tag::Profile << table;
    QTest::newRow("PNG sRGB") << iccfixtures::addPngChunk(png(), "sRGB", QByteArray(1, '\0'))
                              << QByteArray("png") << Tag::Srgb << QByteArray();
    QTest::newRow("PNG sRGB and iCCP: the profile")
        << iccfixtures::addPngChunk(iccfixtures::addPngChunk(png(), "sRGB", QByteArray(1, '\0')),
                                    "iCCP", iccfixtures::iccpData(p3))
        << QByteArray("png") << Tag::Profile << p3;
    QByteArray gama, chrm(32, '\x01');
    gama.append(QByteArray::fromHex("0000B18F"));
    QTest::newRow("PNG gAMA and cHRM alone")
        << iccfixtures::addPngChunk(iccfixtures::addPngChunk(png(), "gAMA", gama), "cHRM", chrm)
        << QByteArray("png") << Tag::None << QByteArray();

    QTest::newRow("WebP untagged") << iccfixtures::encode(picture, "webp", 100) << QByteArray("webp")
                                   << Tag::None << QByteArray();
    QTest::newRow("WebP ICCP") << iccfixtures::tagWebp(picture, p3) << QByteArray("webp")
                               << Tag::Profile << p3;
    QByteArray unflagged = iccfixtures::tagWebp(picture, p3);
    unflagged[20] = 0; // VP8X says there is no profile
    QTest::newRow("WebP ICCP without its flag") << unflagged << QByteArray("webp") << Tag::None
                                                << QByteArray();

    QTest::newRow("TIFF untagged") << iccfixtures::tiff(picture, {}, false) << QByteArray("tiff")
                                   << Tag::None << QByteArray();
    QTest::newRow("TIFF little-endian") << iccfixtures::tiff(picture, p3, false)
                                        << QByteArray("tiff") << Tag::Profile << p3;
    QTest::newRow("TIFF big-endian") << iccfixtures::tiff(picture, p3, true) << QByteArray("tiff")
                                     << Tag::Profile << p3;

    QTest::newRow("BMP carries none") << iccfixtures::encode(picture, "bmp") << QByteArray("bmp")
                                      << Tag::None << QByteArray();
}

void TestEmbeddedProfile::found()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QFETCH(Tag, tag);
    QFETCH(QByteArray, icc);
    const EmbeddedProfile fromBytes = pictures::readEmbeddedProfile(file, format);
    QCOMPARE(fromBytes.tag, tag);
    QCOMPARE(fromBytes.icc, icc);
    QVERIFY(fromBytes.reason.isEmpty());

    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    const EmbeddedProfile fromDevice = pictures::readEmbeddedProfile(&device, format);
    QCOMPARE(fromDevice.tag, tag);
    QCOMPARE(fromDevice.icc, icc);
}

void TestEmbeddedProfile::fromDeviceLeavesItsPlace()
{
    QByteArray file = iccfixtures::tagJpeg(jpeg(), iccfixtures::displayP3());
    QBuffer device(&file);
    QVERIFY(device.open(QIODevice::ReadOnly));
    QVERIFY(device.seek(0));
    QCOMPARE(pictures::readEmbeddedProfile(&device, "jpeg").tag, Tag::Profile);
    QCOMPARE(device.pos(), 0);
}

void TestEmbeddedProfile::damaged_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("reason");
    const QByteArray p3 = iccfixtures::displayP3();
    const QImage picture = smallPicture();
    const QString missing = QStringLiteral("分割された ICC プロファイルの一部が欠けています。");
    const QString pastEnd = QStringLiteral("ICC プロファイルがファイルの終わりを越えています。");

    const QByteArray half1 = iccfixtures::jpegIccSegment(p3.first(p3.size() / 2), 1, 2);
    const QByteArray half2 = iccfixtures::jpegIccSegment(p3.sliced(p3.size() / 2), 2, 2);
    QTest::newRow("JPEG, a segment missing")
        << iccfixtures::insertAfterSoi(jpeg(), half1) << QByteArray("jpeg") << missing;
    QTest::newRow("JPEG, a segment twice")
        << iccfixtures::insertAfterSoi(jpeg(), half1 + half1 + half2) << QByteArray("jpeg")
        << missing;
    QTest::newRow("JPEG, sequence 0")
        << iccfixtures::insertAfterSoi(jpeg(), iccfixtures::jpegIccSegment(p3, 0, 1))
        << QByteArray("jpeg") << missing;
    QTest::newRow("JPEG, sequence past the count")
        << iccfixtures::insertAfterSoi(jpeg(), iccfixtures::jpegIccSegment(p3, 3, 2))
        << QByteArray("jpeg") << missing;
    QTest::newRow("JPEG, counts that differ")
        << iccfixtures::insertAfterSoi(jpeg(), half1 + iccfixtures::jpegIccSegment(
                                                            p3.sliced(p3.size() / 2), 2, 3))
        << QByteArray("jpeg") << missing;
    QTest::newRow("JPEG, segment cut by the end of the file")
        << (QByteArray("\xFF\xD8", 2) + iccfixtures::jpegIccSegment(p3, 1, 1)).first(500)
        << QByteArray("jpeg") << pastEnd;

    QTest::newRow("PNG iCCP past the end of the file")
        << iccfixtures::addPngChunk(png(), "iCCP", iccfixtures::iccpData(p3)).first(60)
        << QByteArray("png") << pastEnd;
    QTest::newRow("PNG iCCP with a wrong CRC")
        << iccfixtures::addPngChunk(png(), "iCCP", iccfixtures::iccpData(p3), true)
        << QByteArray("png") << QStringLiteral("PNG の ICC プロファイルのチェックサムが合いません。");
    QByteArray cut = iccfixtures::iccpData(p3);
    cut.chop(20);
    QTest::newRow("PNG iCCP stream cut short")
        << iccfixtures::addPngChunk(png(), "iCCP", cut) << QByteArray("png")
        << QStringLiteral("PNG の ICC プロファイルを展開できません。");
    QTest::newRow("PNG iCCP not zlib")
        << iccfixtures::addPngChunk(png(), "iCCP", QByteArray("name\0\0garbage!", 14))
        << QByteArray("png") << QStringLiteral("PNG の ICC プロファイルを展開できません。");
    QTest::newRow("PNG iCCP without a name")
        << iccfixtures::addPngChunk(png(), "iCCP", QByteArray("\0\0x", 3)) << QByteArray("png")
        << QStringLiteral("PNG の ICC プロファイルの見出しが壊れています。");
    // 64 MB of zeros packs into some 64 kB: inflating stops at the limit.
    QTest::newRow("PNG iCCP inflating past 16 MB")
        << iccfixtures::addPngChunk(png(), "iCCP", iccfixtures::iccpData(QByteArray(64 << 20, '\0')))
        << QByteArray("png") << QStringLiteral("ICC プロファイルが大きすぎます (16 MB まで)。");

    // PNG allows one iCCP: a second makes the picture's colours unknown.
    QTest::newRow("PNG with two iCCP")
        << iccfixtures::addPngChunk(iccfixtures::addPngChunk(png(), "iCCP", iccfixtures::iccpData(p3)),
                                    "iCCP", iccfixtures::iccpData(p3))
        << QByteArray("png") << QStringLiteral("PNG に ICC プロファイル（iCCP）が 2 つあります。1 つだけのはずです。");

    QTest::newRow("WebP ICCP length past the end")
        << iccfixtures::tagWebp(picture, p3, 0x7FFFFF00) << QByteArray("webp")
        << QStringLiteral("ICC プロファイルが大きすぎます (16 MB まで)。");
    QTest::newRow("WebP ICCP a little past the end")
        << iccfixtures::tagWebp(picture, p3, p3.size() + 100000) << QByteArray("webp") << pastEnd;

    QTest::newRow("TIFF profile offset past the end")
        << iccfixtures::tiff(picture, p3, false, 0x7FFFFFF0) << QByteArray("tiff") << pastEnd;
    QTest::newRow("TIFF profile offset past the end, big-endian")
        << iccfixtures::tiff(picture, p3, true, 0xFFFFFFF0u) << QByteArray("tiff") << pastEnd;
}

void TestEmbeddedProfile::damaged()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QFETCH(QString, reason);
    const EmbeddedProfile read = pictures::readEmbeddedProfile(file, format);
    QCOMPARE(read.tag, Tag::Damaged);
    QCOMPARE(read.reason, reason);
    QVERIFY(read.icc.isEmpty());
}

void TestEmbeddedProfile::greyOrColour_data()
{
    using Pixels = pictures::EmbeddedProfile::Pixels;
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<Pixels>("pixels");
    QImage colour(8, 4, QImage::Format_RGB32);
    colour.fill(qRgb(0xC8, 0x64, 0x32));
    const QImage grey = colour.convertToFormat(QImage::Format_Grayscale8);
    const QByteArray icc = iccfixtures::greyGamma(1.8);
    QTest::newRow("PNG, grey") << iccfixtures::encode(grey, "png") << QByteArray("png") << Pixels::Grey;
    QTest::newRow("PNG, grey with alpha")
        << iccfixtures::greyAlphaPng(colour) << QByteArray("png") << Pixels::Grey;
    QTest::newRow("PNG, RGB") << iccfixtures::encode(colour, "png") << QByteArray("png")
                              << Pixels::Colour;
    QTest::newRow("PNG, palette")
        << iccfixtures::encode(colour.convertToFormat(QImage::Format_Indexed8), "png")
        << QByteArray("png") << Pixels::Colour;
    QTest::newRow("JPEG, grey, profile first")
        << iccfixtures::tagJpeg(iccfixtures::encode(grey, "jpeg"), icc) << QByteArray("jpeg")
        << Pixels::Grey;
    QTest::newRow("JPEG, colour") << iccfixtures::encode(colour, "jpeg") << QByteArray("jpeg")
                                  << Pixels::Colour;
    QTest::newRow("WebP") << iccfixtures::tagWebp(colour, icc) << QByteArray("webp")
                          << Pixels::Colour;
    QTest::newRow("TIFF, RGB, II") << iccfixtures::tiff(colour, icc, false) << QByteArray("tiff")
                                   << Pixels::Colour;
    QTest::newRow("TIFF, RGB, MM") << iccfixtures::tiff(colour, {}, true) << QByteArray("tiff")
                                   << Pixels::Colour;
    QTest::newRow("a PNG cut inside its header")
        << iccfixtures::encode(grey, "png").first(20) << QByteArray("png") << Pixels::Unknown;
}

// Whether the file stores grey or colour, from its header, whatever Qt
// decodes it to.
void TestEmbeddedProfile::greyOrColour()
{
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, format);
    QFETCH(pictures::EmbeddedProfile::Pixels, pixels);
    QCOMPARE(pictures::readEmbeddedProfile(file, format).pixels, pixels);
}

QTEST_GUILESS_MAIN(TestEmbeddedProfile)
#include "tst_embeddedprofile.moc"
