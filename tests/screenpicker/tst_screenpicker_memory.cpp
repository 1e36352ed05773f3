// A pick gives back what it held, on a 4K screen (the offscreen platform's,
// see screen4k.json): the frozen screen and the covering window's backing
// store, a screen's size each, are no longer resident once the pick has ended,
// however many picks came before.
#include "screenpicker/screenpicker.h"
#include "screenpicker/screencover.h"
#include "desktop/screencapture.h"
#include "resident.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class TestScreenPickerMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picksLeaveNoScreenBehind();
};

void TestScreenPickerMemory::picksLeaveNoScreenBehind()
{
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the sanitizer's allocator keeps freed memory in quarantine");
#endif
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(geometry.size(), QSize(3840, 2160));
    const desktop::ScreenCapturer capturer([geometry] {
        QImage picture(geometry.size(), QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        return QList<desktop::ScreenPicture>{{geometry, picture}};
    });
    const auto pick = [] {
        screenpicker::ScreenPicker picker;
        picker.start(nullptr);
        QCoreApplication::processEvents();
        QVERIFY(!picker.covers().isEmpty());
        QTest::keyClick(picker.covers().front(), Qt::Key_Escape);
        QVERIFY(!picker.isActive());
        // The covers go as the event loop deletes them, and what they held
        // on its next turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    // The first pick pays what any first one does, and its freed screen
    // raises the C library's mapping threshold: later screens come from the
    // heap, where only handing them back frees them.
    pick();
    const qint64 before = residentBytes();
    QVERIFY(before > 0);
    for (int i = 0; i < 3; ++i)
        pick();
    const qint64 after = residentBytes();
    // A screen is 31.6 MiB here.
    QVERIFY2(after < before + (qint64(8) << 20),
             qPrintable(QStringLiteral("%1 MiB after the first pick, %2 MiB after three more")
                            .arg(before >> 20)
                            .arg(after >> 20)));
}

QTEST_MAIN(TestScreenPickerMemory)
#include "tst_screenpicker_memory.moc"
