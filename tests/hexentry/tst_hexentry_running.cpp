// Starts the program under the test's own X server and window manager and uses
// the hex entry dialog as a user would: double-click, keys, clicks and the
// window manager's close, reading back what the screen shows.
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

// A window property holding window ids, as xprop prints it ("... # 0x400006, 0x400014").
QList<qulonglong> windowIds(const QStringList &xpropArgs)
{
    QList<qulonglong> ids;
    const QString line = run("xprop", xpropArgs);
    for (const QString &id : line.section('#', 1).split(',', Qt::SkipEmptyParts))
        ids << id.trimmed().toULongLong(nullptr, 16);
    return ids;
}

// The managed window with this title, or an empty string.
QString managedWindow(const QString &title)
{
    for (qulonglong id : windowIds({"-root", "_NET_CLIENT_LIST"})) {
        const QString window = QString::number(id);
        if (run("xdotool", {"getwindowname", window}) == title)
            return window;
    }
    return {};
}

} // namespace

class TestHexEntryRunning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void codeFromDialogReachesSwatch();
    void windowManagerCloseActsAsCancel();

private:
    QPoint at(QPoint origin, double xTwips, double yTwips) const
    {
        return origin + QPoint(controls::twipsToPixels(xTwips), controls::twipsToPixels(yTwips));
    }
    void click(QPoint origin, double xTwips, double yTwips, int times = 1)
    {
        const QPoint p = at(origin, xTwips, yTwips);
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "--repeat",
                 QString::number(times), "--delay", "80", "1"});
    }
    QColor screenColour(double xTwips, double yTwips) const
    {
        const QPoint p = at(m_origin, xTwips, yTwips);
        return QGuiApplication::primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
    }
    // Double-clicks a hex field of the main window and waits for the dialog.
    void openDialog(double fieldLeft, double fieldTop);

    QProcess m_program;
    QString m_window;
    QPoint m_origin;
    QString m_dialog;
    QPoint m_dialogOrigin;
};

void TestHexEntryRunning::init()
{
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(QStringLiteral(TINTELO_BINARY), {});
    QVERIFY(m_program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!(m_window = managedWindow("Tintelo     [Version3.000]")).isEmpty(), 10000);
    // The window manager decorates and places the window once it is mapped.
    QTest::qWait(500);
    m_origin = clientOrigin(m_window);
}

void TestHexEntryRunning::cleanup()
{
    m_program.kill();
    m_program.waitForFinished();
}

void TestHexEntryRunning::openDialog(double fieldLeft, double fieldTop)
{
    click(m_origin, fieldLeft + 360, fieldTop + 135, 2);
    QTRY_VERIFY_WITH_TIMEOUT(!(m_dialog = managedWindow("数値の入力")).isEmpty(), 5000);
    m_dialogOrigin = clientOrigin(m_dialog);
    QTRY_COMPARE_WITH_TIMEOUT(windowIds({"-root", "_NET_ACTIVE_WINDOW"}),
                              QList<qulonglong>{m_dialog.toULongLong()}, 5000);
}

void TestHexEntryRunning::codeFromDialogReachesSwatch()
{
    openDialog(5640, 1995); // Text2, the background colour
    if (QTest::currentTestFailed())
        return;
    // The window manager knows it belongs to the main window.
    QCOMPARE(windowIds({"-id", m_dialog, "WM_TRANSIENT_FOR"}),
             QList<qulonglong>{m_window.toULongLong()});

    // A click on the disabled main window leaves the dialog on top and with the keyboard.
    click(m_origin, 200, 200);
    QTest::qWait(300);
    QCOMPARE(windowIds({"-root", "_NET_CLIENT_LIST_STACKING"}).last(), m_dialog.toULongLong());
    QTRY_COMPARE_WITH_TIMEOUT(windowIds({"-root", "_NET_ACTIVE_WINDOW"}),
                              QList<qulonglong>{m_dialog.toULongLong()}, 5000);
    // The screen still shows the main window's white background swatch.
    QCOMPARE(screenColour(6390 + 127, 2010 + 127), QColor(Qt::white));

    xdotool({"key", "ctrl+a", "BackSpace", "0", "0", "f", "f", "0", "0"});
    click(m_dialogOrigin, 1440 + 480, 120 + 180); // "入 力"
    QTRY_VERIFY_WITH_TIMEOUT(managedWindow("数値の入力").isEmpty(), 5000);
    QTRY_COMPARE(screenColour(6390 + 127, 2010 + 127), QColor(0, 255, 0));
    // The text colour's swatch keeps its design grey.
    QCOMPARE(screenColour(6390 + 127, 1575 + 127), QColor(0xC0, 0xC0, 0xC0));
}

void TestHexEntryRunning::windowManagerCloseActsAsCancel()
{
    openDialog(5640, 1560); // Text1, the text colour
    if (QTest::currentTestFailed())
        return;
    xdotool({"key", "ctrl+a", "BackSpace", "f", "f", "0", "0", "0", "0"});
    xdotool({"key", "alt+F4"});
    QTRY_VERIFY_WITH_TIMEOUT(managedWindow("数値の入力").isEmpty(), 5000);
    QVERIFY(!managedWindow("Tintelo     [Version3.000]").isEmpty());

    // The main window takes input again; the typed code was not applied.
    click(m_origin, 4560 + 3000 + 180, 120 + 600 + 135); // green box
    xdotool({"key", "ctrl+a", "BackSpace", "1", "2", "8"});
    QTRY_COMPARE(screenColour(6390 + 127, 1575 + 127), QColor(0, 128, 0));
}

QTEST_MAIN(TestHexEntryRunning)
#include "tst_hexentry_running.moc"
