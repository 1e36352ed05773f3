// The screen pick of the real main window on a real X server of 3840 × 2160
// (run under tests/support/with-xvfb.sh --size=3840x2160): the real capture,
// covers and loupe, each figure ending when the X server shows the result,
// read back from the screen over a connection of our own. Side by side in the
// same run, the reference: the same server's time to show one full-screen
// frame of a bare window.
//
// The clicks are delivered to the widgets as the platform's events are (the
// time the X server takes to hand Qt an event is left out); the pointer's
// moves go through the X server itself.
#include "benchmain.h"
#include "controls.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "screenpicker/loupe.h"
#include "screenpicker/screencover.h"
#include "screenpicker/screenpicker.h"
#include "screenpicker/screenpicktool.h"
#include "controls/button.h"
#include "core/colorvalue.h"
#include "desktop/timer.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr QSize k4K(3840, 2160);
// Far beyond any figure: reached only when something does not work at all.
constexpr auto kLimit = std::chrono::seconds(10);

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A round trip on Qt's own connection: every request Qt sent before (the
// frame's image) has been carried out by the server when it returns.
void syncQt()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return;
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
}

// The screen as another client sees it, and the pointer it moves.
class XScreen
{
public:
    XScreen()
        : m_c(xcb_connect(nullptr, nullptr))
    {
        if (xcb_connection_has_error(m_c))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
    }
    ~XScreen() { xcb_disconnect(m_c); }
    XScreen(const XScreen &) = delete;
    XScreen &operator=(const XScreen &) = delete;

    bool ok() const { return m_root != 0; }

    // Whether the screen shows exactly these pixels at their place (the
    // padding byte aside).
    bool shows(QPoint at, const QImage &pixels)
    {
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> reply(
            xcb_get_image_reply(m_c,
                                xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
                                              int16_t(at.x()), int16_t(at.y()),
                                              uint16_t(pixels.width()), uint16_t(pixels.height()),
                                              ~0u),
                                nullptr),
            &std::free);
        if (!reply || reply->depth != 24)
            return false;
        const auto *data = reinterpret_cast<const uint32_t *>(xcb_get_image_data(reply.get()));
        const int length = xcb_get_image_data_length(reply.get());
        if (length != pixels.width() * pixels.height() * 4)
            return false;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(pixels.constScanLine(y));
            const uint32_t *shown = data + y * pixels.width();
            for (int x = 0; x < pixels.width(); ++x) {
                if ((shown[x] ^ line[x]) & 0xFFFFFFu)
                    return false;
            }
        }
        return true;
    }

    // Moves the pointer as a hand does: the server sends the motion to the
    // window under it.
    void movePointer(QPoint to)
    {
        xcb_warp_pointer(m_c, XCB_WINDOW_NONE, m_root, 0, 0, 0, 0, int16_t(to.x()), int16_t(to.y()));
        xcb_flush(m_c);
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root = 0;
};

// A picture like a desktop's behind the main window: every pixel differs
// from its neighbours, so that the loupe and a pick have something to show.
class Backdrop : public QWidget
{
public:
    Backdrop()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
        , m_picture(k4K, QImage::Format_RGB32)
    {
        for (int y = 0; y < m_picture.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(m_picture.scanLine(y));
            for (int x = 0; x < m_picture.width(); ++x)
                line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
        }
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(QPoint(0, 0), k4K));
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
    }

private:
    QImage m_picture;
};

// The reference: a bare full-screen window that fills itself with one colour.
class BareWindow : public QWidget
{
public:
    BareWindow()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(QRect(QPoint(0, 0), k4K));
    }
    void fill(QColor colour)
    {
        m_colour = colour;
        update();
    }

protected:
    void paintEvent(QPaintEvent *event) override { QPainter(this).fillRect(event->rect(), m_colour); }

private:
    QColor m_colour = Qt::black;
};

// Tells that a widget it filters for has been painted: the frame's image is
// then on its way to the server, sent before the event loop returns.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

// How long a frame took to show, and of that its last step: the round trip
// that waits for the server to carry out the frame's image, and the read of
// the screen that sees it.
struct Shown
{
    Clock::duration elapsed;
    Clock::duration read;
};

// Runs the event loop until done() holds, at most kLimit.
template<typename Done>
bool spinUntil(Done done)
{
    const Clock::time_point until = Clock::now() + kLimit;
    while (Clock::now() < until) {
        QCoreApplication::processEvents();
        if (done())
            return true;
    }
    return false;
}

// Lets the server and Qt go quiet: what a pick's end uncovers is painted again.
void settle()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        syncQt();
        QTest::qWait(10);
    }
}

// The main window with its extended view open over the backdrop, kept for
// the whole run so that the repetitions of the benchmarks can alternate.
struct Session
{
    Session()
    {
        backdrop.show();
        form.show();
        control<QCheckBox>(form, QStringLiteral("CKExtended"))->click();
        button = control<controls::Button>(form, QStringLiteral("ScreenPick"));
        picker = &form.findChild<screenpicker::ScreenPickTool *>()->picker();
        settle();
    }
    ~Session() { control<desktop::Timer>(form, QStringLiteral("Timer1"))->setInterval(0); }

