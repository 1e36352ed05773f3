// The screen picker's start while a pick is on, with a capture of our own in
// place of the screens'.
#include "screenpicker/screencover.h"
#include "screenpicker/screenpicker.h"

#include "desktop/screencapture.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using screenpicker::ScreenCover;
using screenpicker::ScreenPicker;

namespace {

int coversOnScreen()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<ScreenCover *>(w) && w->isVisible();
    return n;
}

} // namespace

class TestScreenPicker : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartWhilePickingIsIgnored();
};

void TestScreenPicker::secondStartWhilePickingIsIgnored()
{
    int captures = 0;
    const desktop::ScreenCapturer capturer([&captures] {
        ++captures;
        QScreen *screen = QGuiApplication::primaryScreen();
        QImage picture(screen->geometry().size(), QImage::Format_RGB32);
        picture.fill(qRgb(10, 20, 30));
        return QList<desktop::ScreenPicture>{{screen->geometry(), picture}};
    });
    QWidget main;
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    ScreenPicker picker;
    QSignalSpy active(&picker, &ScreenPicker::activeChanged);
    QSignalSpy cancelled(&picker, &ScreenPicker::cancelled);
    QSignalSpy picked(&picker, &ScreenPicker::picked);
    QSignalSpy unavailable(&picker, &ScreenPicker::unavailable);

    picker.start(&main);
    QVERIFY(picker.isActive());
    QCOMPARE(captures, 1);
    QCOMPARE(picker.covers().size(), 1);
    ScreenCover *cover = picker.covers().front();
    QVERIFY(QTest::qWaitForWindowExposed(cover));

    // A second start, by whatever way it comes, while the first is on.
    picker.start(&main);
    QCoreApplication::processEvents();
    QCOMPARE(captures, 1);
    QCOMPARE(picker.covers().size(), 1);
    QCOMPARE(picker.covers().front(), cover);
    QCOMPARE(coversOnScreen(), 1);
    QCOMPARE(active.size(), 1);

    // The one pick ends once, and takes its one cover with it.
    QTest::keyClick(cover, Qt::Key_Escape);
    QTRY_COMPARE(cancelled.size(), 1);
    QVERIFY(!picker.isActive());
    QVERIFY(picker.covers().isEmpty());
    QTRY_COMPARE(coversOnScreen(), 0);
    QCOMPARE(active.size(), 2);
    QCOMPARE(picked.size() + unavailable.size(), 0);
    QCoreApplication::processEvents();
    QCOMPARE(cancelled.size(), 1);

    // Once ended, a start captures again.
    picker.start(&main);
    QCOMPARE(captures, 2);
    QCOMPARE(picker.covers().size(), 1);
    QTest::keyClick(picker.covers().front(), Qt::Key_Escape);
    QTRY_COMPARE(cancelled.size(), 2);
}

QTEST_MAIN(TestScreenPicker)
#include "tst_screenpicker.moc"
