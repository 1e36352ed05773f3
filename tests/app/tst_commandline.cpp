// The program's command line and its session-bus interface, driven from
// outside: the checks without a display, the screen pick under the test's own
// X server over backdrops of known colours (and through the real portal
// front-end on the test's private bus), and a running window reached over
// that bus.
#include "core/areasample.h"
#include "core/colorvalue.h"

#include "../screenpicker/backdrop.h"
#include "iccfixtures.h"
#include "profilesetter.h"
#include "realportal.h"
#include "xtools.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

using namespace xtools;

const QString kService = QStringLiteral("org.example.tintelo");

struct Run
{
    // An exit code on this platform is 0 to 255, so -1 can stand for a run that never started, was
    // killed on timeout or crashed, and no expected status matches it.
    int status = -1;
    QString out;
    QString err;
};

// Settings and data folders of the test's own, so that nothing reaches the
// user's; extra variables on top.
QProcessEnvironment environment(const QTemporaryDir &home, const QStringList &extra = {})
{
    // The copy of the test's own environment carries its DISPLAY and bus address to the program,
    // unless an extra takes them away.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.filePath(QStringLiteral("state")));
    for (const QString &pair : extra) {
        // "DISPLAY=" takes the variable out altogether instead of setting it empty. Any other pair
        // is split at its first equals sign, so "A=b=c" sets A to "b=c".
        if (pair.endsWith(QLatin1Char('=')))
            env.remove(pair.chopped(1));
        else
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    }
    return env;
}

void start(QProcess &p, const QStringList &args, const QProcessEnvironment &env)
{
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(TINTELO_BINARY), args);
}

