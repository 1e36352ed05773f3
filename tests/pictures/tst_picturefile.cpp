// Loading picture files: what each kind of failure reports, and the memory
// figure the size check relies on.
#include "addresslimit.h"
#include "iccfixtures.h"
#include "pictures/picturefile.h"

#include <QImageReader>
#include <QSet>
#include <QTemporaryDir>
#include <QBuffer>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using pictures::PictureError;

class TestPictureFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failures_data();
    void failures();
    void tooLargeTellsSize();
    void freeMemoryIsKnown();
    void limitLetsLargePhotosThrough();
    void formatsByContent_data();
    void formatsByContent();
    void fileTypesAreTheFormatsOpened();
    void fifoIsNoPicture();
    void addressSpaceLimitSaysMemory();
    void transparentPictureCountsItsShownCopy();
    void keptDecodedCopyIsCounted_data();
    void keptDecodedCopyIsCounted();
    void freeMemoryCountsTheKeptCopy();
};

void TestPictureFile::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PictureError>("error");
    QTest::newRow("missing") << "none.bmp" << QByteArray() << PictureError::NotFound;
    QTest::newRow("a folder") << "folder.jpg" << QByteArray() << PictureError::Unreadable;
    QTest::newRow("text") << "text.gif" << QByteArray("GIF? no.") << PictureError::NotAPicture;
    QTest::newRow("empty") << "empty.bmp" << QByteArray("") << PictureError::NotAPicture;
    QTest::newRow("GIF header only") << "cut.gif" << QByteArray("GIF89a\x10\x00\x10\x00", 10)
                                     << PictureError::Damaged;
}

void TestPictureFile::failures()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(PictureError, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (name.startsWith(QLatin1String("folder"))) {
        QVERIFY(QDir(dir.path()).mkdir(name));
    } else if (!content.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const pictures::PictureFile loaded = pictures::loadPictureFile(path);
    QCOMPARE(loaded.error, error);
    QVERIFY(loaded.image.isNull());
}

void TestPictureFile::tooLargeTellsSize()
{
    // A GIF's screen and image of 65535 x 65535: 16 GiB decoded, refused from
    // the header alone.
    static const char bytes[] = "GIF89a\xFF\xFF\xFF\xFF\x00\x00\x00"
                                "\x2C\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x4C\x01\x00\x3B";
    const QByteArray gif(bytes, sizeof bytes - 1); // the bytes, without the literal's NUL
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("wide.gif")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(gif);
    file.close();
    const QSize size = QImageReader(file.fileName()).size();
    QVERIFY2(size.isValid(), "the reader gives a GIF's size from its header");
    const pictures::PictureFile loaded = pictures::loadPictureFile(file.fileName());
    QCOMPARE(loaded.error, PictureError::TooLarge);
    QCOMPARE(loaded.size, size);
    QVERIFY(loaded.bytesNeeded > pictures::kMaxPictureBytes);
}

void TestPictureFile::freeMemoryIsKnown()
{
    const qint64 free = pictures::availableMemoryBytes();
    QVERIFY2(free > 0, "free memory is read from the kernel");
    QVERIFY(free < (qint64(1) << 50));
}

void TestPictureFile::limitLetsLargePhotosThrough()
{
    pictures::allowLargePictures();
    // 50 megapixels at four bytes each, with room to spare.
    QVERIFY(qint64(QImageReader::allocationLimit()) << 20 >= qint64(50'000'000) * 4);
}


namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return buffer.data();
}

// A PNG of 1 x 1, then a header that promises more than is there.
QByteArray tinyPng() { return encoded(QImage(1, 1, QImage::Format_RGB32), "PNG"); }

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

