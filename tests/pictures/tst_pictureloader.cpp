// Loading a picture for a window: the question before a very large one, the
// decoding off the window's thread with its progress bar and "キャンセル", and
// the windows held still meanwhile.
#include "addresslimit.h"
#include "messagerecorder.h"

#include "pictures/pictureloader.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QtEndian>

#include <sys/stat.h>

using pictures::PictureError;

namespace {

// Gives the first `free` bytes of a picture at once; a read past them waits
// until the reading thread is asked to stop, as a decoder on a very slow disk
// would.
class StalledDevice : public QIODevice
{
public:
    StalledDevice(QByteArray bytes, qint64 free)
        : m_bytes(std::move(bytes))
        , m_free(free)
    {
        open(QIODevice::ReadOnly);
    }
    qint64 size() const override { return m_bytes.size(); }
    bool stalled() const { return m_stalled.available() > 0; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 at = pos();
        if (at >= m_free) {
            m_stalled.release();
            while (!QThread::currentThread()->isInterruptionRequested())
                QThread::msleep(5);
            return -1;
        }
        const qint64 n = std::min(maxSize, m_free - at);
        memcpy(data, m_bytes.constData() + at, size_t(n));
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_bytes;
    qint64 m_free;
    mutable QSemaphore m_stalled;
};

QByteArray png(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x * 7, y * 13, x ^ y));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG", 0);
    return buffer.data();
}

// The headers of an uncompressed 32-bit BMP of the given size and its first
// pixels: enough to be read as that size, never enough to decode.
QByteArray bmpHeaders(QSize size)
{
    QByteArray b(54, '\0');
    auto put16 = [&b](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [&b](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(54 + qint64(size.width()) * size.height() * 4)); // what it would be whole
    put32(10, 54);  // where the pixels start
    put32(14, 40);  // BITMAPINFOHEADER
    put32(18, quint32(size.width()));
    put32(22, quint32(size.height()));
    put16(26, 1);   // planes
    put16(28, 32);  // bits per pixel
    return b + QByteArray(64, '\x7F');
}

QProgressDialog *shownProgress()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *p = qobject_cast<QProgressDialog *>(w); p && p->isVisible())
            return p;
    }
    return nullptr;
}

} // namespace

class TestPictureLoader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadsOffTheWindowsThread();
    void cancelWhileDecoding();
    void veryLargePictureAsksFirst();
    void questionStartsAboveExactly512MiB();
    void fifoDoesNotWait();
    void screenLargerThanFrameAsksFirst_data();
    void screenLargerThanFrameAsksFirst();
    void screenSizeIsWhatIsShown();
};

void TestPictureLoader::loadsOffTheWindowsThread()
{
    const QByteArray bytes = png(QSize(300, 200));
    QWidget window;
    window.show();
    const pictures::PictureFile file = pictures::loadPictureBytes(bytes, &window);
    QCOMPARE(file.error, PictureError::None);
    QCOMPARE(file.image.size(), QSize(300, 200));
    QCOMPARE(file.image.pixel(10, 3), qRgb(70, 39, 10 ^ 3));
    QVERIFY(!QGuiApplication::overrideCursor());
}

