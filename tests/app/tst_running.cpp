// Starts the program under the test's own X server (no window manager) and
// drives it with xdotool at the places of the window design, reading back
// what the screen shows.
#include "controls/twips.h"

#include "xtools.h"

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>

namespace {

using namespace xtools;

} // namespace

class TestRunning : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void opensCentredAtItsSize();
    void typedValuesReachTheSwatches();
    void japaneseTitlesReadInAnyLocale_data();
    void japaneseTitlesReadInAnyLocale();

private:
    // A point of the client area, given in twips, on the screen.
    QPoint at(double xTwips, double yTwips) const
    {
        return m_origin + QPoint(controls::twipsToPixels(xTwips), controls::twipsToPixels(yTwips));
    }
    void click(double xTwips, double yTwips)
    {
        const QPoint p = at(xTwips, yTwips);
        xdotool({"mousemove", QString::number(p.x()), QString::number(p.y()), "click", "1"});
    }
    QColor screenColour(double xTwips, double yTwips) const
    {
        const QPoint p = at(xTwips, yTwips);
        return QGuiApplication::primaryScreen()->grabWindow(0, p.x(), p.y(), 1, 1).toImage().pixelColor(0, 0);
    }

    QProcess m_program;
    QString m_window;
    QPoint m_origin;
    QSize m_size;
};

void TestRunning::init()
{
    m_program.setProcessChannelMode(QProcess::ForwardedChannels);
    m_program.start(QStringLiteral(TINTELO_BINARY), {});
    QVERIFY(m_program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(
        !(m_window = run("xdotool", {"search", "--onlyvisible", "--name", "^Tintelo "})).isEmpty(),
        10000);
    m_window = m_window.section(QLatin1Char('\n'), 0, 0);
    // "Position: x,y (screen: 0)" and "Geometry: wxh"
    const QString geometry = run("xdotool", {"getwindowgeometry", m_window});
    const auto pos = geometry.section(QStringLiteral("Position: "), 1).section(QLatin1Char(' '), 0, 0);
    const auto size = geometry.section(QStringLiteral("Geometry: "), 1).section(QLatin1Char('\n'), 0, 0);
    m_origin = QPoint(pos.section(',', 0, 0).toInt(), pos.section(',', 1, 1).toInt());
    m_size = QSize(size.section('x', 0, 0).toInt(), size.section('x', 1, 1).toInt());
    QTest::qWait(200); // the first paint
}

void TestRunning::cleanup()
{
    m_program.kill();
    m_program.waitForFinished();
}

void TestRunning::opensCentredAtItsSize()
{
    QCOMPARE(m_size, QSize(551, 256));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QRect window(m_origin, m_size);
    QVERIFY(qAbs(window.center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(window.center().y() - screen.center().y()) <= 1);
    // The swatch Pic1 shows its design grey; the preview is white.
    QCOMPARE(screenColour(6390 + 127, 1575 + 127), QColor(0xC0, 0xC0, 0xC0));
    QCOMPARE(screenColour(6120 + 100, 2400 + 100), QColor(Qt::white));
}

void TestRunning::typedValuesReachTheSwatches()
{
    // Red box: Frame1 at 4560, 120 and the box at 3000, 240 inside it.
    click(4560 + 3000 + 180, 120 + 240 + 135);
    xdotool({"key", "ctrl+a", "BackSpace", "2", "5", "5"});
    QTRY_COMPARE(screenColour(6390 + 127, 1575 + 127), QColor(255, 0, 0));

    // Switch to the background colour by its option button, then set green.
    click(4515 + 100, 2040 + 90);
    click(4560 + 3000 + 180, 120 + 600 + 135);
    xdotool({"key", "ctrl+a", "BackSpace", "1", "2", "8"});
    QTRY_COMPARE(screenColour(6390 + 127, 2010 + 127), QColor(255, 128, 255));
    QCOMPARE(screenColour(6390 + 127, 1575 + 127), QColor(255, 0, 0));
}

void TestRunning::japaneseTitlesReadInAnyLocale_data()
{
    QTest::addColumn<QString>("lang"); // empty: unset
    QTest::newRow("LANG unset") << QString();
    QTest::newRow("LANG=C") << QStringLiteral("C");
    QTest::newRow("LANG=C.UTF-8") << QStringLiteral("C.UTF-8");
}

void TestRunning::japaneseTitlesReadInAnyLocale()
{
    // The window manager reads the title a window gives in the old property
    // (WM_NAME) as well: it must be Japanese there too, whatever the locale
    // the program was started in.
    QFETCH(QString, lang);
    cleanup();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANG", "LC_ALL", "LC_CTYPE", "LANGUAGE"})
        environment.remove(QLatin1String(name));
    if (!lang.isEmpty())
        environment.insert(QStringLiteral("LANG"), lang);
    m_program.setProcessEnvironment(environment);
    m_program.start(QStringLiteral(TINTELO_BINARY), {});
    QVERIFY(m_program.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(!findWindow(QStringLiteral("^Tintelo ")).isEmpty(), 10000);
    QTest::qWait(200); // the first paint
    click(4680 + 547, 3000 + 187); // "製品情報"
    // Read in a UTF-8 locale, as a desktop's window manager reads it.
    const auto titled = [] {
        QProcess p;
        QProcessEnvironment utf8 = QProcessEnvironment::systemEnvironment();
        utf8.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(utf8);
        p.start(QStringLiteral("xdotool"), {"search", "--name", QStringLiteral("^製品情報$")});
        p.waitForFinished(10000);
        return !p.readAllStandardOutput().trimmed().isEmpty();
    };
    QTRY_VERIFY_WITH_TIMEOUT(titled(), 10000);
}

QTEST_MAIN(TestRunning)
#include "tst_running.moc"
