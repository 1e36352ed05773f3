// Starts the program under the test's own X server and window manager, opens
// the product information window with its button and drives it with xdotool,
// reading back what the screen shows: the link's frame under the pointer, the
// frame going out when the pointer leaves straight out of the window, and the
// window moved by a drag on its surface.
#include "controls/twips.h"

#include "xtools.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>

namespace {

using namespace xtools;

QPoint origin(const QString &window) { return clientOrigin(window); }

void pointerTo(QPoint at) { xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())}); }

const QColor kLit(116, 132, 207);
const QColor kDark(90, 96, 114);

} // namespace

class TestSeihinDesktop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowsShowTheIcon();
    void frameGoesOutWhenThePointerLeavesStraightOut();
    void dragOnTheSurfaceMovesTheWindow();

private:
    // Points of the product window, in its client area's pixels.
    QPoint link1() const { return m_origin + QPoint(12 + 10 + 40, 104 + 2 + 8); }
    QPoint frame1Margin() const { return m_origin + QPoint(12 + 4, 104 + 10); }
    QPoint surface() const { return m_origin + QPoint(200, 80); }

    QProcess m_program;
    QString m_main;
    QString m_window;
    QPoint m_origin;
};

void TestSeihinDesktop::init()
{
    cleanup(); // what a failed start left running
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(QStringLiteral(TINTELO_BINARY), {});
    QVERIFY(m_program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!(m_main = findWindow(QStringLiteral("^Tintelo "))).isEmpty(), 10000);
    QTest::qWait(200); // the first paint
    // "製品情報" at 4680, 3000 (1095 x 375 twips) in the main window.
    const QPoint button = origin(m_main)
                          + QPoint(controls::twipsToPixels(4680 + 547), controls::twipsToPixels(3000 + 187));
    xdotool({"mousemove", QString::number(button.x()), QString::number(button.y()), "click", "1"});
    QTRY_VERIFY_WITH_TIMEOUT(!(m_window = findWindow(QStringLiteral("^製品情報$"))).isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(screenColour(origin(m_window) + QPoint(200, 80)), kDark, 5000);
    m_origin = origin(m_window);
}

void TestSeihinDesktop::cleanup()
{
    m_program.kill();
    m_program.waitForFinished();
}

void TestSeihinDesktop::windowsShowTheIcon()
{
    for (const QString &window : {m_main, m_window}) {
        const QString icon = run(QStringLiteral("xprop"), {"-id", window, "_NET_WM_ICON"});
        QVERIFY2(icon.startsWith(QLatin1String("_NET_WM_ICON(CARDINAL)")), qPrintable(icon));
    }
}

void TestSeihinDesktop::frameGoesOutWhenThePointerLeavesStraightOut()
{
    for (const QPoint outside : {m_origin + QPoint(-150, -120), m_origin + QPoint(700, 40)}) {
        pointerTo(link1());
        QTRY_COMPARE(screenColour(frame1Margin()), kLit);
        // One jump from the link to a point outside the window.
        pointerTo(outside);
        QTRY_COMPARE(screenColour(frame1Margin()), kDark);
    }
}

void TestSeihinDesktop::dragOnTheSurfaceMovesTheWindow()
{
    pointerTo(surface());
    xdotool({"mousedown", "3"});
    pointerTo(surface() + QPoint(60, 40));
    xdotool({"mouseup", "3"});
    QTest::qWait(300);
    QCOMPARE(origin(m_window), m_origin);

    pointerTo(surface());
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        QTest::qWait(50);
        pointerTo(surface() + QPoint(15 * step, 10 * step));
    }
    xdotool({"mouseup", "1"});
    QTRY_COMPARE(origin(m_window), m_origin + QPoint(60, 40));

    // After the move the links still answer the pointer.
    m_origin = origin(m_window);
    pointerTo(link1());
    QTRY_COMPARE(screenColour(frame1Margin()), kLit);
    pointerTo(m_origin + QPoint(-150, -120));
    QTRY_COMPARE(screenColour(frame1Margin()), kDark);
}

QTEST_MAIN(TestSeihinDesktop)
#include "tst_seihin_desktop.moc"
