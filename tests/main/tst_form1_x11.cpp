// The main window's commands on a real X server with a window manager: keeping
// the window above others, copying for other programs to read, and the windows
// as the manager frames and iconifies them.
#include "form1fixture.h"
#include "x11probe.h"

#include "hexentry/form2.h"
#include "image/form3.h"
#include "productinfo/seihin.h"

#include <QCheckBox>
#include <QScreen>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// Runs a program while this one goes on answering the X server (xclip asks us
// for the clipboard; the window manager talks to our windows). Its output.
QByteArray run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return "(" + program.toUtf8() + " did not start)";
    QElapsedTimer clock;
    clock.start();
    while (p.state() != QProcess::NotRunning && clock.elapsed() < 10000)
        QTest::qWait(10);
    return p.readAllStandardOutput();
}

// While it lives, the settings go to a folder of its own.
struct OwnSettings
{
    QTemporaryDir dir;
    QByteArray before = qgetenv("XDG_CONFIG_HOME");
    OwnSettings() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.path())); }
    ~OwnSettings() { qputenv("XDG_CONFIG_HOME", before); }
};

} // namespace

class TestForm1X11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { f.stop(); }

    void keepOnTop();
    void windowsOpenAboveTheWindowKeptOnTop_data();
    void windowsOpenAboveTheWindowKeptOnTop();
    void copyIsReadByAnotherProgram_data();
    void copyIsReadByAnotherProgram();
    void opensCentredWithItsFrame();
    void extendedViewKeepsTheWindowOnTheScreen_data();
    void extendedViewKeepsTheWindowOnTheScreen();
    void grownWindowTallerThanTheScreenKeepsItsTop();
    void grownWindowFitsTheWorkAreaFrameIncluded();
    void titleOnlyWindowsAskForTitleAndBorder();
    void imageWindowComesBackFromIconified();