// Waits for the end and collects what is left to read: output a caller has read before is not in
// the result. A timeout kills the program and gives the default Run, with status -1 and no text; a
// crash gives -1 too but keeps its output.
Run finish(QProcess &p, int timeoutMs = 20000)
{
    // waitForFinished() also returns false for a process that has already ended, so without the
    // state check a program that finished early would be taken for a timeout and lose its output.
    if (p.state() != QProcess::NotRunning && !p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// The visible top-level windows of a process.
QStringList windowsOf(qint64 pid)
{
    // Skipping empty parts matters: with no window the output is empty, and a plain split would
    // give one empty entry, which the callers would count as a window.
    return run(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid", QString::number(pid)})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The mask drops the alpha byte that QRgb carries, and the padding keeps leading zeros: 0xFF000AFF
// becomes "#000AFF".
QString code(QRgb rgb) { return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper(); }

// Blocks for at most five seconds. A failure comes back as a message of type ErrorMessage, which
// the callers check for.
QDBusMessage callWindow(const QString &method, const QVariantList &args = {})
{
    QDBusMessage call = QDBusMessage::createMethodCall(kService, QStringLiteral("/org/example/tintelo"),
                                                       QStringLiteral("org.example.tintelo.Window"), method);
    call.setArguments(args);
    return QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
}

// One entry per argument of the reply, in its order; runningWindow() reads entry 0 as the text
// colour and entry 1 as the background.
QStringList colours()
{
    const QDBusMessage reply = callWindow(QStringLiteral("Colors"));
    QStringList out;
    for (const QVariant &v : reply.arguments())
        out << v.toString();
    return out;
}

// A failed query gives the reply's default value, false, so an unreachable bus reads as a free
// name.
bool nameOwned() { return QDBusConnection::sessionBus().interface()->isServiceRegistered(kService).value(); }

} // namespace

// QTest runs the private slots in the order they are declared and calls each slot once per row of
// its _data partner. The tests share one home folder but start processes of their own, so settings
// a run leaves there are seen by later runs.
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void contrast_data();
    void contrast();
    void contrastTable_data();
    void contrastTable();
    void usageErrors_data();
    void usageErrors();
    void helpAndVersion();
    void pick_data();
    void pick();
    void pickUnderDisplayProfile_data();
    void pickUnderDisplayProfile();
    void escapeCancels();
    void noDisplay();
    void copyStaysUntilTaken();
    void portal_data();
    void portal();
    void runningWindow();

private:
    Run tintelo(const QStringList &args, const QStringList &extra = {})
    {
        QProcess p;
        start(p, args, environment(m_home, extra));
        return finish(p);
    }
    // Starts --pick with the pointer at a place, clicks there once the covers
    // are up, and gives what the program said.
    Run pickAt(QPoint at, const QStringList &args);

    QTemporaryDir m_home;
};

void TestCommandLine::initTestCase()
{
    // A failure in initTestCase() makes QTest skip all the other tests, so none runs with an
    // invalid folder.
    QVERIFY(m_home.isValid());
    QDir(m_home.path()).mkpath(QStringLiteral("config"));
}

void TestCommandLine::contrast_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");

    const QString c = QStringLiteral("--contrast");
    // The ratio is about 7.169 and is cut, not rounded, to 7.16. That is above AAA's 7, so it also
    // passes AA and AAA-large at 4.5 and AA-large and UI at 3.
    QTest::newRow("published") << QStringList{c, "#2135F8", "#FFFFFF"}
                               << "7.16:1 AA AAA AA-large AAA-large UI\n" << 0;
    QTest::newRow("black on white") << QStringList{c, "black", "white"}
                                    << "21.00:1 AA AAA AA-large AAA-large UI\n" << 0;
    // Both spellings are 119, 119, 119, since #777 doubles each digit. A ratio that passes nothing
    // prints no level names, and without --require it still exits with 0.
    QTest::newRow("same") << QStringList{c, "#777", "rgb(119 119 119)"} << "1.00:1\n" << 0;
    // 4.48 would round to 4.5 and read as a pass: the ratio is cut.
    QTest::newRow("cut below AA") << QStringList{c, "#777777", "white"} << "4.47:1 AA-large UI\n" << 0;
    // The "--" ends the options; without it "--bg: ..." would be read as one. The property name,
    // the semicolon and !important are all part of the accepted input, and oklch at 0% is black,
    // hence 21.
    QTest::newRow("declaration and oklch")
        << QStringList{c, "--", "color: oklch(0% 0 0);", "--bg: #ffffff !important;"}
        << "21.00:1 AA AAA AA-large AAA-large UI\n" << 0;
    // Half-transparent black over white is 808080, and so is the text over it.
    QTest::newRow("alpha text over background")
        << QStringList{c, "rgb(0 0 0 / 50%)", "white"} << "3.94:1 AA-large UI\n" << 0;
    // Alpha 80 in hex is 128 of 255, a little over half, so black over white leaves 127, or
    // 7F7F7F. Black text on it gives (0.2122 + 0.05) / 0.05 = 5.24. The row above has 50% and
    // lands on 808080 instead.
    QTest::newRow("alpha background over white")
        << QStringList{c, "black", "#00000080"} << "5.24:1 AA AA-large AAA-large UI\n" << 0;
    QTest::newRow("json") << QStringList{c, "#2135F8", "white", "--json"}
                          << "{\"ratio\": 7.16, \"text\": \"#2135F8\", \"background\": \"#FFFFFF\", \"AA\": true, "
                             "\"AAA\": true, \"AA-large\": true, \"AAA-large\": true, \"UI\": true}\n"
                          << 0;
    // Failing all five levels is a result, not an error: the status stays 0 because no --require
    // was given. The ratio is about 2.849, cut to 2.84.
    QTest::newRow("json fails") << QStringList{c, "#999", "white", "--json"}
                                << "{\"ratio\": 2.84, \"text\": \"#999999\", \"background\": \"#FFFFFF\", \"AA\": false, "
                                   "\"AAA\": false, \"AA-large\": false, \"AAA-large\": false, \"UI\": false}\n"
                                << 0;
    // This row and the next lie one grey step apart on either side of 4.5: 767676 gives 4.54 and
    // 777777 gives 4.47.
    QTest::newRow("require met") << QStringList{c, "#767676", "white", "--require", "AA"}
                                 << "4.54:1 AA AA-large AAA-large UI\n" << 0;
    // An unmet --require changes only the status; the line with the ratio is printed all the same.
    QTest::newRow("require AA failed") << QStringList{c, "#777777", "white", "--require", "AA"}
                                       << "4.47:1 AA-large UI\n" << 1;
    // Also covers the form with an equals sign. About 6.179 is enough for AAA-large at 4.5 but not
    // for the AAA that was asked.
    QTest::newRow("require AAA failed") << QStringList{c, "#2135F8", "#EEE", "--require=AAA"}
                                        << "6.17:1 AA AA-large AAA-large UI\n" << 1;
    QTest::newRow("require AA-large") << QStringList{c, "#999", "white", "--require", "AA-large"}
                                      << "2.84:1\n" << 1;
    QTest::newRow("require UI met") << QStringList{c, "#949494", "white", "--require", "UI"}
                                    << "3.03:1 AA-large UI\n" << 0;
    // Malformed input is the caller's error, as a wrong option is.
    QTest::newRow("malformed text") << QStringList{c, "rgb(1,2", "white"} << QString() << 2;
    QTest::newRow("unknown name") << QStringList{c, "white", "notacolour"} << QString() << 2;
    // Partial alpha is laid over the background, as in the rows above, but a fully transparent
    // text colour is refused.
    QTest::newRow("transparent text") << QStringList{c, "transparent", "white"} << QString() << 2;
    // A var() reference takes its value from a style sheet, and the command line has none to look
    // it up in.
    QTest::newRow("var()") << QStringList{c, "var(--x)", "white"} << QString() << 2;
    QTest::newRow("one colour") << QStringList{c, "white"} << QString() << 2;
    QTest::newRow("three colours") << QStringList{c, "white", "black", "red"} << QString() << 2;
    QTest::newRow("bad level") << QStringList{c, "white", "black", "--require", "AAAA"} << QString() << 2;
}

void TestCommandLine::contrast()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(int, status);
    // No display at all, and a platform that would fail without one: the
    // check loads no GUI platform.
    const Run r = tintelo(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"});
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, status);
    // Standard error has text exactly when the status is 2. An unmet --require, status 1, must
    // stay silent there, so that a script can tell a failed check from bad input.
    QCOMPARE(r.err.isEmpty(), status != 2);
}

