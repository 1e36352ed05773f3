#pragma once

#include "desktop/application.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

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
