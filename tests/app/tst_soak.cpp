// Long drags: 100,000 pointer moves with a button held, over the colour field
// and over a large image, each a full pick. The process must not grow: its
// memory after the last move is what it was after the first thousand.
#include "controls.h"
#include "messagerecorder.h"
#include "resident.h"

#include "image/form3.h"
#include "main/colormodel.h"
#include "main/form1.h"
#include "controls/button.h"
#include "controls/picturebox.h"
#include "controls/textbox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kMoves = 100000;
constexpr int kWarmUp = 1000;
// What the allocator and Qt's caches still take on after the warm-up (about
// half of this, reached within the first 40,000 moves, then flat); a leak of
// ten bytes a move would pass it.
constexpr qint64 kNoiseBytes = 1024 * 1024;

// Under AddressSanitizer the process's memory also holds the sanitizer's own
// records, which grow with every new call path; there the drags still run (so
// that a late use of freed memory is caught) and LeakSanitizer looks for leaks.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryIsMeasurable = false;
#else
constexpr bool kMemoryIsMeasurable = true;
#endif

void checkFlat(qint64 afterWarmUp, qint64 atEnd)
{
    QVERIFY(afterWarmUp > 0 && atEnd > 0);
    if (!kMemoryIsMeasurable)
        QSKIP("memory is not measurable under AddressSanitizer; LeakSanitizer checks leaks");
    QVERIFY2(atEnd - afterWarmUp < kNoiseBytes,
             qPrintable(QStringLiteral("grew by %1 KiB").arg((atEnd - afterWarmUp) / 1024)));
}

void send(QWidget *target, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags over the box in a zigzag that also leaves it now and then; returns the
// memory after the warm-up and at the end.
std::pair<qint64, qint64> drag(QWidget *box)
{
    const QSize size = box->size();
    send(box, QEvent::MouseButtonPress, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton);
    qint64 afterWarmUp = -1;
    for (int i = 0; i < kMoves; ++i) {
        const double x = (i * 7) % (size.width() + 40) - 20.0;
        const double y = (i * 3) % (size.height() + 20) - 10.0;
        send(box, QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton);
        if (i % 500 == 0)
            QCoreApplication::processEvents(); // paints and timer ticks, as between real moves
        if (i + 1 == kWarmUp)
            afterWarmUp = residentBytes();
    }
    send(box, QEvent::MouseButtonRelease, QPointF(1, 1), Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    return {afterWarmUp, residentBytes()};
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_messages = std::make_unique<MessageRecorder>();
        m_form = std::make_unique<mainwindow::Form1>();
        m_form->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    }
    void cleanup()
    {
        QCOMPARE(m_messages->count(), 0);
        m_form.reset();
        m_messages.reset();
    }

    void dragOverTheColourField()
    {
        // A hue first, so that the field holds the gradient.
        QTest::mouseClick(control<controls::PictureBox>(*m_form, QStringLiteral("Picture1")),
                          Qt::LeftButton, {}, QPoint(5, 100));
        const auto [warm, end] = drag(control<controls::PictureBox>(*m_form, QStringLiteral("Col")));
        QCOMPARE(control<controls::TextBox>(*m_form, QStringLiteral("Text1"))->text().size(), 6);
        checkFlat(warm, end);
    }

    void dragOverALargeImage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("large.bmp"));
        QImage picture(4000, 3000, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        QVERIFY(picture.save(path));
        picture = QImage();
        QTest::mouseClick(control<controls::Button>(*m_form, QStringLiteral("Command3")),
                          Qt::LeftButton);
        image::Form3 *image = m_form->imageWindow();
        QVERIFY(image);
        QVERIFY(image->openPicture(path));
        QCOMPARE(image->PicBm->interiorSize(), QSize(4000, 3000));
        const auto [warm, end] = drag(image->PicBm);
        checkFlat(warm, end);
    }

private:
    std::unique_ptr<MessageRecorder> m_messages;
    std::unique_ptr<mainwindow::Form1> m_form;
};

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