void TestCommandLine::contrastTable_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("out");

    // Black, white and black again: two distinct colours, in order.
    const QByteArray gpl = "GIMP Palette\nName: t\n#\n  0   0   0\tblack\n255 255 255\twhite\n  0   0   0\tagain\n";
    // The text colour is the outer loop and the background the inner one, and a colour is also
    // paired with itself: two distinct colours give 2 x 2 = 4 rows.
    const QString csv = "text,background,ratio,AA,AAA,AA-large,AAA-large,UI\n"
                        "#000000,#000000,1.00,false,false,false,false,false\n"
                        "#000000,#FFFFFF,21.00,true,true,true,true,true\n"
                        "#FFFFFF,#000000,21.00,true,true,true,true,true\n"
                        "#FFFFFF,#FFFFFF,1.00,false,false,false,false,false\n";
    // The heading is seven full-width characters, fourteen terminal columns. With a space and a
    // seven-character code the first ratio column ends at column 22, and "#000000", eleven spaces
    // and "1.00" end there as well.
    QTest::newRow("gpl text") << "p.gpl" << gpl << QString()
                              << QStringLiteral("文字色＼背景色 #000000 #FFFFFF\n"
                                                "#000000           1.00   21.00\n"
                                                "#FFFFFF          21.00    1.00\n");
    QTest::newRow("gpl csv") << "p.gpl" << gpl << "--csv" << csv;
    // An alpha of 100% is opaque, so the second colour is plain white. The custom property names
    // do not appear in the output.
    QTest::newRow("css json") << "p.css" << QByteArray(":root { --a: #2135F8; --b: rgb(255 255 255 / 100%); }\n")
                              << "--json"
                              << "{\"colors\": [\"#2135F8\", \"#FFFFFF\"], \"pairs\": [\n"
                                 "  {\"ratio\": 1.00, \"text\": \"#2135F8\", \"background\": \"#2135F8\", \"AA\": false, "
                                 "\"AAA\": false, \"AA-large\": false, \"AAA-large\": false, \"UI\": false},\n"
                                 "  {\"ratio\": 7.16, \"text\": \"#2135F8\", \"background\": \"#FFFFFF\", \"AA\": true, "
                                 "\"AAA\": true, \"AA-large\": true, \"AAA-large\": true, \"UI\": true},\n"
                                 "  {\"ratio\": 7.16, \"text\": \"#FFFFFF\", \"background\": \"#2135F8\", \"AA\": true, "
                                 "\"AAA\": true, \"AA-large\": true, \"AAA-large\": true, \"UI\": true},\n"
                                 "  {\"ratio\": 1.00, \"text\": \"#FFFFFF\", \"background\": \"#FFFFFF\", \"AA\": false, "
                                 "\"AAA\": false, \"AA-large\": false, \"AAA-large\": false, \"UI\": false}\n]}\n";
    // The program's own file: red + 256 green + 65536 blue, 40 lines; black
    // and white, the rest the slots' grey.
    QByteArray qcp = "0\r\n16777215\r\n";
    // 14737632 is 224 + 256 x 224 + 65536 x 224, so E0E0E0. Starting at 2 after the two lines
    // above makes 40 lines in all.
    for (int i = 2; i < 40; ++i)
        qcp += "14737632\r\n";
    // The 38 equal greys count once, which leaves three colours and 3 x 3 = 9 rows. Black against
    // the grey is about 15.908, cut to 15.90.
    QTest::newRow("qcp csv") << "colplt.qcp" << qcp << "--csv"
                             << "text,background,ratio,AA,AAA,AA-large,AAA-large,UI\n"
                                "#000000,#000000,1.00,false,false,false,false,false\n"
                                "#000000,#FFFFFF,21.00,true,true,true,true,true\n"
                                "#000000,#E0E0E0,15.90,true,true,true,true,true\n"
                                "#FFFFFF,#000000,21.00,true,true,true,true,true\n"
                                "#FFFFFF,#FFFFFF,1.00,false,false,false,false,false\n"
                                "#FFFFFF,#E0E0E0,1.32,false,false,false,false,false\n"
                                "#E0E0E0,#000000,15.90,true,true,true,true,true\n"
                                "#E0E0E0,#FFFFFF,1.32,false,false,false,false,false\n"
                                "#E0E0E0,#E0E0E0,1.00,false,false,false,false,false\n";
}

