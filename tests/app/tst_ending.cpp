// Ending the running program, under an X server with a window manager and a
// clipboard manager: "終了" and the close box end it with exit code 0, and the
// code copied last stays on the clipboard after it has gone.
#include "clipboardmanager.h"
#include "x11probe.h"

#include "controls/twips.h"

#include <QProcess>
#include <QTest>

namespace {

QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(10000))
        return "(" + program.toUtf8() + " did not finish)";
    return p.readAllStandardOutput();
}

QByteArray clipboardText()
{
    return run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"});
}

} // namespace

class TestEnding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void endKeepsTheCopiedCode_data();
    void endKeepsTheCopiedCode();

private:
    void click(double xTwips, double yTwips)
    {
        const QPoint p = m_origin + QPoint(controls::twipsToPixels(xTwips),
                                           controls::twipsToPixels(yTwips));
        run(QStringLiteral("xdotool"),
            {"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }

    QProcess m_program;
    X11Probe m_probe;
    X11Probe::Window m_window = 0;
    QPoint m_origin;
};

void TestEnding::init()
{
    QVERIFY(m_probe.connected());
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(QStringLiteral(TINTELO_BINARY), {});
    QVERIFY(m_program.waitForStarted());
    QByteArray found;
    QTRY_VERIFY_WITH_TIMEOUT(
        !(found = run("xdotool", {"search", "--onlyvisible", "--name", "^Tintelo "})).trimmed().isEmpty(),
        10000);
    m_window = found.trimmed().split('\n').first().toUInt();
    QTRY_VERIFY(m_probe.managed(m_window));
    m_origin = m_probe.geometry(m_window).topLeft();
    QTest::qWait(200); // the first paint
}

void TestEnding::cleanup()
{
    if (m_program.state() != QProcess::NotRunning) {
        m_program.kill();
        m_program.waitForFinished();
    }
}

void TestEnding::endKeepsTheCopiedCode_data()
{
    QTest::addColumn<bool>("byCloseBox");
    QTest::newRow("終了") << false;
    QTest::newRow("close box") << true;
}

void TestEnding::endKeepsTheCopiedCode()
{
    QFETCH(bool, byCloseBox);
    ClipboardManager manager;
    QVERIFY(manager.running());

    // Red 255 into the text colour (the red box: Frame1 at 4560, 120, the box
    // at 3000, 240 in it), then its "COPY".
    click(4560 + 3000 + 180, 120 + 240 + 135);
    run("xdotool", {"key", "ctrl+a", "BackSpace", "2", "5", "5"});
    click(6720 + 300, 1560 + 140);
    QTRY_COMPARE(clipboardText(), QByteArray("FF0000")); // from the program itself

    if (byCloseBox)
        m_probe.requestClose(m_window);
    else
        click(7080 + 547, 3000 + 187);
    QVERIFY(m_program.waitForFinished(20000));
    QCOMPARE(m_program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_program.exitCode(), 0);

    // The program handed the code to the manager on its way out, which now
    // serves it.
    QCOMPARE(manager.handovers(), 1);
    QCOMPARE(manager.saved(), QByteArray("FF0000"));
    QCOMPARE(clipboardText(), QByteArray("FF0000"));
}

QTEST_GUILESS_MAIN(TestEnding)
#include "tst_ending.moc"
