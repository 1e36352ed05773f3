// The screen picker on a real X server, driven from outside by xdotool: the
// pointer and keys reach it as a user's do. Over backdrops of known colours it
// must take exactly the device pixel under the hot spot.
#include "backdrop.h"
#include "iccfixtures.h"
#include "messagerecorder.h"
#include "profilesetter.h"
#include "core/copyformat.h"
#include "core/widegamut_reference.h"
#include "screenpicker/loupe.h"
#include "screenpicker/screencover.h"
#include "screenpicker/screenpicker.h"
#include "desktop/displayprofile.h"
#include "desktop/screencapture.h"
#include "desktop/screenpickpath.h"

#include <QAccessible>
#include <QApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#include <xcb/randr.h>
#include <xcb/xcb.h>

using screenpicker::ScreenCover;
using screenpicker::ScreenPicker;

namespace {

core::ColorValue colourValue(QRgb rgb) { return core::MakeRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

QString place(QPoint p) { return QStringLiteral("%1 %2").arg(p.x()).arg(p.y()); }

// Runs xdotool to its end while this program goes on handling its events, as
// it would while a user works.
void xdotool(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), args);
    QVERIFY(p.waitForStarted());
    QVERIFY(QTest::qWaitFor([&p] { return p.state() == QProcess::NotRunning; }, 10000));
}

// Moves the pointer to a place in device pixels (root coordinates) and waits
// until it is there. (xdotool's own --sync waits for ever when the pointer is
// there already.)
void pointerTo(QPoint at)
{
    xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    QTRY_COMPARE(desktop::devicePointerPosition(), at);
}

// What the X server shows at a place, before any pick covers it.
QRgb shownAt(QPoint at)
{
    for (const desktop::ScreenPicture &s : desktop::captureScreens()) {
        if (s.deviceGeometry().contains(at))
            return s.picture.pixel(at - s.deviceGeometry().topLeft());
    }
    return 0;
}

// Whether the X server offers MIT-SHM, asked over a connection of our own.
bool serverSharesMemory()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const char name[] = "MIT-SHM";
    xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
        c, xcb_query_extension(c, uint16_t(sizeof name - 1), name), nullptr);
    const bool present = reply && reply->present;
    std::free(reply);
    xcb_disconnect(c);
    return present;
}

void keys(const QStringList &names) { xdotool(QStringList{"key", "--delay", "20"} + names); }

int distance(core::ColorValue c, QRgb expected)
{
    const core::Rgb rgb = core::SplitRgb(c);
    return iccfixtures::channelDistance(qRgb(rgb.R, rgb.G, rgb.B), expected);
}

} // namespace

class TestScreenPickerX11 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void clickTakes_data();
    void clickTakes();
    void arrowsAndEnterTake();
    void cancelChangesNothing_data();
    void cancelChangesNothing();
    void loupeNearCorners_data();
    void loupeNearCorners();
    void picturesAreFrozen();
    // Each cover shows its screen as it was, drawn by the X server from the
    // capture where it offers shared memory, painted by the cover elsewhere.
    void coversShowTheFrozenScreens();
    void failingCaptureSaysSo();
    void portalParentIsTheWindow();

    // At QT_SCALE_FACTOR=2.
    void stripesAtDoubleScale();
    // The loupe zoomed and resized, with a sampled square, as the X server shows it.
    void zoomedLoupeWithASquare();
    // With two screens.
    void twoScreens();
    void displayProfilesOfTwoScreens();

    // Display profiles, on one screen.
    void displayProfileOnRoot();
    void outputProfileComesFirst();
    void unreadableDisplayProfile_data();
    void unreadableDisplayProfile();
    // Under a Display P3 profile the screen's values are P3's: what the pick
    // had before it was fitted into sRGB is that P3 colour.
    void originalThroughDisplayP3_data();
    void originalThroughDisplayP3();