void TestCommandLine::contrastTable()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, option);
    QFETCH(QString, out);
    QTemporaryDir dir;
    QFile f(dir.filePath(file));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    // Closing flushes QFile's buffer; the program starts only afterwards and so finds the whole
    // content.
    f.close();
    QStringList args{QStringLiteral("--contrast-table"), f.fileName()};
    // An empty option stands for the default output, the aligned text table.
    if (!option.isEmpty())
        args << option;
    const Run r = tintelo(args, {"DISPLAY=", "QT_QPA_PLATFORM=xcb"});
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, 0);
    QCOMPARE(r.err, QString());
}

void TestCommandLine::usageErrors_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");

    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << 2 << "frobnicate";
    QTest::newRow("stray argument") << QStringList{"red"} << 2 << "red";
    QTest::newRow("two modes") << QStringList{"--pick", "--contrast", "a", "b"} << 2 << "--pick";
    QTest::newRow("bad format") << QStringList{"--pick", "--format", "cmyk"} << 2 << "cmyk";
    QTest::newRow("bad sample") << QStringList{"--pick", "--sample", "7"} << 2 << "7";
    // A repeated option is refused; the last value does not silently win.
    QTest::newRow("sample twice") << QStringList{"--pick", "--sample", "3", "--sample", "5"} << 2 << "--sample";
    QTest::newRow("median alone") << QStringList{"--median"} << 2 << "--median";
    QTest::newRow("copy with contrast") << QStringList{"--contrast", "a", "b", "--copy"} << 2 << "--copy";
    // --csv belongs to the table alone, while --json is accepted by --contrast as well, as the
    // rows of contrast_data() show.
    QTest::newRow("csv with contrast") << QStringList{"--contrast", "#000", "#fff", "--csv"} << 2 << "--csv";
    QTest::newRow("json and csv") << QStringList{"--contrast-table", "x.gpl", "--json", "--csv"} << 2 << "--csv";
    QTest::newRow("table without file") << QStringList{"--contrast-table"} << 2 << "contrast-table";
    QTest::newRow("new window with pick") << QStringList{"--pick", "--new-window"} << 2 << "--new-window";
    // Not a usage error: the file is read and cannot be.
    QTest::newRow("missing palette") << QStringList{"--contrast-table", "/nonexistent/p.gpl"} << 1 << "p.gpl";
    // /dev/null can be opened and reads as empty, so this reaches the check of the content, where
    // the row above fails at finding the file.
    QTest::newRow("not a palette") << QStringList{"--contrast-table", "/dev/null"} << 1 << "/dev/null";
}

void TestCommandLine::usageErrors()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    const Run r = tintelo(args, {"DISPLAY=", "QT_QPA_PLATFORM=xcb"});
    QCOMPARE(r.status, status);
    QCOMPARE(r.out, QString());
    // The prefix must be the very first text on standard error, so a warning printed ahead of it
    // fails the test too.
    QVERIFY2(r.err.startsWith(QStringLiteral("tintelo: ")) && r.err.contains(says), qPrintable(r.err));
}