private:
    bool hasAbove(X11Probe::Window w)
    {
        return m_probe.atomNames(w, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE");
    }
    // Bottom first.
    qsizetype stackingIndex(X11Probe::Window w)
    {
        return m_probe.windows(m_probe.root(), "_NET_CLIENT_LIST_STACKING").indexOf(w);
    }
    // Activating a window raises it, as far as its layer allows.
    void activate(X11Probe::Window w)
    {
        run(QStringLiteral("xdotool"), {"windowactivate", "--sync", QString::number(w)});
        QTRY_COMPARE(m_probe.activeWindow(), w);
    }

    // The window with the frame the manager drew round it, in the screen's pixels.
    QRect framed(X11Probe::Window w)
    {
        const QList<std::uint32_t> extents = m_probe.items32(w, "_NET_FRAME_EXTENTS");
        if (extents.size() != 4)
            return {};
        return m_probe.geometry(w).adjusted(-int(extents[0]), -int(extents[2]), int(extents[1]),
                                            int(extents[3]));
    }
    // The work area of the window's screen, in the screen's pixels as framed() gives them.
    static QRect workAreaPixels(const QWidget *window)
    {
        const qreal ratio = window->devicePixelRatio();
        const QRect area = window->screen()->availableGeometry();
        return QRect(area.topLeft() * ratio, area.size() * ratio);
    }
    void iconify(X11Probe::Window w)
    {
        run(QStringLiteral("xdotool"), {"windowminimize", "--sync", QString::number(w)});
        QTRY_VERIFY(!m_probe.viewable(w));
        QVERIFY(m_probe.atomNames(w, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"));
    }

    Form1Fixture f;
    X11Probe m_probe;
};

void TestForm1X11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(m_probe.connected());
}

void TestForm1X11::init()
{
    f.start();
    QTRY_VERIFY(m_probe.managed(f.form->winId()));
}

void TestForm1X11::keepOnTop()
{
    Form1Controls &w = *f.ui;
    const X11Probe::Window main = w.form->winId();
    QWidget other;
    other.setWindowTitle(QStringLiteral("another program's window"));
    other.resize(400, 300);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    const X11Probe::Window second = other.winId();
    QTRY_VERIFY(m_probe.managed(second));
    activate(second);

    const QRect place = m_probe.geometry(main);
    m_probe.watch(main);
    QVERIFY(!hasAbove(main));

    QTest::mouseClick(w.CK, Qt::LeftButton);
    QVERIFY(w.CK->isChecked());
    QTRY_VERIFY(hasAbove(main));
    QCOMPARE(m_probe.activeWindow(), second); // not activated
    QCOMPARE(m_probe.geometry(main), place);
    // Raising the other window leaves the main window above it.
    activate(main);
    activate(second);
    QTest::qWait(100);
    QVERIFY(stackingIndex(main) > stackingIndex(second));

    QTest::mouseClick(w.CK, Qt::LeftButton);
    QVERIFY(!w.CK->isChecked());
    QTRY_VERIFY(!hasAbove(main));
    QCOMPARE(m_probe.geometry(main), place);
    activate(main);
    activate(second);
    QTRY_VERIFY(stackingIndex(second) > stackingIndex(main));
    QCOMPARE(m_probe.geometry(main), place);

    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(X11Probe::Window(w.form->winId()), main);
    QCOMPARE(m_probe.takeEvents().size(), 0); // never unmapped, destroyed or reparented
    // The probe does see an unmap when there is one.
    QList<X11Probe::Event> seen;
    w.form->hide();
    QTRY_VERIFY((seen += m_probe.takeEvents(), !seen.isEmpty()));
}

void TestForm1X11::windowsOpenAboveTheWindowKeptOnTop_data()
{
    QTest::addColumn<QString>("opens");
    QTest::newRow("製品情報") << "Command4";
    QTest::newRow("画像読込") << "Command3";
    QTest::newRow("数値の入力") << "Text1";
    QTest::newRow("コントラスト表…") << "ContrastTableButton";
}

void TestForm1X11::windowsOpenAboveTheWindowKeptOnTop()
{
    QFETCH(QString, opens);
    const OwnSettings settings;
    Form1Controls &w = *f.ui;
    const X11Probe::Window main = w.form->winId();
    QTest::mouseClick(w.CK, Qt::LeftButton);
    QTRY_VERIFY(hasAbove(main));
    if (opens == QLatin1String("ContrastTableButton"))
        w.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"))->click();
    auto *opener = w.form->findChild<QWidget *>(opens);
    QVERIFY(opener);
    if (opens == QLatin1String("Text1"))
        QTest::mouseDClick(opener, Qt::LeftButton);
    else
        QTest::mouseClick(opener, Qt::LeftButton);
    QWidget *opened = opens == QLatin1String("Command4")   ? static_cast<QWidget *>(w.form->productInfo())
                      : opens == QLatin1String("Command3") ? static_cast<QWidget *>(w.form->imageWindow())
                      : opens == QLatin1String("Text1")    ? static_cast<QWidget *>(w.form->hexEntry())
                                                           : w.form->findChild<QWidget *>(QStringLiteral("ContrastTableWindow"));
    QVERIFY(opened);
    QVERIFY(QTest::qWaitForWindowExposed(opened));
    const X11Probe::Window window = opened->winId();
    QTRY_VERIFY(m_probe.managed(window));
    // Above the main window in the stacking, and it stays so when the main
    // window is activated again.
    QTRY_VERIFY2(stackingIndex(window) > stackingIndex(main), qPrintable(opened->objectName()));
    if (opens != QLatin1String("Text1")) { // the dialog leaves the main window disabled
        activate(main);
        QTest::qWait(100);
            QVERIFY2(stackingIndex(window) > stackingIndex(main), qPrintable(opened->objectName()));
    }
    // The main window is still kept on top of other programs.
    QVERIFY(hasAbove(main));
    if (opens == QLatin1String("Text1")) { // the dialog is the way back
        QTest::mouseClick(w.form->hexEntry()->Command2, Qt::LeftButton);
        QTest::mouseClick(w.CK, Qt::LeftButton);
        return;
    }
    // Turned off, the window is no longer kept above others either.
    QTest::mouseClick(w.CK, Qt::LeftButton);
    QTRY_VERIFY(!hasAbove(main));
    QTRY_VERIFY(!hasAbove(window));
    QTRY_VERIFY(m_probe.windows(window, "WM_TRANSIENT_FOR").isEmpty());
}

void TestForm1X11::copyIsReadByAnotherProgram_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("code");
    QTest::newRow("text colour") << false << "1A7FE6";
    QTest::newRow("lower case, as the dialog writes it") << false << "00ff00";
    QTest::newRow("background, short code") << true << "ABC";
}