private:
    // Starts a pick and waits until it covers every screen and has the keyboard.
    bool startPick();
    // Waits for the pick to end and checks it ended as it should: the covers
    // gone, their pictures with them, and the main window active again.
    void expectEnded();
    // The colour of the first pick the picker reported.
    core::ColorValue firstPicked() const { return m_picked->at(0).at(0).value<core::ColorValue>(); }

    std::unique_ptr<Backdrop> m_backdrop;
    std::unique_ptr<QWidget> m_main;
    std::unique_ptr<ScreenPicker> m_picker;
    std::unique_ptr<QSignalSpy> m_picked, m_cancelled, m_unavailable;
    QList<QPointer<ScreenCover>> m_covers;
};

void TestScreenPickerX11::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The X server here is not XWayland, whatever the session around says.
    qunsetenv("WAYLAND_DISPLAY");
    QCOMPARE(desktop::screenPickPaths(), QList<desktop::ScreenPickPath>{desktop::ScreenPickPath::Capture});
}

void TestScreenPickerX11::init()
{
    m_backdrop = std::make_unique<Backdrop>(Pattern::Places);
    for (auto &w : m_backdrop->windows)
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    m_main = std::make_unique<QWidget>();
    m_main->setWindowTitle(QStringLiteral("picker-test-main"));
    m_main->setGeometry(40, 40, 200, 120);
    m_main->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    m_main->activateWindow();
    QTRY_VERIFY(m_main->isActiveWindow());
    // The backdrop is what the X server shows.
    QTRY_VERIFY([this] {
        const auto screens = desktop::captureScreens();
        if (screens.isEmpty())
            return false;
        const desktop::ScreenPicture &s = screens.back();
        const QPoint at(s.picture.width() - 3, s.picture.height() - 3);
        return s.picture.pixel(at) == patternColour(m_backdrop->pattern, s.deviceGeometry().topLeft() + at);
    }());
    m_picker = std::make_unique<ScreenPicker>();
    m_picked = std::make_unique<QSignalSpy>(m_picker.get(), &ScreenPicker::picked);
    m_cancelled = std::make_unique<QSignalSpy>(m_picker.get(), &ScreenPicker::cancelled);
    m_unavailable = std::make_unique<QSignalSpy>(m_picker.get(), &ScreenPicker::unavailable);
}

void TestScreenPickerX11::cleanup()
{
    m_picked.reset();
    m_cancelled.reset();
    m_unavailable.reset();
    m_picker.reset();
    m_main.reset();
    m_backdrop.reset();
    m_covers.clear();
}

bool TestScreenPickerX11::startPick()
{
    m_picker->start(m_main.get());
    if (m_picker->covers().size() != QGuiApplication::screens().size())
        return false;
    m_covers.clear();
    for (ScreenCover *cover : m_picker->covers()) {
        m_covers.append(cover);
        if (!QTest::qWaitForWindowExposed(cover))
            return false;
        if (cover->geometry() != cover->screen().geometry)
            return false;
    }
    return QTest::qWaitFor([this] { return m_covers.contains(QWidget::keyboardGrabber()); });
}

void TestScreenPickerX11::expectEnded()
{
    QTRY_COMPARE(m_picked->size() + m_cancelled->size() + m_unavailable->size(), 1);
    QVERIFY(!m_picker->isActive());
    QVERIFY(m_picker->covers().isEmpty());
    QTRY_VERIFY(std::all_of(m_covers.begin(), m_covers.end(), [](const auto &c) { return c.isNull(); }));
    QCOMPARE(QWidget::keyboardGrabber(), nullptr);
    QTRY_VERIFY(m_main->isActiveWindow());
}

void TestScreenPickerX11::clickTakes_data()
{
    QTest::addColumn<QPoint>("at");
    const QSize size = QGuiApplication::primaryScreen()->size();
    QTest::newRow("middle") << QPoint(size.width() / 2 + 3, size.height() / 2 + 5);
    QTest::newRow("top left") << QPoint(0, 0);
    QTest::newRow("bottom right") << QPoint(size.width() - 1, size.height() - 1);
    QTest::newRow("over the main window") << QPoint(101, 77);
}