void TestCommandLine::helpAndVersion()
{
    // LC_ALL is removed because it would override LANG, and the C locale would then not be what
    // the program sees.
    const Run help = tintelo({"--help"}, {"DISPLAY=", "QT_QPA_PLATFORM=xcb", "LANG=C", "LC_ALL="});
    QCOMPARE(help.status, 0);
    // The space after "--contrast " is needed: without it "--contrast-table" alone would satisfy
    // the search.
    for (const char *option : {"--pick", "--format", "--sample", "--median", "--copy", "--contrast ", "--require",
                               "--contrast-table", "--json", "--csv", "--new-window", "--version"})
        QVERIFY2(help.out.contains(QLatin1String(option)), option);
    // Qt's own headings in Japanese too, in any locale.
    QVERIFY2(help.out.contains(QStringLiteral("オプション:")), qPrintable(help.out));
    const Run version = tintelo({"--version"}, {"DISPLAY=", "QT_QPA_PLATFORM=xcb"});
    QCOMPARE(version.status, 0);
    QCOMPARE(version.out, QStringLiteral("tintelo " TINTELO_VERSION "\n"));
}

// The pointer is placed before the program starts, so the clicks need no further movement. The
// result is the default Run when the program cannot be started.
Run TestCommandLine::pickAt(QPoint at, const QStringList &args)
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    QProcess p;
    start(p, QStringList{QStringLiteral("--pick")} + args, environment(m_home));
    if (!p.waitForStarted())
        return {};
    // Clicks until the program ends: a click before its cover is up meets the
    // backdrop, which takes nothing.
    for (int i = 0; i < 100 && p.state() == QProcess::Running; ++i) {
        // No click is sent until the process has a visible window.
        if (!windowsOf(p.processId()).isEmpty())
            xdotool({"click", "1"});
        // This wait paces the loop, about ten seconds for 100 rounds, and returns early when the
        // program ends. It also lets QProcess notice that end without an event loop, which is what
        // updates state().
        p.waitForFinished(100);
    }
    return finish(p);
}

void TestCommandLine::pick_data()
{
    QTest::addColumn<int>("pattern");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");

    // The expected colour comes from the function that describes the backdrop, asked for the same
    // point, so the two rows below hold whatever colour the pattern has there.
    const QPoint at(301, 203);
    const QRgb place = patternColour(Pattern::Places, at);
    QTest::newRow("default #RRGGBB") << int(Pattern::Places) << at << QStringList{} << code(place) + "\n";
    QTest::newRow("RRGGBB") << int(Pattern::Places) << at << QStringList{"--format", "RRGGBB"}
                            << code(place).mid(1) + "\n";
    QTest::newRow("rgb") << int(Pattern::Plain) << at << QStringList{"--format=rgb"} << "rgb(51, 102, 153)\n";
    // 336699 is 0.2, 0.4, 0.6. Lightness is (0.6 + 0.2) / 2 = 40%, saturation 0.4 / 0.8 = 50%, and
    // hue 60 x (4 + (0.2 - 0.4) / 0.4) = 210.
    QTest::newRow("hsl") << int(Pattern::Plain) << at << QStringList{"--format", "hsl"} << "hsl(210, 50%, 40%)\n";
    QTest::newRow("oklch") << int(Pattern::Plain) << at << QStringList{"--format", "oklch"}
                           << "oklch(49.931% 0.09866 250.433)\n";
    // 336699 through CSS Color 4's matrices; no display profile, so no original.
    QTest::newRow("display-p3") << int(Pattern::Plain) << at << QStringList{"--format", "display-p3"}
                                << "color(display-p3 0.2499 0.3952 0.584)\n";
    // One-pixel stripes: the pixel, the median of a square (two columns of
    // the pixel's colour to one), and the mean in linear light.
    QTest::newRow("stripes one pixel") << int(Pattern::Stripes) << QPoint(400, 300) << QStringList{}
                                       << code(kStripeEven) + "\n";
    // The square covers columns 400 to 402. Columns 400 and 402 are even, 6 of the 9 pixels, so
    // the median is the even stripe's colour although the pointer is on the odd column 401.
    QTest::newRow("stripes median 3") << int(Pattern::Stripes) << QPoint(401, 300)
                                      << QStringList{"--sample", "3", "--median"} << code(kStripeEven) + "\n";
    // The 5 x 5 square around the pointer, row by row: columns 398 to 402 hold 15 pixels of the
    // even stripe and 10 of the odd one. The row passes no --median, so it also checks that the
    // mean is the default.
    std::vector<core::Rgb> block;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            const QRgb c = patternColour(Pattern::Stripes, QPoint(400 + x, 300 + y));
            block.push_back(core::Rgb{qRed(c), qGreen(c), qBlue(c)});
        }
    }
    const core::Rgb mean = core::SampleBlock(block, core::SampleMethod::Mean);
    QTest::newRow("stripes mean 5") << int(Pattern::Stripes) << QPoint(400, 300) << QStringList{"--sample", "5"}
                                    << "#" + core::HexCode(mean) + "\n";
}