void TestForm1X11::copyIsReadByAnotherProgram()
{
    QFETCH(bool, background);
    QFETCH(QString, code);
    Form1Controls &w = *f.ui;
    (background ? w.Text2 : w.Text1)->setText(code);
    QTest::mouseClick(background ? w.Command5 : w.Command2, Qt::LeftButton);
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(run(QStringLiteral("xclip"), {"-o", "-selection", "clipboard"}), code.toUtf8());
}

void TestForm1X11::opensCentredWithItsFrame()
{
    // The frame the manager adds is part of the window that is centred.
    const X11Probe::Window main = f.form->winId();
    const QPoint centre = f.form->screen()->availableGeometry().center();
    QTRY_VERIFY(!framed(main).isEmpty());
    const QRect before = m_probe.geometry(main);
    QVERIFY(framed(main).height() > before.height()); // a title bar
    QTRY_VERIFY2((framed(main).center() - centre).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4, centre of the screen %5,%6")
                                .arg(framed(main).x())
                                .arg(framed(main).y())
                                .arg(framed(main).width())
                                .arg(framed(main).height())
                                .arg(centre.x())
                                .arg(centre.y())));
}

void TestForm1X11::extendedViewKeepsTheWindowOnTheScreen_data()
{
    QTest::addColumn<int>("roomBelow"); // pixels under the window's frame before it grows
    QTest::addColumn<bool>("moves");
    QTest::newRow("room for the panel") << 500 << false;
    QTest::newRow("bottom would pass the screen's") << 100 << true;
}

void TestForm1X11::extendedViewKeepsTheWindowOnTheScreen()
{
    QFETCH(int, roomBelow);
    QFETCH(bool, moves);
    const OwnSettings settings;
    const X11Probe::Window main = f.form->winId();
    QTRY_VERIFY(!framed(main).isEmpty());
    const qreal ratio = f.form->devicePixelRatio();
    const QRect screenArea = workAreaPixels(f.form.get());
    // Moved by another program, as a user's tool would move it, and only once
    // the program has centred it with the frame the manager reports. A move of
    // Qt's own made while that placement is still on its way can be overtaken
    // by the manager's answer to the placement: Qt would then take the window
    // to stand where it was centred, and grow it there.
    QTRY_VERIFY((framed(main).center() - screenArea.center()).manhattanLength() <= 1);
    const QRect before = framed(main);
    const QPoint inFrame = m_probe.geometry(main).topLeft() - before.topLeft();
    // The frame's bottom roomBelow pixels above the work area's.
    const int top = screenArea.bottom() - roomBelow - before.height() + 1;
    const QPoint client = QPoint(60, top) + inFrame;
    run(QStringLiteral("xdotool"), {"windowmove", "--sync", QString::number(main),
                                    QString::number(client.x()), QString::number(client.y())});
    QTRY_COMPARE(framed(main).top(), top);
    // Told of the move, as a manager tells a window it moves.
    QTRY_COMPARE(f.form->geometry().topLeft() * ratio, client);
    const QRect placed = framed(main);

    auto *box = f.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"));
    QVERIFY(box);
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(framed(main).height() > placed.height());
    const QRect grown = framed(main);
    QCOMPARE(grown.left(), placed.left());
    if (moves) {
        // Up by just what it would have passed the bottom by.
        QTRY_COMPARE(framed(main).bottom(), screenArea.bottom());
    } else {
        QTest::qWait(200);
        QCOMPARE(framed(main).top(), placed.top());
    }
    QVERIFY(framed(main).bottom() <= screenArea.bottom());
}

void TestForm1X11::grownWindowTallerThanTheScreenKeepsItsTop()
{
    // Opened where it was shown last with the view: centred, its title bar stays
    // on the screen however tall the window is; run at twice the scale, the
    // grown window is taller than the screen.
    const OwnSettings settings;
    const X11Probe::Window main = f.form->winId();
    QTRY_VERIFY(!framed(main).isEmpty());
    const QRect screenArea = workAreaPixels(f.form.get());
    auto *box = f.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(framed(main).height() > screenArea.height() / 2);
    if (framed(main).height() <= screenArea.height())
        QSKIP("the grown window fits this screen");
    QTRY_COMPARE(framed(main).top(), screenArea.top());
    f.stop();
    // Started again with the view on: centred, but never above the top.
    f.start();
    QTRY_VERIFY(!framed(f.form->winId()).isEmpty());
    QTRY_COMPARE(framed(f.form->winId()).top(), screenArea.top());
}

