// Where a window first appears, on a real X server with no window manager,
// the test acting as the manager that reports a frame late: a loaded machine
// can expose the window before the manager has told its frame.
#include "controls/form.h"
#include "desktop/windowhints.h"
#include "x11probe.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

class TestFormX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY(m_probe.connected());
    }
    void centredAgainAtEachReportOfItsFrame();
    void movedWindowStaysWhereItIs();

private:
    // The client area's place that centres the window with this frame.
    static QPoint centredWith(const controls::Form &w, const QMargins &frame)
    {
        QRect framed(QPoint(), w.size().grownBy(frame));
        framed.moveCenter(w.screen()->availableGeometry().center());
        return framed.topLeft() + QPoint(frame.left(), frame.top());
    }
    // Reports a frame as a manager does (left, right, top, bottom) and waits
    // until the program can read it.
    void report(const controls::Form &w, const QMargins &frame)
    {
        m_probe.setCardinals(w.winId(), "_NET_FRAME_EXTENTS",
                             {std::uint32_t(frame.left()), std::uint32_t(frame.right()),
                              std::uint32_t(frame.top()), std::uint32_t(frame.bottom())});
        QTRY_COMPARE(desktop::reportedFrame(&w), std::optional<QMargins>(frame));
    }
    X11Probe m_probe;
};

void TestFormX11::centredAgainAtEachReportOfItsFrame()
{
    controls::Form w;
    w.setFixedSize(301, 200);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Nothing framed it yet.
    QTRY_COMPARE(m_probe.geometry(w.winId()).topLeft(), centredWith(w, {}));

    const QMargins frame(4, 30, 6, 2);
    report(w, frame);
    QTRY_COMPARE(m_probe.geometry(w.winId()).topLeft(), centredWith(w, frame));
    QCOMPARE(m_probe.geometry(w.winId()).size(), QSize(301, 200));

    // The manager changes the frame while it takes the window in.
    const QMargins thinner(1, 19, 1, 1);
    report(w, thinner);
    QTRY_COMPARE(m_probe.geometry(w.winId()).topLeft(), centredWith(w, thinner));
}

void TestFormX11::movedWindowStaysWhereItIs()
{
    controls::Form w;
    w.setFixedSize(200, 120);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QPoint elsewhere(40, 50);
    w.setGeometry(QRect(elsewhere, w.size()));
    QTRY_COMPARE(m_probe.geometry(w.winId()).topLeft(), elsewhere);

    report(w, QMargins(4, 30, 6, 2));
    QTest::qWait(200); // the report's event has been read; give it time to act
    QCOMPARE(m_probe.geometry(w.winId()).topLeft(), elsewhere);
}

QTEST_MAIN(TestFormX11)
#include "tst_form_x11.moc"