void TestCommandLine::pick()
{
    QFETCH(int, pattern);
    QFETCH(QPoint, at);
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    Backdrop backdrop{Pattern(pattern)};
    // The backdrop has to be on the screen before the program starts, or the pick could read what
    // lies behind it. It also has to live until pickAt() returns.
    QVERIFY(QTest::qWaitForWindowExposed(backdrop.windows.front().get()));
    const Run r = pickAt(at, args);
    // On a mismatch the message shows standard error too, which holds the reason when nothing was
    // picked.
    QVERIFY2(r.out == out, qPrintable(r.out + r.err));
    QCOMPARE(r.status, 0);
}

void TestCommandLine::pickUnderDisplayProfile_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("out");
    // Under a Display P3 profile the screen's values are P3's: each swatch's
    // components are its 8-bit values over 255.
    QTest::newRow("grey 808080") << QPoint(50, 300) << "color(display-p3 0.502 0.502 0.502)\n";
    // 51, 102 and 153 over 255 are exactly 0.2, 0.4 and 0.6. Without a profile the same pixel
    // values are taken as sRGB, and pick_data() expects 0.2499 0.3952 0.584 for them.
    QTest::newRow("336699") << QPoint(150, 300) << "color(display-p3 0.2 0.4 0.6)\n";
    QTest::newRow("P3 red FF0000") << QPoint(250, 300) << "color(display-p3 1 0 0)\n";
}

void TestCommandLine::pickUnderDisplayProfile()
{
    QFETCH(QPoint, at);
    QFETCH(QString, out);
    ProfileSetter setter;
    // The profile is on the root window before the program starts, and the setter is declared
    // first, so it outlives the backdrop and the pick.
    setter.setOnRoot("_ICC_PROFILE", iccfixtures::displayP3());
    Backdrop backdrop(Pattern::Swatches);
    QVERIFY(QTest::qWaitForWindowExposed(backdrop.windows.front().get()));
    const Run r = pickAt(at, {"--format", "display-p3"});
    QVERIFY2(r.out == out, qPrintable(r.out + r.err));
    QCOMPARE(r.status, 0);
}

// Escape is repeated as pickAt() repeats its click, since a key sent before the program listens is
// lost. The expected status and the empty output are those of the cancelled handler in runPick().
void TestCommandLine::escapeCancels()
{
    Backdrop backdrop(Pattern::Plain);
    QProcess p;
    start(p, {"--pick"}, environment(m_home));
    QVERIFY(p.waitForStarted());
    for (int i = 0; i < 100 && p.state() == QProcess::Running; ++i) {
        if (!windowsOf(p.processId()).isEmpty())
            xdotool({"key", "Escape"});
        p.waitForFinished(100);
    }
    const Run r = finish(p);
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QString());
    QVERIFY2(r.err.contains(QStringLiteral("取り消しました")), qPrintable(r.err));
}