void TestPictureFile::formatsByContent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<PictureError>("error");
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    // Opened by what they hold, whatever their names say.
    QTest::newRow("PNG named .jpg") << "a.jpg" << encoded(image, "PNG") << PictureError::None;
    QTest::newRow("BMP named .txt") << "a.txt" << encoded(image, "BMP") << PictureError::None;
    QTest::newRow("JPEG") << "a.jpeg" << encoded(image, "JPEG") << PictureError::None;
    QTest::newRow("TIFF") << "a.tif" << encoded(image, "TIFF") << PictureError::None;
    QTest::newRow("WebP") << "a.webp" << encoded(image, "WEBP") << PictureError::None;
    // Formats other plugins read are not pictures here: a reader that claims
    // success without a picture cannot be reached this way.
    QTest::newRow("MNG that decodes to nothing")
        << "a.mng"
        << QByteArray::fromBase64(
               "ik1ORw0KGgoAAAANScQAAA7EAZUrDhsAAAAZSURpbWdBVBiVY2RgaBBhYMCPWAAAAABJRU5ErkJggkhEUgAA"
               "AAwAAAAJCAIAAACJ2loDAAAACXBIWXMAAA7EAAAOxAGVKw4bAAAAGUlEaW1nQVQYlWNkYGgQYWDAj1gAAAAA"
               "SUVORK5CYIJpY25z")
        << PictureError::NotAPicture;
    QTest::newRow("size-less SVG") << "a.svg" << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"/>")
                                   << PictureError::NotAPicture;
    // An uncompressed 1 x 1 true-colour TGA: no signature, any bytes might be one.
    QTest::newRow("TGA") << "a.tga"
                         << QByteArray("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\x18\0\xFF\0\0", 21)
                         << PictureError::NotAPicture;
    QTest::newRow("WBMP") << "a.wbmp" << QByteArray("\0\0\x08\x08\0\0\0\0\0\0\0\0", 12)
                          << PictureError::NotAPicture;
    QTest::newRow("ICO") << "a.ico" << encoded(image, "ICO") << PictureError::NotAPicture;
    QByteArray cut = tinyPng();
    cut.truncate(40);
    QTest::newRow("PNG cut short") << "cut.png" << cut << PictureError::Damaged;
}

void TestPictureFile::fileTypesAreTheFormatsOpened()
{
    // What the open dialog offers is what the content test lets through: one
    // file type for each, and none for a format that is not opened.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    const QByteArray heads[] = {encoded(image, "BMP"),  QByteArray("GIF89a\x03\x00\x02\x00", 10),
                                encoded(image, "JPEG"), encoded(image, "PNG"),
                                encoded(image, "TIFF"), encoded(image, "WEBP")};
    QSet<QByteArray> opened;
    for (const QByteArray &head : heads)
        opened.insert(pictures::pictureFormatOf(head));
    QSet<QByteArray> offered;
    for (const pictures::PictureFileType &type : pictures::pictureFileTypes()) {
        offered.insert(type.format);
        QVERIFY2(!type.extensions.isEmpty() && !type.description.isEmpty(), type.format.constData());
        for (const QString &extension : type.extensions)
            QCOMPARE(extension, extension.toLower());
    }
    QCOMPARE(offered, opened);
    QCOMPARE(opened.size(), qsizetype(std::size(heads)));
}

void TestPictureFile::formatsByContent()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(PictureError, error);
    QVERIFY(!content.isEmpty());
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath(name), content));
    const pictures::PictureFile loaded = pictures::loadPictureFile(dir.filePath(name));
    QCOMPARE(loaded.error, error);
    QCOMPARE(loaded.image.isNull(), error != PictureError::None);
    if (error == PictureError::None)
        QCOMPARE(loaded.image.size(), QSize(3, 2));
}

void TestPictureFile::fifoIsNoPicture()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.jpg"));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Returns at once, though nothing ever writes to it.
    const pictures::PictureFile loaded = pictures::loadPictureFile(path);
    QCOMPARE(loaded.error, PictureError::NotAPicture);
    // A link to it is no different.
    QVERIFY(QFile::link(path, dir.filePath(QStringLiteral("link.png"))));
    QCOMPARE(pictures::loadPictureFile(dir.filePath(QStringLiteral("link.png"))).error,
             PictureError::NotAPicture);
    QCOMPARE(pictures::loadPictureFile(QStringLiteral("/dev/zero")).error, PictureError::NotAPicture);
}

void TestPictureFile::addressSpaceLimitSaysMemory()
{
    // An 8000 x 8000 GIF wants 256 MB and more; under an address-space limit
    // that leaves 64 MB it is refused for memory before anything is decoded.
    // In a child process, so that the limit stays there.
    static const char bytes[] = "GIF89a\x40\x1F\x40\x1F\x00\x00\x00"
                                "\x2C\x00\x00\x00\x00\x40\x1F\x40\x1F\x00\x02\x02\x4C\x01\x00\x3B";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("big.gif"));
    QVERIFY(writeFile(path, QByteArray(bytes, sizeof bytes - 1)));
    const int status = exitStatusUnderAddressLimit(qint64(64) << 20, [&] {
        if (pictures::availableMemoryBytes() > qint64(64) << 20)
            return 3;
        const pictures::PictureFile loaded = pictures::loadPictureFile(path);
        return loaded.error == PictureError::OutOfMemory && loaded.size == QSize(8000, 8000) ? 0 : 4;
    });
    QCOMPARE(status, 0);
}

