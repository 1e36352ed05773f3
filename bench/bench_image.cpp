// The image window with a 24-megapixel photo: opening it through the window
// against decoding it alone, the memory it takes while shown, and one pick
// during a drag over it.
#include "benchmain.h"
#include "controls.h"

#include "image/form3.h"
#include "main/colormodel.h"
#include "main/form1.h"
#include "controls/button.h"
#include "controls/picturebox.h"
#include "pictures/picturefile.h"
#include "desktop/timer.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <chrono>

namespace {

constexpr QSize kPhotoSize(6000, 4000);

// A photo-like JPEG made once.
struct Photos
{
    QTemporaryDir dir;
    QString large;
    QString small;

    Photos()
    {
        large = dir.filePath(QStringLiteral("photo.jpg"));
        small = dir.filePath(QStringLiteral("small.bmp"));
        const QImage photo = photoLikePicture(kPhotoSize);
        photo.save(large, "JPEG", 90);
        QImage(16, 16, QImage::Format_RGB32).save(small, "BMP");
    }
};

const Photos &photos()
{
    static const Photos p;
    return p;
}

// The main window with its image window shown, as the user has them.
struct Windows
{
    mainwindow::Form1 main;
    image::Form3 *image = nullptr;

    Windows()
    {
        main.show();
        Q_EMIT control<controls::Button>(main, QStringLiteral("Command3"))->clicked();
        image = main.imageWindow();
    }
    ~Windows() { control<desktop::Timer>(main, QStringLiteral("Timer1"))->setInterval(0); }
};

// Opens the photo as "画像を開く" does after its dialog, and paints the view.
void openInWindow(image::Form3 &w, const QString &path)
{
    w.openPicture(path);
    w.PicA->repaint();
}

QImage decodeAlone(const QString &path)
{
    QImageReader reader(path);
    return reader.read();
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

bool resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace

static void BM_DecodeAlone(benchmark::State &state)
{
    const QString path = photos().large;
    pictures::allowLargePictures();
    for (auto _ : state) {
        QImage image = decodeAlone(path);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeAlone)->Unit(benchmark::kMillisecond);

static void BM_OpenInWindow(benchmark::State &state)
{
    Windows ws;
    image::Form3 &w = *ws.image;
    for (auto _ : state) {
        state.PauseTiming();
        openInWindow(w, photos().small); // each open starts from a small image
        state.ResumeTiming();
        openInWindow(w, photos().large);
    }
}
BENCHMARK(BM_OpenInWindow)->Unit(benchmark::kMillisecond);

// Both side by side in each iteration, in turn, so that the ratio is measured
// under the same conditions.
static void BM_OpenRatio(benchmark::State &state)
{
    using clock = std::chrono::steady_clock;
    Windows ws;
    image::Form3 &w = *ws.image;
    const QString path = photos().large;
    double alone = 0, window = 0;
    for (auto _ : state) {
        openInWindow(w, photos().small);
        auto t0 = clock::now();
        QImage image = decodeAlone(path);
        benchmark::DoNotOptimize(image.constBits());
        auto t1 = clock::now();
        image = QImage();
        auto t2 = clock::now();
        openInWindow(w, path);
        auto t3 = clock::now();
        alone += seconds(t1 - t0);
        window += seconds(t3 - t2);
    }
    const double n = double(state.iterations());
    state.counters["alone_ms"] = 1000 * alone / n;
    state.counters["window_ms"] = 1000 * window / n;
    state.counters["ratio"] = window / alone;
}
BENCHMARK(BM_OpenRatio)->Unit(benchmark::kMillisecond)->Iterations(8);

// The peak resident size while the photo is opened and shown, above what the
// program held just before, against the decoded image's own size.
static void BM_PeakMemory(benchmark::State &state)
{
    Windows ws;
    image::Form3 &w = *ws.image;
    double peakOver = 0, decoded = 0;
    for (auto _ : state) {
        openInWindow(w, photos().small);
        if (!resetPeak()) {
            state.SkipWithError("the peak resident size cannot be reset here");
            return;
        }
        const qint64 baseline = residentBytes();
        openInWindow(w, photos().large);
        const qint64 peak = statusBytes("VmHWM");
        if (baseline < 0 || peak < 0) {
            state.SkipWithError("the resident size cannot be read here");
            return;
        }
        peakOver += double(peak - baseline);
        decoded += double(w.PicBm->picture().sizeInBytes());
    }
    const double n = double(state.iterations());
    constexpr double kMiB = 1 << 20;
    state.counters["peak_over_baseline_MiB"] = peakOver / n / kMiB;
    state.counters["decoded_MiB"] = decoded / n / kMiB;
    state.counters["peak_ratio"] = peakOver / decoded;
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(4);

// The resident size with a small picture shown, then after the photo was
// opened and replaced by the small one again, and after a decode cancelled
// half-way: what each leaves behind (goal: within 2 MiB).
static void BM_MemoryAfterReplace(benchmark::State &state)
{
    Windows ws;
    image::Form3 &w = *ws.image;
    // Once before the count: what any first open loads (the decoder's plugin).
    openInWindow(w, photos().large);
    openInWindow(w, photos().small);
    countResidentAround(state, "after_replace_MiB", [&] {
        openInWindow(w, photos().large);
        openInWindow(w, photos().small);
    });
}
BENCHMARK(BM_MemoryAfterReplace)->Unit(benchmark::kMillisecond)->Iterations(4);

// One movement with the button held over the photo: the pick and all that
// it runs nested in the main window.
static void BM_PickDuringDrag(benchmark::State &state)
{
    Windows ws;
    image::Form3 &w = *ws.image;
    openInWindow(w, photos().large);
    controls::PictureBox *box = w.PicBm;
    auto send = [box](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
        QMouseEvent event(type, at, box->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &event);
    };
    send(QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    int i = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++i;
        const QPoint at((i * 7919) % kPhotoSize.width(), (i * 104729) % kPhotoSize.height());
        send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
    }
    const double perPick = seconds(std::chrono::steady_clock::now() - start) / double(i);
    send(QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    // One pick as a share of a 60 Hz frame, in per cent (goal: under 1).
    state.counters["frame_share_%"] = 100.0 * perPick * 60.0;
}
BENCHMARK(BM_PickDuringDrag)->Unit(benchmark::kMicrosecond);

TINTELO_BENCHMARK_MAIN();