void TestCommandLine::noDisplay()
{
    // DISPLAY is set here, to a number with no server, so it is the connection that fails. The
    // program must find that out before it creates its QApplication: Qt's xcb platform aborts the
    // process there, and finish() would give -1 instead of 1.
    const Run r = tintelo({"--pick"}, {"DISPLAY=:9999", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"});
    QCOMPARE(r.status, 1);
    QCOMPARE(r.out, QString());
    QVERIFY(r.err.startsWith(QStringLiteral("tintelo: ")));
}

void TestCommandLine::copyStaysUntilTaken()
{
    Backdrop backdrop(Pattern::Plain);
    QVERIFY(QTest::qWaitForWindowExposed(backdrop.windows.front().get()));
    xdotool({"mousemove", "50", "60"});
    QProcess p;
    start(p, {"--pick", "--copy", "--format", "rgb"}, environment(m_home));
    QVERIFY(p.waitForStarted());
    // pickAt() does not fit here, because with --copy the program goes on running after the pick.
    // The loop stops at the first output instead of at the program's end.
    for (int i = 0; i < 100 && p.bytesAvailable() == 0 && p.state() == QProcess::Running; ++i) {
        if (!windowsOf(p.processId()).isEmpty())
            xdotool({"click", "1"});
        p.waitForReadyRead(100);
    }
    // This takes the line out of the process's buffer, so the Run that finish() gives at the end
    // no longer holds it.
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), QStringLiteral("rgb(51, 102, 153)\n"));
    // Still there, serving the clipboard.
    QCOMPARE(run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}), QStringLiteral("rgb(51, 102, 153)"));
    QVERIFY2(p.state() == QProcess::Running, p.readAllStandardError().constData());
    // Another program takes the clipboard: the program ends, done. (xclip
    // serves it from the background until the test's X server ends.)
    QCOMPARE(QProcess::execute(QStringLiteral("/bin/sh"), {"-c", "echo other | xclip -i -selection clipboard"}), 0);
    // Ten seconds is far below the ten minutes of kCopyLimitMs, so an end within it comes from the
    // clipboard changing hands and not from the time limit.
    const Run r = finish(p, 10000);
    QCOMPARE(r.status, 0);
}

void TestCommandLine::portal_data()
{
    QTest::addColumn<QStringList>("backend");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    // The portal gives components from 0 to 1: 1, 0 and 0.2 times 255 are 255, 0 and 51, or
    // FF0033.
    QTest::newRow("picked") << QStringList{"--answer", "color", "--color", "1,0,0.2"} << 0 << "#FF0033\n";
    QTest::newRow("refused") << QStringList{"--answer", "error"} << 1 << QString();
    QTest::newRow("cancelled") << QStringList{"--answer", "cancel"} << 1 << QString();
}

void TestCommandLine::portal()
{
    QFETCH(QStringList, backend);
    QFETCH(int, status);
    QFETCH(QString, out);
    RealPortal portal(backend);
    // The portal must be answering before the program starts, and it stays up until this function
    // returns.
    QVERIFY(portal.ready());
    // A Wayland session: the portal is asked, and no capture follows it.
    const Run r = tintelo({"--pick"}, {"WAYLAND_DISPLAY=wayland-tintelo-test"});
    QCOMPARE(r.out, out);
    QCOMPARE(r.status, status);
    // Qt may warn of its own; a reason of ours is on its own line.
    QCOMPARE(r.err.contains(QStringLiteral("tintelo: ")), status != 0);
}