void TestScreenPickerX11::clickTakes()
{
    QFETCH(QPoint, at);
    // The main window lies over the backdrop where it is: what the screen
    // shows is taken, wherever the window manager put the window.
    const QRgb shown = shownAt(at);
    if (!m_main->frameGeometry().contains(at))
        QCOMPARE(shown, patternColour(Pattern::Places, at));
    pointerTo(QPoint(640, 512));
    QVERIFY(startPick());
    pointerTo(at);
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(firstPicked(), colourValue(shown));
}

void TestScreenPickerX11::arrowsAndEnterTake()
{
    const QPoint start(300, 200);
    pointerTo(start);
    QVERIFY(startPick());
    QCOMPARE(m_picker->covers().front()->devicePointer(), start);
    keys({"Right", "Right", "Down", "shift+Right", "Left", "Up", "Up", "shift+Down"});
    const QPoint end = start + QPoint(1 + 1 + 10 - 1, 1 - 1 - 1 + 10);
    QTRY_COMPARE(m_picker->covers().front()->devicePointer(), end);
    QTRY_COMPARE(desktop::devicePointerPosition(), end);
    keys({"Return"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(firstPicked(), colourValue(patternColour(Pattern::Places, end)));
}

void TestScreenPickerX11::cancelChangesNothing_data()
{
    QTest::addColumn<QStringList>("action");
    QTest::newRow("Escape") << QStringList{"key", "Escape"};
    QTest::newRow("right click") << QStringList{"click", "3"};
}

void TestScreenPickerX11::cancelChangesNothing()
{
    QFETCH(QStringList, action);
    pointerTo(QPoint(500, 400));
    QVERIFY(startPick());
    xdotool(action);
    expectEnded();
    QCOMPARE(m_cancelled->size(), 1);
    QCOMPARE(m_picked->size(), 0);
    QCOMPARE(m_unavailable->size(), 0);
}

void TestScreenPickerX11::loupeNearCorners_data()
{
    QTest::addColumn<QPoint>("at");
    const QRect s = QGuiApplication::primaryScreen()->geometry();
    QTest::newRow("top left") << s.topLeft();
    QTest::newRow("top right") << s.topRight();
    QTest::newRow("bottom left") << s.bottomLeft();
    QTest::newRow("bottom right") << s.bottomRight();
    QTest::newRow("near the right edge") << QPoint(s.right() - 20, s.center().y());
    QTest::newRow("near the bottom") << QPoint(s.center().x(), s.bottom() - 20);
}

void TestScreenPickerX11::loupeNearCorners()
{
    QFETCH(QPoint, at);
    pointerTo(at);
    QVERIFY(startPick());
    ScreenCover *cover = m_picker->covers().front();
    QTRY_COMPARE(cover->devicePointer(), at);
    const QRect loupe = cover->loupeRect();
    QCOMPARE(loupe.size(), screenpicker::loupeSize());
    QVERIFY2(cover->rect().contains(loupe), qPrintable(place(loupe.topLeft())));
    QVERIFY(!loupe.contains(at)); // never under the hot spot

    // What the screen shows: the loupe's centre square is the pixel under the
    // pointer, its neighbour to the left the pixel to the left (or grey past
    // the edge).
    const int half = screenpicker::kCells / 2;
    const QPoint centreCell = loupe.topLeft() + QPoint(1, 1) + QPoint(half, half) * screenpicker::kZoom
                              + QPoint(screenpicker::kZoom / 2, screenpicker::kZoom / 2);
    const QPoint leftCell = centreCell - QPoint(screenpicker::kZoom, 0);
    const QRgb left = at.x() > 0 ? patternColour(Pattern::Places, at - QPoint(1, 0)) : qRgb(128, 128, 128);
    QTRY_VERIFY([&] {
        const QImage shown = desktop::captureScreens().value(0).picture;
        return shown.pixel(centreCell) == patternColour(Pattern::Places, at) && shown.pixel(leftCell) == left;
    }());
    keys({"Escape"});
    expectEnded();
}

void TestScreenPickerX11::picturesAreFrozen()
{
    // The screens are read once, at the press: a second reading (at the take,
    // say) would see the covers themselves, so it is counted, not looked at.
    int captures = 0;
    const desktop::ScreenCapturer counting([&captures] {
        ++captures;
        const desktop::ScreenCapturer real({}); // the real capture, for this call
        return desktop::captureScreens();
    });
    const QPoint at(640, 512);
    pointerTo(at);
    QVERIFY(startPick());
    // What lies under the covers changes; the pick sees the screen as it was.
    m_backdrop->change(Pattern::Plain);
    QTest::qWait(100);
    keys({"Left", "Right", "Return"});
    expectEnded();
    QCOMPARE(captures, 1);
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(firstPicked(), colourValue(patternColour(Pattern::Places, at)));
}

void TestScreenPickerX11::coversShowTheFrozenScreens()
{
    const bool shared = serverSharesMemory();
    pointerTo(QPoint(640, 512));
    QVERIFY(startPick());
    for (ScreenCover *cover : m_picker->covers())
        QCOMPARE(cover->drawnByServer(), shared);
    m_backdrop->change(Pattern::Plain);
    QTest::qWait(100);
    // Corners of every screen, away from the loupe and the main window.
    const QList<desktop::ScreenPicture> shown = desktop::captureScreens();
    QCOMPARE(shown.size(), m_picker->covers().size());
    for (const desktop::ScreenPicture &screen : shown) {
        const QSize size = screen.picture.size();
        for (const QPoint at : {QPoint(size.width() - 3, size.height() - 3),
                                QPoint(size.width() - 3, 3), QPoint(3, size.height() - 3)}) {
            const QPoint device = screen.deviceGeometry().topLeft() + at;
            QCOMPARE(screen.picture.pixel(at), patternColour(Pattern::Places, device));
        }
    }
    keys({"Escape"});
    expectEnded();
}

void TestScreenPickerX11::failingCaptureSaysSo()
{
    MessageRecorder messages;
    const desktop::ScreenCapturer failing([] { return QList<desktop::ScreenPicture>{}; });
    m_picker->start(m_main.get());
    QCOMPARE(m_unavailable->size(), 0); // after start() has returned
    QTRY_COMPARE(m_unavailable->size(), 1);
    QCOMPARE(messages.texts(), QStringList{QStringLiteral("この環境では画面から色を取得できません。")});
    QCOMPARE(messages.messages().front().style, desktop::kMbOk);
    QVERIFY(m_picker->covers().isEmpty());
    QCOMPARE(m_picked->size() + m_cancelled->size(), 0);
}

void TestScreenPickerX11::portalParentIsTheWindow()
{
    QCOMPARE(desktop::portalParentWindow(m_main.get()),
             QStringLiteral("x11:") + QString::number(m_main->winId(), 16));
    QWidget neverShown;
    QCOMPARE(desktop::portalParentWindow(&neverShown), QString());
}

void TestScreenPickerX11::stripesAtDoubleScale()
{
    QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), 2.0);
    m_backdrop->change(Pattern::Stripes);
    QTRY_VERIFY(desktop::captureScreens().value(0).picture.pixel(201, 10) == kStripeOdd);

    // Each step of the arrow keys is one device pixel: the colours alternate.
    struct Step { QStringList keys; int x; };
    const QPoint start(600, 500);
    const QList<Step> steps = {{{}, 600}, {{"Right"}, 601}, {{"Right", "Right"}, 602},
                               {{"Left"}, 599}, {{"shift+Right", "Right"}, 611}};
    for (const Step &step : steps) {
        m_picked->clear();
        pointerTo(start);
        QVERIFY(startPick());
        if (!step.keys.isEmpty())
            keys(step.keys);
        QTRY_COMPARE(m_picker->covers().front()->devicePointer(), QPoint(step.x, start.y()));
        keys({"Return"});
        expectEnded();
        QCOMPARE(m_picked->size(), 1);
        QCOMPARE(firstPicked(), colourValue(step.x % 2 == 0 ? kStripeEven : kStripeOdd));
    }
    // A click takes the device pixel under the hot spot as well.
    for (int x : {700, 701}) {
        m_picked->clear();
        pointerTo(QPoint(x - 40, 500));
        QVERIFY(startPick());
        pointerTo(QPoint(x, 500));
        xdotool({"click", "1"});
        expectEnded();
        QCOMPARE(m_picked->size(), 1);
        QCOMPARE(firstPicked(), colourValue(x % 2 == 0 ? kStripeEven : kStripeOdd));
    }
}

