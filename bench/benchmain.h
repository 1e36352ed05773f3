#pragma once

#include "desktop/application.h"
#include "resident.h"

#include <QApplication>
#include <QImage>
#include <QRandomGenerator>
#include <QSize>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

// Times the resident size around step in each iteration and reports it as
// counters: before_MiB, the one named after (the size after the step) and
// left_behind_MiB, their difference.
inline void countResidentAround(benchmark::State &state, const char *after,
                                const std::function<void()> &step)
{
    constexpr double kMiB = 1 << 20;
    double sumBefore = 0, sumAfter = 0;
    for (auto _ : state) {
        const qint64 b = residentBytes();
        step();
        const qint64 a = residentBytes();
        if (b < 0 || a < 0) {
            state.SkipWithError("the resident size cannot be read here");
            return;
        }
        sumBefore += double(b);
        sumAfter += double(a);
    }
    const double n = double(state.iterations());
    state.counters["before_MiB"] = sumBefore / n / kMiB;
    state.counters[after] = sumAfter / n / kMiB;
    state.counters["left_behind_MiB"] = (sumAfter - sumBefore) / n / kMiB;
}

// A photo-like picture: gradients with grain, so that as a JPEG it neither
// compresses to nothing nor decodes faster than a real photo. The same seed
// every time, so every run measures the same picture.
inline QImage photoLikePicture(QSize size)
{
    QImage photo(size, QImage::Format_RGB32);
    QRandomGenerator grain(7);
    for (int y = 0; y < photo.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int n = int(grain.bounded(24));
            line[x] = qRgb((x * 255 / size.width() + n) & 0xFF, (y * 255 / size.height() + n) & 0xFF,
                           ((x ^ y) + n) & 0xFF);
        }
    }
    return photo;
}

// What a benchmark keeps for the whole run (its windows) is let go here, after
// the last benchmark and before the application: a window outliving it would
// crash the program on its way out.
inline std::vector<std::function<void()>> &benchmarkEnd()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// A main() for benchmarks that need the windows: the offscreen platform unless
// told otherwise, then Google Benchmark's usual command line.
#define TINTELO_BENCHMARK_MAIN()                                                               \
    int main(int argc, char **argv)                                                            \
    {                                                                                          \
        setenv("QT_QPA_PLATFORM", "offscreen", 0);                                             \
        QApplication app(argc, argv);                                                          \
        desktop::initApplication(app);                                                         \
        benchmark::Initialize(&argc, argv);                                                    \
        benchmark::RunSpecifiedBenchmarks();                                                   \
        benchmark::Shutdown();                                                                 \
        for (auto step = benchmarkEnd().rbegin(); step != benchmarkEnd().rend(); ++step)       \
            (*step)();                                                                         \
        return 0;                                                                              \
    }