void TestPictureLoader::cancelWhileDecoding()
{
    MessageRecorder messages;
    const QByteArray bytes = png(QSize(400, 400));
    auto device = std::make_unique<StalledDevice>(bytes, 200);
    StalledDevice *stalled = device.get();
    QWidget window;
    QPushButton other(QStringLiteral("other"));
    window.show();
    other.show();
    int clicks = 0;
    connect(&other, &QPushButton::clicked, &other, [&] { ++clicks; });
    int paints = 0;
    bool cursorShown = false;
    bool clickedCancel = false;

    // Runs in the load's event loop: the windows go on being served meanwhile.
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, &window, [&] {
        window.repaint();
        ++paints;
        if (!stalled->stalled() || clickedCancel)
            return;
        QProgressDialog *progress = shownProgress();
        if (!progress)
            return;
        cursorShown = QGuiApplication::overrideCursor() != nullptr;
        QCOMPARE(progress->parentWidget(), &window);
        auto *cancel = progress->findChild<QPushButton *>(QStringLiteral("loadCancel"));
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("キャンセル"));
        // What a screen reader says of each part.
        QCOMPARE(progress->accessibleName(), QStringLiteral("画像の読み込み"));
        QCOMPARE(cancel->accessibleName(), QStringLiteral("キャンセル"));
        auto *bar = progress->findChild<QProgressBar *>();
        QVERIFY(bar);
        QCOMPARE(bar->accessibleName(), QStringLiteral("読み込みの進み具合"));
        // Input to the other windows waits until the load ends.
        QTest::mouseClick(&other, Qt::LeftButton);
        clickedCancel = true;
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    watch.start();
    const pictures::PictureFile file = pictures::loadPictureFrom(std::move(device), &window);
    watch.stop();
    QVERIFY(clickedCancel);
    QCOMPARE(file.error, PictureError::Cancelled);
    QVERIFY(file.image.isNull());
    QVERIFY(paints > 1);
    QVERIFY(cursorShown);
    QCOMPARE(clicks, 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    QVERIFY(!shownProgress());
    QCOMPARE(messages.count(), 0);
    // Afterwards the other windows take input again.
    QTest::mouseClick(&other, Qt::LeftButton);
    QCOMPARE(clicks, 1);
}

void TestPictureLoader::veryLargePictureAsksFirst()
{
    // 29 bytes: a GIF of 16000 x 16000, a gigabyte and more decoded.
    static const char bytes[] = "GIF89a\x80\x3E\x80\x3E\x00\x00\x00"
                                "\x2C\x00\x00\x00\x00\x80\x3E\x80\x3E\x00\x02\x02\x4C\x01\x00\x3B";
    const QByteArray gif(bytes, sizeof bytes - 1);
    MessageRecorder messages; // answers no to a question
    QWidget window;
    const pictures::PictureFile file = pictures::loadPictureBytes(gif, &window);
    QCOMPARE(file.error, PictureError::Cancelled);
    QCOMPARE(messages.count(), 1);
    const desktop::Message &asked = messages.messages().first();
    QCOMPARE(asked.style, desktop::kMbYesNo | desktop::kMbQuestion);
    QVERIFY2(asked.text.contains(QStringLiteral("16000 × 16000 ピクセル")), qPrintable(asked.text));
    QVERIFY2(asked.text.contains(QStringLiteral(" MB ")), qPrintable(asked.text));

    // A picture below the line is not asked about.
    messages.clear();
    QCOMPARE(pictures::loadPictureBytes(png(QSize(20, 10)), &window).error, PictureError::None);
    QCOMPARE(messages.count(), 0);
}

// 8192 x 16384 pixels at four bytes each are 512 MiB exactly: decoded without
// a question. One row more is asked about. In a child process whose address
// space cannot grow by the picture, so the unasked one fails for memory
// instead of taking it; the free memory is a fixed figure, far above both.
void TestPictureLoader::questionStartsAboveExactly512MiB()
{
    QCOMPARE(qint64(8192) * 16384 * 4, pictures::kAskAboveBytes);
    const pictures::AvailableMemoryStandIn plenty([] { return qint64(8) << 30; });
    const int status = exitStatusUnderAddressLimit(qint64(128) << 20, [] {
        MessageRecorder messages; // answers no to a question
        QWidget window;
        const pictures::PictureFile atTheLine =
            pictures::loadPictureBytes(bmpHeaders(QSize(8192, 16384)), &window);
        if (messages.count() != 0)
            return 1;
        if (atTheLine.error != PictureError::OutOfMemory
            || atTheLine.bytesNeeded != pictures::kAskAboveBytes)
            return 2;
        const pictures::PictureFile aRowMore =
            pictures::loadPictureBytes(bmpHeaders(QSize(8192, 16385)), &window);
        if (messages.count() != 1)
            return 3;
        if (!messages.messages().first().text.contains(QStringLiteral("8192 × 16385 ピクセル")))
            return 4;
        return aRowMore.error == PictureError::Cancelled ? 0 : 5;
    });
    QCOMPARE(status, 0);
}

void TestPictureLoader::fifoDoesNotWait()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.jpg"));
    QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QWidget window;
    QCOMPARE(pictures::loadPicture(path, &window).error, PictureError::NotAPicture);
}

namespace {

// A GIF whose logical screen is screen, holding one frame of 1 x 1.
QByteArray gifWithScreen(QSize screen)
{
    QByteArray gif = QByteArray::fromBase64("R0lGODlhgD6APoAAAAAAAP///ywAAAAAAQABAAACAkQBADs=");
    gif[6] = char(screen.width() & 0xFF);
    gif[7] = char(screen.width() >> 8);
    gif[8] = char(screen.height() & 0xFF);
    gif[9] = char(screen.height() >> 8);
    return gif;
}

} // namespace

void TestPictureLoader::screenLargerThanFrameAsksFirst_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("opened") << "file";
    QTest::newRow("dropped or given as bytes") << "bytes";
    QTest::newRow("pasted") << "paste";
}

void TestPictureLoader::screenLargerThanFrameAsksFirst()
{
    QFETCH(QString, way);
    // 35 bytes: a screen of 16000 x 16000 around a frame of 1 x 1.
    const QByteArray gif = gifWithScreen(QSize(16000, 16000));
    QCOMPARE(gif.size(), 35);
    MessageRecorder messages; // answers no to a question
    QWidget window;
    QTemporaryDir dir;
    pictures::PictureFile file;
    if (way == QLatin1String("file")) {
        QFile out(dir.filePath(QStringLiteral("bomb.gif")));
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(gif) == gif.size());
        out.close();
        file = pictures::loadPicture(out.fileName(), &window);
    } else if (way == QLatin1String("bytes")) {
        file = pictures::loadPictureBytes(gif, &window);
    } else {
        auto *data = new QMimeData; // the clipboard takes it
        data->setData(QStringLiteral("image/gif"), gif);
        QGuiApplication::clipboard()->setMimeData(data);
        file = pictures::pastePicture(&window);
    }
    QCOMPARE(file.error, PictureError::Cancelled);
    QVERIFY(file.image.isNull());
    QCOMPARE(messages.count(), 1);
    const desktop::Message &asked = messages.messages().first();
    QCOMPARE(asked.style, desktop::kMbYesNo | desktop::kMbQuestion);
    QVERIFY2(asked.text.contains(QStringLiteral("16000 × 16000 ピクセル")), qPrintable(asked.text));
}

void TestPictureLoader::screenSizeIsWhatIsShown()
{
    // Below the question's line, the picture is the screen, as the header said.
    MessageRecorder messages;
    QWidget window;
    const pictures::PictureFile file = pictures::loadPictureBytes(gifWithScreen(QSize(300, 200)), &window);
    QCOMPARE(file.error, PictureError::None);
    QCOMPARE(messages.count(), 0);
    QCOMPARE(file.image.size(), QSize(300, 200));
    QCOMPARE(file.size, QSize(300, 200));
}

QTEST_MAIN(TestPictureLoader)
#include "tst_pictureloader.moc"