    screenpicker::ScreenCover *cover() const
    {
        return picker->covers().isEmpty() ? nullptr : picker->covers().front();
    }

    // The loupe as the cover paints it now, at its place on the screen.
    QImage expectedLoupe() const
    {
        screenpicker::ScreenCover *c = cover();
        const QRect loupe = c->loupeRect();
        QImage image(loupe.size(), QImage::Format_RGB32);
        QPainter painter(&image);
        screenpicker::paintLoupe(painter, QRect(QPoint(0, 0), loupe.size()), c->screen().picture,
                                 c->devicePointer(),
                                 c->screen().deviceGeometry().topLeft() + c->devicePointer(),
                                 &c->conversion(), c->look());
        return image;
    }

    // Clicks "画面から取得" with the pointer over it, as a user does.
    void clickPick()
    {
        QTest::mousePress(button, Qt::LeftButton);
        QTest::mouseRelease(button, Qt::LeftButton);
    }

    // Waits until the loupe is on the screen as the cover paints it now. The
    // screen is read once the cover has painted (a read costs as much as a
    // small frame, and a read on every turn of the loop would delay the
    // frame). The time from `from`, without the time spent drawing the loupe
    // to compare with.
    std::optional<Shown> loupeShown(Clock::time_point from)
    {
        Clock::duration ours{};
        QImage expected;
        QPoint device(-1, -1);
        const Clock::time_point until = Clock::now() + kLimit;
        while (Clock::now() < until) {
            screenpicker::ScreenCover *c = cover();
            if (c && c != watched) {
                // Before its first paint, which needs the event loop.
                c->installEventFilter(&paints);
                watched = c;
            }
            if (c && paints.painted && c->isVisible() && c->hasPointer()) {
                paints.painted = false;
                if (c->devicePointer() != device) {
                    const Clock::time_point t = Clock::now();
                    device = c->devicePointer();
                    expected = expectedLoupe();
                    ours += Clock::now() - t;
                }
                const Clock::time_point read = Clock::now();
                syncQt();
                if (screen.shows(c->loupeRect().topLeft(), expected)) {
                    const Clock::time_point seen = Clock::now();
                    return Shown{seen - from - ours, seen - read};
                }
            }
            QCoreApplication::processEvents();
        }
        return std::nullopt;
    }

    // Starts a pick and waits until its loupe shows; false when it did not.
    bool startPick()
    {
        screen.movePointer(button->mapToGlobal(button->rect().center()));
        settle();
        paints.painted = false;
        clickPick();
        return loupeShown(Clock::now()).has_value();
    }

    // Moves the pointer over the cover and waits until the loupe shows there.
    std::optional<Shown> moveLoupeTo(QPoint device)
    {
        paints.painted = false;
        const Clock::time_point start = Clock::now();
        screen.movePointer(device);
        if (!spinUntil([&] { return cover() && cover()->devicePointer() == device; }))
            return std::nullopt;
        return loupeShown(start);
    }

    void endPick()
    {
        if (screenpicker::ScreenCover *c = cover())
            QTest::keyClick(c, Qt::Key_Escape);
        settle();
    }

    QTemporaryDir settings;
    bool redirected = qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    XScreen screen;
    Backdrop backdrop;
    mainwindow::Form1 form;
    controls::Button *button = nullptr;
    screenpicker::ScreenPicker *picker = nullptr;
    PaintWatch paints;
    QPointer<screenpicker::ScreenCover> watched;
};

// The session, or why there is none.
Session *session(benchmark::State &state)
{
    static Session *s = nullptr;
    if (!s) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        if (QGuiApplication::platformName() != QLatin1String("xcb") || !screen
            || screen->size() != k4K || screen->devicePixelRatio() != 1.0) {
            state.SkipWithError("needs an X server of one 3840 x 2160 screen "
                                "(tests/support/with-xvfb.sh --size=3840x2160)");
            return nullptr;
        }
        s = new Session;
        benchmarkEnd().push_back([] { delete s; });
    }
    if (!s->screen.ok()) {
        state.SkipWithError("the X server cannot be reached");
        return nullptr;
    }
    return s;
}

// Small pieces of the screen far apart and clear of the main window, which
// sits at the top left.
const QPoint kPatches[] = {{3800, 2120}, {40, 2120}, {3800, 40}, {1900, 1060}};
constexpr QSize kPatch(24, 24);

} // namespace

