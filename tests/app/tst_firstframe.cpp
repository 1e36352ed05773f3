// The main window's first frame is complete: what the screen shows after the
// first paint that reaches it is what it shows once everything has settled,
// so nothing of it (the hue bar's picture, the palette's slots, the texts of
// every font size) comes in a later paint. Read from outside, from the map on,
// under the test's own X server without a window manager.
#include "xwatch.h"

#include <QProcess>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// What the screen shows of the window from its map until it has not changed
// for quiet: each distinct picture in turn.
std::vector<std::vector<uint8_t>> framesFromMap(startup::XWatch &x, xcb_window_t window,
                                                std::chrono::milliseconds quiet)
{
    std::vector<std::vector<uint8_t>> frames;
    std::vector<uint8_t> shown;
    auto lastChange = Clock::now();
    const auto until = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() - lastChange < quiet && Clock::now() < until && x.grab(window, &shown)) {
        if (frames.empty() || shown != frames.back()) {
            frames.push_back(shown);
            lastChange = Clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
}

} // namespace

class TestFirstFrame : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void firstPaintIsComplete_data();
    void firstPaintIsComplete();
};

void TestFirstFrame::firstPaintIsComplete_data()
{
    QTest::addColumn<int>("run");
    // A few starts: a paint left for later shows in some of them at least.
    for (int run = 1; run <= 3; ++run)
        QTest::newRow(qPrintable(QStringLiteral("start %1").arg(run))) << run;
}

void TestFirstFrame::firstPaintIsComplete()
{
    startup::XWatch x(qEnvironmentVariable("DISPLAY").toStdString());
    QVERIFY2(x.ok(), "no X server");
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral(TINTELO_BINARY), {});
    QVERIFY(program.waitForStarted());
    const xcb_window_t window = x.waitForMap(Clock::now() + std::chrono::seconds(10), [&] {
        return program.state() == QProcess::Running;
    });
    QVERIFY2(window, "the program mapped no window");

    const auto frames = framesFromMap(x, window, std::chrono::milliseconds(700));
    program.kill();
    program.waitForFinished();
    QVERIFY(!frames.empty());
    // The first picture is the one at the map: the screen under a window not
    // yet painted, or, when the paint came first, the finished window.
    QVERIFY2(frames.size() <= 2,
             qPrintable(QStringLiteral("the window changed %1 times after its first paint")
                            .arg(frames.size() - 2)));
    // The settled window is the program's, painted: not one flat colour.
    const std::vector<uint8_t> &last = frames.back();
    QVERIFY(last.size() >= 8);
    QVERIFY(std::any_of(last.begin() + 4, last.end(), [&](uint8_t b) { return b != last[0]; }));
}

QTEST_GUILESS_MAIN(TestFirstFrame)
#include "tst_firstframe.moc"