void TestCommandLine::runningWindow()
{
    // With another owner of the name, the window started below would not get it, and the calls
    // would reach the wrong program.
    QVERIFY(!nameOwned());
    QProcess window;
    window.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    start(window, {}, environment(m_home));
    QVERIFY(window.waitForStarted());
    // runWindow() claims the name before it shows the form, so an owned name does not yet mean a
    // visible window; hence the second wait.
    QTRY_VERIFY_WITH_TIMEOUT(nameOwned(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(windowsOf(window.processId()).size() == 1, 10000);
    // Kept to show later that the second start brings this very window to the front.
    const QString mainWindow = windowsOf(window.processId()).front();

    QCOMPARE(colours(), (QStringList{"#000000", "#FFFFFF"}));
    struct SetCase
    {
        QString target, css;
        QStringList after; // empty: refused, nothing changed
    };
    // The cases run in order against one window, so each starts from the colours the last one
    // left. Black at 50% over FFFF00 gives 808000. The next case turns the background red and the
    // text stays 808000: the mixed colour is what is stored, not the alpha.
    const SetCase cases[] = {
        {"text", "navy", {"#000080", "#FFFFFF"}},
        {"背景色", "rgb(255 255 0)", {"#000080", "#FFFF00"}},
        // A text colour with alpha lies over the background, as "CSSの色" lays it.
        {"文字色", "rgb(0 0 0 / 50%)", {"#808000", "#FFFF00"}},
        {"background", "color(srgb 1 0 0)", {"#808000", "#FF0000"}},
        {"front", "red", {}},
        {"text", "transparent", {}},
        {"text", "color-mix(in srgb, red, blue)", {}},
        {"text", QString(2000, QLatin1Char('a')), {}},
    };
    // Holds the last accepted state, so that the comparison after a refused case proves that
    // neither colour moved.
    QStringList now = colours();
    for (const SetCase &c : cases) {
        const QDBusMessage reply = callWindow(QStringLiteral("SetColor"), {c.target, c.css});
        if (c.after.isEmpty()) {
            QVERIFY2(reply.type() == QDBusMessage::ErrorMessage && !reply.errorMessage().isEmpty(),
                     qPrintable(c.target + " " + c.css.left(40)));
        } else {
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
            now = c.after;
        }
        QCOMPARE(colours(), now);
    }

    // A pick from the command line reaches the window's colour being edited.
    {
        Backdrop backdrop(Pattern::Plain);
        QVERIFY(QTest::qWaitForWindowExposed(backdrop.windows.front().get()));
        // The window started above still runs, so the handler in runPick() passes the colour on to
        // it after printing it.
        const Run r = pickAt(QPoint(10, 10), {});
        QCOMPARE(r.out, QStringLiteral("#336699\n"));
        QCOMPARE(r.status, 0);
        QTRY_COMPARE(colours().value(0), QStringLiteral("#336699"));
        // Only the colour being edited, the text, takes the pick; the background keeps the red of
        // the last accepted case.
        QCOMPARE(colours().value(1), QStringLiteral("#FF0000"));

        // Pick() starts the window's own pick.
        backdrop.change(Pattern::Places);
        // qWait() runs this process's event loop, which the backdrop needs to repaint itself with
        // the new pattern before the pick reads the screen.
        QTest::qWait(100);
        xdotool({"mousemove", "20", "30"});
        // The reply arrives while the pick is still open, so the test can go on to click. The pick
        // shows as further windows of the same process.
        QCOMPARE(callWindow(QStringLiteral("Pick")).type(), QDBusMessage::ReplyMessage);
        QTRY_VERIFY_WITH_TIMEOUT(windowsOf(window.processId()).size() > 1, 10000);
        // Clicks until only the main window is left. The limit of 50 rounds keeps a pick that
        // never closes from hanging the test; the colour comparison below then fails.
        for (int i = 0; i < 50 && windowsOf(window.processId()).size() > 1; ++i) {
            xdotool({"click", "1"});
            QTest::qWait(100);
        }
        QTRY_COMPARE(colours().value(0), code(patternColour(Pattern::Places, QPoint(20, 30))));
    }

    // A second start brings the first forward and ends; no second window.
    QWidget other;
    // This window takes the activation away from the program. Without it the main window might be
    // active already, and the check below would prove nothing.
    other.setWindowTitle(QStringLiteral("other"));
    other.resize(200, 200);
    other.show();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // The second start finds the name taken, asks the owner to come forward and returns 0 before
    // it creates a form.
    const Run second = tintelo({});
    QCOMPARE(second.status, 0);
    QCOMPARE(windowsOf(window.processId()).size(), qsizetype(1));
    QTRY_COMPARE(run(QStringLiteral("xdotool"), {"getactivewindow"}), mainWindow);

    // --new-window opens one beside it, which leaves the name to the first.
    QProcess beside;
    // The name is taken here too, but newWindow makes runWindow() skip the hand-over and go on to
    // open its own form.
    start(beside, {"--new-window"}, environment(m_home));
    QVERIFY(beside.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(windowsOf(beside.processId()).size() == 1, 10000);
    QCOMPARE(callWindow(QStringLiteral("SetColor"), {"text", "white"}).type(), QDBusMessage::ReplyMessage);
    QCOMPARE(colours().value(0), QStringLiteral("#FFFFFF"));
    // Still running, so it did not hand over and exit as the start without the option did.
    QCOMPARE(beside.state(), QProcess::Running);
    beside.kill();
    beside.waitForFinished();

    // A killed process cannot give the name back itself; the bus frees it once it sees the
    // connection close. The last check waits for that, so that the name is free again for whatever
    // runs next on this bus.
    window.kill();
    window.waitForFinished();
    QVERIFY(waitUntilNameIsFree(kService));
}

// Supplies a main() with an application object, which the backdrops and the plain QWidget above
// need.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