// The reference: a full-screen frame of a bare window, from its repaint being
// asked for to the whole frame on the screen.
static void BM_XvfbFullScreenFrame(benchmark::State &state)
{
    Session *s = session(state);
    if (!s)
        return;
    BareWindow bare;
    PaintWatch paints;
    bare.installEventFilter(&paints);
    bare.show();
    settle();
    int n = 0;
    double read = 0;
    for (auto _ : state) {
        const QColor colour = ++n % 2 ? QColor(0x20, 0x60, 0xA0) : QColor(0xA0, 0x60, 0x20);
        QImage patch(kPatch, QImage::Format_RGB32);
        patch.fill(colour);
        paints.painted = false;
        const Clock::time_point start = Clock::now();
        bare.fill(colour);
        // Read as the loupe is: once the window has painted.
        Clock::time_point seen{}, asked{};
        const bool shown = spinUntil([&] {
            if (!paints.painted)
                return false;
            paints.painted = false;
            asked = Clock::now();
            syncQt();
            for (const QPoint &at : kPatches) {
                if (!s->screen.shows(at, patch))
                    return false;
            }
            seen = Clock::now();
            return true;
        });
        if (!shown) {
            state.SkipWithError("the bare window's frame did not show");
            break;
        }
        state.SetIterationTime(seconds(seen - start));
        read += seconds(seen - asked);
    }
    if (state.iterations() > 0)
        state.counters["sync_and_read_us"] = 1e6 * read / double(state.iterations());
    bare.hide();
    settle();
}
BENCHMARK(BM_XvfbFullScreenFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the click on "画面から取得" to the loupe's first complete frame: the
// capture of the whole screen, the cover, its first full paint with the loupe,
// and the frame reaching the screen.
static void BM_PickStartToLoupe(benchmark::State &state)
{
    Session *s = session(state);
    if (!s)
        return;
    double read = 0;
    for (auto _ : state) {
        s->screen.movePointer(s->button->mapToGlobal(s->button->rect().center()));
        settle();
        s->paints.painted = false;
        const Clock::time_point click = Clock::now();
        s->clickPick();
        const std::optional<Shown> shown = s->loupeShown(click);
        s->endPick();
        if (!shown) {
            state.SkipWithError("the loupe did not show");
            break;
        }
        state.SetIterationTime(seconds(shown->elapsed));
        read += seconds(shown->read);
    }
    if (state.iterations() > 0)
        state.counters["sync_and_read_us"] = 1e6 * read / double(state.iterations());
}
BENCHMARK(BM_PickStartToLoupe)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// From the pick's click (the release that takes) to the colour in the main
// window's model. The pick puts nothing on the clipboard, so the model is
// where it ends; the preview and bars follow at the hex field's parse tick,
// as for every code written, which is not counted.
static void BM_PickClickToColour(benchmark::State &state)
{
    Session *s = session(state);
    if (!s)
        return;
    const mainwindow::ColorModel &model = s->form.colorModel();
    int n = 0;
    for (auto _ : state) {
        // Neighbouring pixels of the backdrop differ: each pick changes the model.
        const QPoint at(2400 + ++n % 2, 1300);
        if (!s->startPick() || !s->moveLoupeTo(at)) {
            state.SkipWithError("the pick did not start");
            break;
        }
        screenpicker::ScreenCover *cover = s->cover();
        const QString expected = core::HexCode(core::SplitRgb(cover->colourAt(at)));
        if (model.code(model.target()) == expected) {
            state.SkipWithError("the model holds the colour before the pick");
            break;
        }
        QTest::mousePress(cover, Qt::LeftButton, {}, at);
        const Clock::time_point click = Clock::now();
        QTest::mouseRelease(cover, Qt::LeftButton, {}, at);
        const bool taken =
            model.code(model.target()) == expected
            || spinUntil([&] { return model.code(model.target()) == expected; });
        const Clock::time_point end = Clock::now();
        settle();
        if (!taken) {
            state.SkipWithError("the click took nothing");
            break;
        }
        state.SetIterationTime(seconds(end - click));
    }
}
BENCHMARK(BM_PickClickToColour)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(10);

// One step of the loupe a pixel along, through the X server's pointer, to its
// new frame on the screen; with the plain pick and with an 11 × 11 mean.
static void loupeSteps(benchmark::State &state, core::Sampling sampling)
{
    Session *s = session(state);
    if (!s)
        return;
    s->picker->setSampling(sampling);
    if (!s->startPick()) {
        state.SkipWithError("the pick did not start");
        s->picker->setSampling({});
        return;
    }
    int step = 0;
    double read = 0;
    for (auto _ : state) {
        const QPoint to(1000 + step % 1500, 700 + step % 700);
        ++step;
        const std::optional<Shown> shown = s->moveLoupeTo(to);
        if (!shown) {
            state.SkipWithError("the loupe did not follow the pointer");
            break;
        }
        state.SetIterationTime(seconds(shown->elapsed));
        read += seconds(shown->read);
    }
    if (state.iterations() > 0)
        state.counters["sync_and_read_us"] = 1e6 * read / double(state.iterations());
    s->endPick();
    s->picker->setSampling({});
}

static void BM_LoupeMoveOnePixel(benchmark::State &state) { loupeSteps(state, {}); }
BENCHMARK(BM_LoupeMoveOnePixel)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

static void BM_LoupeMoveMean11(benchmark::State &state)
{
    loupeSteps(state, {11, core::SampleMethod::Mean});
}
BENCHMARK(BM_LoupeMoveMean11)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(200);

int main(int argc, char **argv)
{
    // The X server is the point: never the offscreen platform.
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    QApplication app(argc, argv);
    desktop::initApplication(app);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto step = benchmarkEnd().rbegin(); step != benchmarkEnd().rend(); ++step)
        (*step)();
    return 0;
}
