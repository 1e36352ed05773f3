// The picker where the session is Wayland: it asks the portal (a fake one on a
// private bus) and reports what it answers; where nothing can pick, it says so.
#include "fakeportal.h"
#include "messagerecorder.h"
#include "screenpicker/screencover.h"
#include "screenpicker/screenpicker.h"
#include "desktop/screencapture.h"
#include "desktop/screenpickpath.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using screenpicker::ScreenPicker;

class TestScreenPickerPortal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { qputenv("WAYLAND_DISPLAY", "wayland-tintelo-test"); }
    void answers_data();
    void answers();
    void captureOnlyWithoutPortal_data();
    void captureOnlyWithoutPortal();
    void nothingCanPick();
    void ignoredWhileOn();
};

void TestScreenPickerPortal::answers_data()
{
    QTest::addColumn<QStringList>("options"); // "none": no portal at all
    QTest::addColumn<int>("picked");          // the colour, -1 for none
    QTest::addColumn<bool>("cancelled");

    QTest::newRow("colour") << QStringList{"--color", "1,0,0.2"} << core::MakeRgb(255, 0, 0x33) << false;
    QTest::newRow("grey") << QStringList{"--color", "0.5,0.5,0.5"} << core::MakeRgb(128, 128, 128) << false;
    QTest::newRow("cancelled") << QStringList{"--answer", "cancel"} << -1 << true;
    QTest::newRow("ended") << QStringList{"--answer", "end"} << -1 << false;
    QTest::newRow("version 1") << QStringList{"--version", "1"} << -1 << false;
    QTest::newRow("no portal") << QStringList{"none"} << -1 << false;
    QTest::newRow("never answers") << QStringList{"--answer", "never"} << -1 << false;
}

void TestScreenPickerPortal::answers()
{
    QFETCH(QStringList, options);
    QFETCH(int, picked);
    QFETCH(bool, cancelled);

    QCOMPARE(desktop::screenPickPaths(), QList<desktop::ScreenPickPath>{desktop::ScreenPickPath::Portal});
    std::unique_ptr<FakePortal> portal;
    if (options != QStringList{"none"}) {
        portal = std::make_unique<FakePortal>(options);
        QVERIFY(portal->ready());
    }
    MessageRecorder messages;
    QWidget main;
    main.show();
    ScreenPicker picker;
    picker.setPortalTimeout(options.contains(QStringLiteral("never")) ? 300 : 15000);
    QSignalSpy pickedSpy(&picker, &ScreenPicker::picked);
    QSignalSpy cancelledSpy(&picker, &ScreenPicker::cancelled);
    QSignalSpy unavailableSpy(&picker, &ScreenPicker::unavailable);
    QSignalSpy activeSpy(&picker, &ScreenPicker::activeChanged);
    picker.start(&main);
    QVERIFY(picker.isActive());
    QCOMPARE(activeSpy.size(), 1);
    QCOMPARE(activeSpy.at(0).at(0).toBool(), true);
    QTRY_COMPARE(pickedSpy.size() + cancelledSpy.size() + unavailableSpy.size(), 1);
    QVERIFY(!picker.isActive());
    // The pick's end is told however it ended, so that its button comes back.
    QCOMPARE(activeSpy.size(), 2);
    QCOMPARE(activeSpy.at(1).at(0).toBool(), false);
    QVERIFY(picker.covers().isEmpty());

    const bool unavailable = picked < 0 && !cancelled;
    QCOMPARE(pickedSpy.size(), picked >= 0 ? 1 : 0);
    if (picked >= 0)
        QCOMPARE(pickedSpy.at(0).at(0).value<core::ColorValue>(), picked);
    QCOMPARE(cancelledSpy.size(), cancelled ? 1 : 0);
    QCOMPARE(unavailableSpy.size(), unavailable ? 1 : 0);
    // Only where nothing could pick is the user told, once.
    QCOMPARE(messages.texts(),
             unavailable ? QStringList{ScreenPicker::unavailableMessage()} : QStringList{});
    QCOMPARE(ScreenPicker::unavailableMessage(), QStringLiteral("この環境では画面から色を取得できません。"));
}