void TestScreenPickerX11::zoomedLoupeWithASquare()
{
    // Settings of the case's own: the loupe's look is kept.
    QTemporaryDir settings;
    const QByteArray before = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    m_picker = std::make_unique<ScreenPicker>();
    m_picked = std::make_unique<QSignalSpy>(m_picker.get(), &ScreenPicker::picked);
    m_picker->setSampling({3, core::SampleMethod::Mean});
    m_backdrop->change(Pattern::Stripes);
    const qreal ratio = QGuiApplication::primaryScreen()->devicePixelRatio();
    QTRY_VERIFY(desktop::captureScreens().value(0).picture.pixel(201, 10) == kStripeOdd);

    // The centre on an even column: three pixels of it, six of the odd ones.
    auto lin = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    auto enc = [](double l) {
        const double c = l <= 0.0031308 ? l * 12.92 : 1.055 * std::pow(l, 1 / 2.4) - 0.055;
        return int(std::floor(c * 255 + 0.5));
    };
    auto mix = [&](int even, int odd) { return enc((3 * lin(even) + 6 * lin(odd)) / 9); };
    const core::ColorValue mean =
        core::MakeRgb(mix(qRed(kStripeEven), qRed(kStripeOdd)), mix(qGreen(kStripeEven), qGreen(kStripeOdd)),
                      mix(qBlue(kStripeEven), qBlue(kStripeOdd)));

    const QPoint at(600, 500);
    pointerTo(at);
    QVERIFY(startPick());
    ScreenCover *cover = m_picker->covers().front();
    // Zoomed in by a key and by the wheel, out by a key; cells added with
    // Shift and the wheel.
    const struct {
        QStringList input;
        int zoom, cells;
    } steps[] = {
        {{"key", "plus"}, 14, 15},
        {{"click", "4"}, 20, 15},
        {{"key", "minus"}, 14, 15},
        {{"keydown", "shift", "click", "4", "keyup", "shift"}, 14, 17},
        {{"click", "5"}, 10, 17},
    };
    for (const auto &step : steps) {
        xdotool(step.input);
        QTRY_COMPARE(cover->look().zoom, step.zoom);
        QTRY_COMPARE(cover->look().cells, step.cells);
        QCOMPARE(m_picker->look(), cover->look());
        // What the screen shows: each cell whole device pixels, the square's
        // outline light on its first pixel and dark just outside.
        QTRY_COMPARE(QSize(cover->loupeRect().size()), loupeSize(false, cover->look()));
        const QRect loupe = cover->loupeRect();
        const int cell = int(step.zoom * ratio);
        const int half = step.cells / 2;
        const QPoint origin = (QPointF(loupe.topLeft()) * ratio).toPoint() + QPoint(int(ratio), int(ratio));
        const int middle = half * cell + cell / 2;
        auto shows = [&](int x, int y) { return shownAt(origin + QPoint(x, y)); };
        QTRY_COMPARE(shows((half - 1) * cell, middle), qRgb(255, 255, 255));
        QCOMPARE(shows((half - 1) * cell - 1, middle), qRgb(0, 0, 0));
        QCOMPARE(shows((half + 2) * cell - 1, middle), qRgb(255, 255, 255));
        QCOMPARE(shows((half + 2) * cell, middle), qRgb(0, 0, 0));
        QCOMPARE(shows(half * cell + cell / 2, (half - 1) * cell + cell / 2), kStripeEven);
        QCOMPARE(shows((half + 1) * cell + cell / 2, middle), kStripeOdd);
        // The read-out is the square's mean.
        QCOMPARE(QAccessible::queryAccessibleInterface(cover)->text(QAccessible::Description),
                 core::HexCode(core::SplitRgb(mean)) + QStringLiteral(" 600, 500"));
    }
    keys({"Return"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(firstPicked(), mean);
    // The look is kept for the next pick, and the next run.
    const screenpicker::LoupeLook stored = ScreenPicker::storedLook();
    QCOMPARE(stored.zoom, 10);
    QCOMPARE(stored.cells, 17);
    m_picker.reset();
    qputenv("XDG_CONFIG_HOME", before);
}

void TestScreenPickerX11::twoScreens()
{
    const auto screens = QGuiApplication::screens();
    QCOMPARE(screens.size(), 2);
    QCOMPARE(screens[1]->geometry(), QRect(1280, 0, 1280, 1024));

    // Each screen is covered and pickable.
    const QPoint onSecond(1280 + 333, 444);
    pointerTo(QPoint(100, 100));
    QVERIFY(startPick());
    QCOMPARE(m_picker->covers()[1]->geometry(), screens[1]->geometry());
    QVERIFY(m_picker->covers()[0]->hasPointer());
    pointerTo(onSecond);
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(firstPicked(), colourValue(patternColour(Pattern::Places, onSecond)));

    // The arrow keys step across the border, and the loupe goes along.
    m_picked->clear();
    pointerTo(QPoint(1279, 500));
    QVERIFY(startPick());
    keys({"Right"});
    QTRY_VERIFY(m_picker->covers()[1]->hasPointer());
    QVERIFY(!m_picker->covers()[0]->hasPointer());
    QCOMPARE(m_picker->covers()[1]->devicePointer(), QPoint(0, 500));
    QVERIFY(m_picker->covers()[1]->rect().contains(m_picker->covers()[1]->loupeRect()));
    keys({"Return"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(firstPicked(), colourValue(patternColour(Pattern::Places, QPoint(1280, 500))));
}

void TestScreenPickerX11::displayProfileOnRoot()
{
    ProfileSetter setter;
    const QByteArray p3 = iccfixtures::displayP3();
    setter.setOnRoot("_ICC_PROFILE", p3);
    const QList<desktop::DisplayProfile> profiles = desktop::displayProfiles();
    QCOMPARE(profiles.size(), 1);
    QCOMPARE(desktop::displayProfileAt(profiles, QPoint(5, 5)), p3);

    // The loupe shows the sRGB code and, under it, the screen's own value.
    const QPoint at(700, 300);
    const QRgb screen = patternColour(Pattern::Places, at);
    const QRgb srgb = iccfixtures::expectedSrgb(iccfixtures::Space::DisplayP3, screen);
    pointerTo(at);
    QVERIFY(startPick());
    ScreenCover *cover = m_picker->covers().first();
    QTRY_COMPARE(cover->devicePointer(), at);
    QVERIFY(cover->conversion().converts());
    QCOMPARE(cover->conversion().description(), QStringLiteral("Display P3"));
    const QStringList caption =
        screenpicker::loupeCaption(cover->screen().picture, at, at, &cover->conversion())
            .split(QLatin1Char('\n'));
    QCOMPARE(caption.size(), 3);
    QCOMPARE(caption[1], QStringLiteral("画面の値 ") + core::HexCode(core::SplitRgb(colourValue(screen))));
    QCOMPARE(caption[2], QStringLiteral("700, 300"));
    QCOMPARE(cover->loupeRect().size(), screenpicker::loupeSize(true));
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    const core::ColorValue picked = firstPicked();
    QVERIFY2(distance(picked, srgb) <= 1, qPrintable(QString::number(picked, 16)));
    QCOMPARE(caption[0], core::HexCode(core::SplitRgb(picked)));
    QCOMPARE(m_picker->lastProfile(), QStringLiteral("Display P3"));

    // Turned off, the screen's own value is taken, the loupe as it always was.
    m_picked->clear();
    m_picker->setConvertColours(false);
    QVERIFY(startPick());
    QVERIFY(!m_picker->covers().first()->conversion().converts());
    QCOMPARE(m_picker->covers().first()->loupeRect().size(), screenpicker::loupeSize());
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(firstPicked(), colourValue(screen));
    QVERIFY(m_picker->lastProfile().isEmpty());
    m_picker->setConvertColours(true);

    // Without the profile the screen's values are taken as they are, the
    // loupe as it always was.
    setter.setOnRoot("_ICC_PROFILE", {});
    m_picked->clear();
    QVERIFY(startPick());
    QVERIFY(!m_picker->covers().first()->conversion().converts());
    QCOMPARE(m_picker->covers().first()->loupeRect().size(), screenpicker::loupeSize());
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(firstPicked(), colourValue(screen));
}

void TestScreenPickerX11::unreadableDisplayProfile_data()
{
    QTest::addColumn<bool>("wordsNotBytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no bytes") << false << QStringLiteral("ICC プロファイルが空です。");
    QTest::newRow("32-bit items") << true << QStringLiteral("ICC プロファイルがバイトの列ではありません。");
}

// A profile set but not to be had is told, not taken for none; the pick goes
// on with the screen's own value.
void TestScreenPickerX11::unreadableDisplayProfile()
{
    QFETCH(bool, wordsNotBytes);
    QFETCH(QString, reason);
    ProfileSetter setter;
    setter.setUnreadableOnRoot("_ICC_PROFILE", wordsNotBytes);
    const QList<desktop::DisplayProfile> profiles = desktop::displayProfiles();
    QCOMPARE(profiles.size(), 1);
    QVERIFY(profiles[0].icc.isEmpty());
    QCOMPARE(profiles[0].unreadable, reason);

    const QPoint at(321, 123);
    pointerTo(at);
    QVERIFY(startPick());
    QTRY_COMPARE(m_picker->covers().first()->devicePointer(), at);
    QCOMPARE(m_picker->covers().first()->loupeRect().size(), screenpicker::loupeSize());
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(firstPicked(), colourValue(patternColour(Pattern::Places, at)));
    QVERIFY(m_picker->lastProfile().isEmpty());
    QCOMPARE(m_picker->lastProfileProblem(), reason);
}

void TestScreenPickerX11::outputProfileComesFirst()
{
    ProfileSetter setter;
    setter.setOnRoot("_ICC_PROFILE", iccfixtures::displayP3());
    const QByteArray adobe = iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc"));
    QVERIFY(setter.setOnOutput(adobe));
    QCOMPARE(desktop::displayProfileAt(desktop::displayProfiles(), QPoint(5, 5)), adobe);

    const QPoint at(123, 456);
    pointerTo(at);
    QVERIFY(startPick());
    xdotool({"click", "1"});
    expectEnded();
    const QRgb expected =
        iccfixtures::expectedSrgb(iccfixtures::Space::AdobeRgb, patternColour(Pattern::Places, at));
    QVERIFY(distance(firstPicked(), expected) <= 1);
}

void TestScreenPickerX11::displayProfilesOfTwoScreens()
{
    ProfileSetter setter;
    const QByteArray p3 = iccfixtures::displayP3();
    // The second Xinerama screen's profile; the first has none.
    setter.setOnRoot("_ICC_PROFILE_1", p3);
    const QList<desktop::DisplayProfile> profiles = desktop::displayProfiles();
    QCOMPARE(profiles.size(), 2);
    QCOMPARE(profiles[1].area, QRect(1280, 0, 1280, 1024));
    QCOMPARE(desktop::displayProfileAt(profiles, QPoint(100, 100)), QByteArray());
    QCOMPARE(desktop::displayProfileAt(profiles, QPoint(1300, 100)), p3);

    const QPoint onFirst(333, 444), onSecond(1280 + 333, 444);
    for (const QPoint at : {onFirst, onSecond}) {
        m_picked->clear();
        pointerTo(at);
        QVERIFY(startPick());
        xdotool({"click", "1"});
        expectEnded();
        const QRgb screen = patternColour(Pattern::Places, at);
        const core::ColorValue picked = firstPicked();
        if (at == onFirst)
            QCOMPARE(picked, colourValue(screen));
        else
            QVERIFY(distance(picked, iccfixtures::expectedSrgb(iccfixtures::Space::DisplayP3, screen)) <= 1);
    }
}

void TestScreenPickerX11::originalThroughDisplayP3_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("copied"); // color(display-p3 …), for one pixel
    // Each swatch's P3 components are its 8-bit values over 255.
    QTest::newRow("grey 808080") << QPoint(50, 400) << 1 << "color(display-p3 0.502 0.502 0.502)";
    QTest::newRow("336699") << QPoint(150, 400) << 1 << "color(display-p3 0.2 0.4 0.6)";
    QTest::newRow("P3 red FF0000") << QPoint(250, 400) << 1 << "color(display-p3 1 0 0)";
    // Squares across two swatches: three columns of the grey and six of
    // 336699, six of 336699 and three of the red.
    QTest::newRow("3x3 mean, grey and 336699") << QPoint(100, 400) << 3 << QString();
    QTest::newRow("3x3 mean, 336699 and red") << QPoint(199, 400) << 3 << QString();
}

void TestScreenPickerX11::originalThroughDisplayP3()
{
    QFETCH(QPoint, at);
    QFETCH(int, size);
    QFETCH(QString, copied);
    ProfileSetter setter;
    setter.setOnRoot("_ICC_PROFILE", iccfixtures::displayP3());
    m_backdrop->change(Pattern::Swatches);
    QTRY_COMPARE(shownAt(QPoint(250, 400)), qRgb(0xFF, 0, 0));
    m_picker->setSampling({size, core::SampleMethod::Mean});

    // The mean in linear light of the square's P3 colours, each from P3's
    // primaries and curve.
    widegamut::V expected{0, 0, 0};
    const int reach = size / 2;
    for (int y = at.y() - reach; y <= at.y() + reach; ++y) {
        for (int x = at.x() - reach; x <= at.x() + reach; ++x) {
            const QRgb c = patternColour(Pattern::Swatches, QPoint(x, y));
            const widegamut::V linear =
                widegamut::linearSrgbOfP3({qRed(c) / 255.0, qGreen(c) / 255.0, qBlue(c) / 255.0});
            for (size_t k = 0; k < 3; ++k)
                expected[k] += linear[k] / (size * size);
        }
    }

    pointerTo(at);
    QVERIFY(startPick());
    QTRY_COMPARE(m_picker->covers().first()->devicePointer(), at);
    xdotool({"click", "1"});
    expectEnded();
    QCOMPARE(m_picked->size(), 1);
    QCOMPARE(m_picker->lastProfile(), QStringLiteral("Display P3"));
    const core::Rgb code = core::SplitRgb(firstPicked());
    // No original is kept where the code says it all (a grey, in P3 as in sRGB).
    const core::Vec3 original = m_picker->lastOriginal()
                                    ? m_picker->lastOriginal()->linearSrgb
                                    : core::Vec3{widegamut::decode(code.R / 255.0),
                                                 widegamut::decode(code.G / 255.0),
                                                 widegamut::decode(code.B / 255.0)};
    for (size_t k = 0; k < 3; ++k)
        QVERIFY2(std::abs(original[k] - expected[k]) < 1e-4,
                 qPrintable(QStringLiteral("%1: %2, not %3").arg(k).arg(original[k]).arg(expected[k])));
    if (!copied.isEmpty())
        QCOMPARE(core::CopyText(core::CopyFormat::DisplayP3, core::HexCode(code), code,
                                m_picker->lastOriginal()),
                 copied);
}

QTEST_MAIN(TestScreenPickerX11)
#include "tst_screenpicker_x11.moc"