void TestForm1X11::grownWindowFitsTheWorkAreaFrameIncluded()
{
    // Opened centred, then grown: every row of the frame, its bottom border
    // included, lies on the work area (run on a 1366 x 768 screen too, where
    // the window has to move up for the panel).
    const OwnSettings settings;
    const X11Probe::Window main = f.form->winId();
    QTRY_VERIFY(!framed(main).isEmpty());
    const QRect screenArea = workAreaPixels(f.form.get());
    QTRY_VERIFY((framed(main).center() - screenArea.center()).manhattanLength() <= 1);
    const QRect before = framed(main);
    auto *box = f.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"));
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_VERIFY(framed(main).height() > before.height());
    const int grownHeight = framed(main).height();
    const bool movesUp = before.top() + grownHeight - 1 > screenArea.bottom();
    if (movesUp)
        QTRY_COMPARE(framed(main).bottom(), screenArea.bottom());
    else
        QTRY_COMPARE(framed(main).top(), before.top());
    QTest::qWait(200);
    const QRect grown = framed(main);
    QVERIFY2(screenArea.contains(grown),
             qPrintable(QStringLiteral("frame %1,%2 %3x%4 on a work area of %5x%6")
                            .arg(grown.x()).arg(grown.y()).arg(grown.width()).arg(grown.height())
                            .arg(screenArea.width()).arg(screenArea.height())));
}

void TestForm1X11::titleOnlyWindowsAskForTitleAndBorder()
{
    // The Motif hints: flags (functions 1, decorations 2), functions (move 4),
    // decorations (border 2, title 8).
    const QList<std::uint32_t> titleOnly{1 | 2, 4, 2 | 8, 0, 0};
    Form1Controls &w = *f.ui;
    QTest::mouseDClick(w.Text1, Qt::LeftButton);
    hexentry::Form2 *dialog = w.form->hexEntry();
    QVERIFY(dialog);
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(m_probe.items32(dialog->winId(), "_MOTIF_WM_HINTS"), titleOnly);
    QTest::mouseClick(dialog->Command2, Qt::LeftButton);

    QTest::mouseClick(w.Command3, Qt::LeftButton);
    image::Form3 *image = w.form->imageWindow();
    QVERIFY(image);
    QVERIFY(QTest::qWaitForWindowExposed(image));
    QCOMPARE(m_probe.items32(image->winId(), "_MOTIF_WM_HINTS"), titleOnly);
    // A window with buttons keeps the decorations Qt gives it: the main
    // window's close box, window menu and minimise button among them.
    const QList<std::uint32_t> main = m_probe.items32(w.form->winId(), "_MOTIF_WM_HINTS");
    QVERIFY(main.size() >= 3);
    QVERIFY(main[0] & 2);
    QCOMPARE(main[2] & (8 | 16 | 32 | 64), 8u | 16u | 32u); // title, menu, minimise; no maximise
}

void TestForm1X11::imageWindowComesBackFromIconified()
{
    Form1Controls &w = *f.ui;
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    image::Form3 *image = w.form->imageWindow();
    QVERIFY(image);
    QVERIFY(QTest::qWaitForWindowExposed(image));
    const X11Probe::Window id = image->winId();
    QTRY_VERIFY(m_probe.managed(id));
    iconify(id);
    QTest::mouseClick(w.Command3, Qt::LeftButton);
    QTRY_VERIFY(m_probe.viewable(id));
    QTRY_VERIFY(!m_probe.atomNames(id, "_NET_WM_STATE").contains("_NET_WM_STATE_HIDDEN"));
    QTRY_COMPARE(m_probe.activeWindow(), id);
    QCOMPARE(w.form->imageWindow(), image); // the same window, with its image
}

QTEST_MAIN(TestForm1X11)
#include "tst_form1_x11.moc"