void TestPictureFile::transparentPictureCountsItsShownCopy()
{
    // A 4000 x 4000 PNG with transparency decodes into 64 MB and is shown from
    // a copy of as much again: with 100 MB to spare, that is refused before it
    // is decoded, and the message's figure counts both.
    QImage transparent(4000, 4000, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("clear.png"));
    QVERIFY(transparent.save(path, "PNG"));
    transparent = QImage();
    const int status = exitStatusUnderAddressLimit(qint64(100) << 20, [&] {
        const pictures::PictureFile loaded = pictures::loadPictureFile(path);
        if (loaded.error != PictureError::OutOfMemory)
            return 1;
        return loaded.bytesNeeded == qint64(4000) * 4000 * 8 ? 0 : 2;
    });
    QCOMPARE(status, 0);
}

namespace {

// A PNG of the picture, tagged with the profile when one is given.
QByteArray taggedPng(const QImage &image, const QByteArray &icc)
{
    const QByteArray png = iccfixtures::encode(image, "png");
    return icc.isEmpty() ? png : iccfixtures::addPngChunk(png, "iCCP", iccfixtures::iccpData(icc));
}

QImage opaque(QImage::Format format)
{
    QImage image(300, 200, format);
    image.fill(QColor(200, 40, 90));
    return image;
}

} // namespace

void TestPictureFile::keptDecodedCopyIsCounted_data()
{
    // A picture converted from a profile that changes its colours keeps a
    // copy of itself as decoded (for the colours before they were fitted
    // into sRGB): the estimate counts it, in the format decoded, and only
    // there. 300 x 200 pixels; the shown picture takes 4 bytes a pixel.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("asStored");
    QTest::addColumn<qint64>("bytesPerPixel");
    const QImage rgb8 = opaque(QImage::Format_RGB32);
    const QImage rgb16 = opaque(QImage::Format_RGBX64);
    QTest::newRow("untagged") << taggedPng(rgb8, {}) << false << qint64(4);
    QTest::newRow("sRGB in all but name") << taggedPng(rgb8, iccfixtures::otherSrgb(iccfixtures::SrgbCurve::Parametric))
                                          << false << qint64(4);
    QTest::newRow("Display P3") << taggedPng(rgb8, iccfixtures::displayP3()) << false << qint64(4 + 4);
    QTest::newRow("Display P3 as stored") << taggedPng(rgb8, iccfixtures::displayP3()) << true << qint64(4);
    QTest::newRow("P3 in a table") << taggedPng(rgb8, iccfixtures::p3Table()) << false << qint64(4 + 4);
    // Decoded in 16 bits a channel: that picture beside the shown one, and its copy.
    QTest::newRow("16-bit untagged") << taggedPng(rgb16, {}) << false << qint64(4 + 8);
    QTest::newRow("16-bit Display P3") << taggedPng(rgb16, iccfixtures::displayP3()) << false << qint64(4 + 8 + 8);
    // A grey picture keeps no copy, whatever its profile.
    QTest::newRow("grey") << taggedPng(opaque(QImage::Format_Grayscale8), iccfixtures::greyGamma(1.8)) << false
                          << qint64(4 + 1);
}

void TestPictureFile::keptDecodedCopyIsCounted()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, asStored);
    QFETCH(qint64, bytesPerPixel);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const pictures::PictureHeader header = pictures::readPictureHeader(
        &buffer, asStored ? pictures::Colours::AsStored : pictures::Colours::ToSrgb);
    QCOMPARE(header.error, PictureError::None);
    QCOMPARE(header.size, QSize(300, 200));
    QCOMPARE(header.bytesNeeded, qint64(300) * 200 * bytesPerPixel);
    QCOMPARE(buffer.pos(), qint64(0));
}

void TestPictureFile::freeMemoryCountsTheKeptCopy()
{
    // With room for one copy of a 300 x 200 picture and a half, the untagged
    // picture loads; the Display P3 one, which needs two, is refused before
    // it is decoded, and the message's figure counts both.
    const pictures::AvailableMemoryStandIn freeMemory([] { return qint64(300) * 200 * 6; });
    QTemporaryDir dir;
    const QString plain = dir.filePath(QStringLiteral("plain.png"));
    const QString wide = dir.filePath(QStringLiteral("wide.png"));
    QVERIFY(writeFile(plain, taggedPng(opaque(QImage::Format_RGB32), {})));
    QVERIFY(writeFile(wide, taggedPng(opaque(QImage::Format_RGB32), iccfixtures::displayP3())));
    QCOMPARE(pictures::loadPictureFile(plain).error, PictureError::None);
    const pictures::PictureFile refused = pictures::loadPictureFile(wide);
    QCOMPARE(refused.error, PictureError::OutOfMemory);
    QCOMPARE(refused.bytesNeeded, qint64(300) * 200 * 8);
    // Kept as stored, it keeps no copy and loads.
    QCOMPARE(pictures::loadPictureFile(wide, pictures::Colours::AsStored).error, PictureError::None);
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