void TestScreenPickerPortal::captureOnlyWithoutPortal_data()
{
    QTest::addColumn<QStringList>("options"); // "none": no portal at all
    QTest::addColumn<QRgb>("screen");         // the colour the capture gives
    QTest::addColumn<int>("captures");        // how often the screen is captured
    QTest::addColumn<bool>("captured");       // whether a frozen screen shows

    const QRgb blue = qRgb(0x12, 0x34, 0x56);
    const QRgb black = qRgb(0, 0, 0);
    // Nothing was asked: the X server's capture (XWayland's) is the way left.
    QTest::newRow("no portal") << QStringList{"none"} << blue << 1 << true;
    QTest::newRow("version 1") << QStringList{"--version", "1"} << blue << 1 << true;
    QTest::newRow("no PickColor") << QStringList{"--no-pick-color"} << blue << 1 << true;
    // XWayland's root all black: nothing of the screen to pick from, so the
    // user is told instead of facing a black screen.
    QTest::newRow("no portal, all-black capture") << QStringList{"none"} << black << 1 << false;
    QTest::newRow("no PickColor, all-black capture")
        << QStringList{"--no-pick-color"} << black << 1 << false;
    // The portal was asked: the user is told, and no screen freezes long after
    // the press.
    QTest::newRow("ended") << QStringList{"--answer", "end"} << blue << 0 << false;
    QTest::newRow("never answers") << QStringList{"--answer", "never"} << blue << 0 << false;
    QTest::newRow("version as a string") << QStringList{"--version-type", "s"} << blue << 0
                                         << false;
    QTest::newRow("portal leaves mid-call") << QStringList{"--answer", "vanish"} << blue << 0
                                            << false;
}

void TestScreenPickerPortal::captureOnlyWithoutPortal()
{
    QFETCH(QStringList, options);
    QFETCH(QRgb, screen);
    QFETCH(int, captures);
    QFETCH(bool, captured);

    // As under XWayland: the portal first, then the capture.
    int capturesSeen = 0;
    const QRect geometry(0, 0, 64, 48);
    QImage picture(geometry.size(), QImage::Format_RGB32);
    picture.fill(screen);
    const desktop::ScreenCapturer capturer([&] {
        ++capturesSeen;
        return QList<desktop::ScreenPicture>{{geometry, picture}};
    });
    QCOMPARE(desktop::screenPickPaths(),
             (QList<desktop::ScreenPickPath>{desktop::ScreenPickPath::Portal,
                                             desktop::ScreenPickPath::Capture}));
    std::unique_ptr<FakePortal> portal;
    if (options != QStringList{"none"}) {
        portal = std::make_unique<FakePortal>(options);
        QVERIFY(portal->ready());
    }
    MessageRecorder messages;
    ScreenPicker picker;
    picker.setPortalTimeout(options.contains(QStringLiteral("never")) ? 300 : 15000);
    QSignalSpy cancelledSpy(&picker, &ScreenPicker::cancelled);
    QSignalSpy unavailableSpy(&picker, &ScreenPicker::unavailable);
    picker.start(nullptr);

    if (captured) {
        QTRY_COMPARE(picker.covers().size(), 1);
        QCOMPARE(capturesSeen, captures);
        QTest::keyClick(picker.covers().front(), Qt::Key_Escape);
        QCOMPARE(cancelledSpy.size(), 1);
        QVERIFY(messages.texts().isEmpty());
    } else {
        QTRY_COMPARE(unavailableSpy.size(), 1);
        QCOMPARE(messages.texts(), QStringList{ScreenPicker::unavailableMessage()});
        QCOMPARE(capturesSeen, captures);
        QVERIFY(picker.covers().isEmpty());
    }
    QVERIFY(!picker.isActive());
    QCOMPARE(cancelledSpy.size() + unavailableSpy.size(), 1);
}

void TestScreenPickerPortal::nothingCanPick()
{
    // Offscreen and not Wayland: no path at all.
    qunsetenv("WAYLAND_DISPLAY");
    QVERIFY(desktop::screenPickPaths().isEmpty());
    MessageRecorder messages;
    ScreenPicker picker;
    QSignalSpy unavailableSpy(&picker, &ScreenPicker::unavailable);
    picker.start(nullptr);
    QCOMPARE(unavailableSpy.size(), 0);
    QVERIFY(messages.texts().isEmpty());
    QTRY_COMPARE(unavailableSpy.size(), 1);
    QCOMPARE(messages.texts(), QStringList{ScreenPicker::unavailableMessage()});
}

void TestScreenPickerPortal::ignoredWhileOn()
{
    FakePortal portal({"--answer", "never"});
    QVERIFY(portal.ready());
    MessageRecorder messages;
    ScreenPicker picker;
    picker.setPortalTimeout(300);
    QSignalSpy unavailableSpy(&picker, &ScreenPicker::unavailable);
    picker.start(nullptr);
    picker.start(nullptr);
    QTRY_COMPARE(unavailableSpy.size(), 1);
    QTest::qWait(400);
    QCOMPARE(unavailableSpy.size(), 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(portal.lines().filter(QStringLiteral("pick ")).size(), 1);
}

QTEST_MAIN(TestScreenPickerPortal)
#include "tst_screenpicker_portal.moc"
