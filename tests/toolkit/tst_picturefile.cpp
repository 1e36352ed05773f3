// Loading picture files: what each kind of failure reports, and the memory
// figure the size check relies on.
#include "toolkit/picturefile.h"

#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

using toolkit::PictureError;

class TestPictureFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void failures_data();
    void failures();
    void tooLargeTellsSize();
    void freeMemoryIsKnown();
    void limitLetsLargePhotosThrough();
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
    const toolkit::PictureFile loaded = toolkit::loadPictureFile(path);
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
    const toolkit::PictureFile loaded = toolkit::loadPictureFile(file.fileName());
    QCOMPARE(loaded.error, PictureError::TooLarge);
    QCOMPARE(loaded.size, size);
    QVERIFY(loaded.bytesNeeded > toolkit::kMaxPictureBytes);
}

void TestPictureFile::freeMemoryIsKnown()
{
    const qint64 free = toolkit::availableMemoryBytes();
    QVERIFY2(free > 0, "free memory is read from the kernel");
    QVERIFY(free < (qint64(1) << 50));
}

void TestPictureFile::limitLetsLargePhotosThrough()
{
    toolkit::allowLargePictures();
    // 50 megapixels at four bytes each, with room to spare.
    QVERIFY(qint64(QImageReader::allocationLimit()) << 20 >= qint64(50'000'000) * 4);
}

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
