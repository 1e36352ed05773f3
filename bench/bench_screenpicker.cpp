// The screen picker over a frozen 3840 × 2160 picture on the offscreen
// platform: one pointer move with the loupe's repaint, and the memory before
// and after a whole pick. A pick's start, its click and the loupe's steps on a
// real X server are in bench_screenpick_x11.cpp.
#include "benchmain.h"

#include "screenpicker/screencover.h"
#include "screenpicker/screenpicker.h"
#include "desktop/screencapture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

constexpr QSize k4K(3840, 2160);

// A fresh picture at every capture, as the X server would give, so that the
// memory it takes is the pick's own.
QList<desktop::ScreenPicture> capture4K()
{
    QImage picture(k4K, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            line[x] = qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF);
    }
    return {{QRect(QPoint(0, 0), k4K), std::move(picture)}};
}

void moveTo(QWidget *cover, QPoint at)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), cover->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(cover, &move);
    // The repaint of the loupe where it was and where it is, and its flush.
    QCoreApplication::processEvents();
}

void endByEscape(screenpicker::ScreenPicker &picker)
{
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(picker.covers().front(), &escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(); // what the event loop does once the covers are gone
}

} // namespace

static void BM_LoupeMove(benchmark::State &state)
{
    const desktop::ScreenCapturer capturer(capture4K);
    screenpicker::ScreenPicker picker;
    picker.start(nullptr);
    if (picker.covers().size() != 1) {
        state.SkipWithError("the pick did not start");
        return;
    }
    QWidget *cover = picker.covers().front();
    QCoreApplication::processEvents(); // the first full paint
    // Along a line across the picture, one pixel per move as a slow hand does.
    int step = 0;
    for (auto _ : state) {
        moveTo(cover, QPoint(1000 + step % 1500, 700 + step % 700));
        ++step;
    }
    endByEscape(picker);
}
BENCHMARK(BM_LoupeMove)->Unit(benchmark::kMicrosecond);

// The resident size before a pick, at its height and after it.
static void BM_MemoryAroundPick(benchmark::State &state)
{
    const desktop::ScreenCapturer capturer(capture4K);
    constexpr double kMiB = 1 << 20;
    double before = 0, during = 0, after = 0;
    for (auto _ : state) {
        const qint64 b = residentBytes();
        screenpicker::ScreenPicker picker;
        picker.start(nullptr);
        QCoreApplication::processEvents();
        moveTo(picker.covers().front(), QPoint(500, 500));
        const qint64 d = residentBytes();
        endByEscape(picker);
        const qint64 a = residentBytes();
        if (b < 0 || d < 0 || a < 0) {
            state.SkipWithError("the resident size cannot be read here");
            return;
        }
        before += double(b);
        during += double(d);
        after += double(a);
    }
    const double n = double(state.iterations());
    state.counters["before_MiB"] = before / n / kMiB;
    state.counters["during_MiB"] = during / n / kMiB;
    state.counters["after_MiB"] = after / n / kMiB;
    state.counters["after_over_before_MiB"] = (after - before) / n / kMiB;
}
// The first pick also loads what any first window paint does; both are shown.
BENCHMARK(BM_MemoryAroundPick)->Name("BM_MemoryFirstPick")->Iterations(1);
BENCHMARK(BM_MemoryAroundPick)->Iterations(4);

// The resident size after ten whole picks against the size before them: what
// the picks leave behind (goal: within 2 MiB). The first pick's one-time costs
// are paid before the count starts.
static void BM_MemoryTenPicks(benchmark::State &state)
{
    const desktop::ScreenCapturer capturer(capture4K);
    auto pick = [] {
        screenpicker::ScreenPicker picker;
        picker.start(nullptr);
        QCoreApplication::processEvents();
        moveTo(picker.covers().front(), QPoint(500, 500));
        endByEscape(picker);
    };
    pick();
    countResidentAround(state, "after_10_picks_MiB", [&] {
        for (int i = 0; i < 10; ++i)
            pick();
    });
}
BENCHMARK(BM_MemoryTenPicks)->Iterations(1);

TINTELO_BENCHMARK_MAIN();
