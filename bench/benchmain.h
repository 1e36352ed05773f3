#pragma once

#include "toolkit/application.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

// A main() for benchmarks that need the windows: the offscreen platform unless
// told otherwise, then Google Benchmark's usual command line.
#define TINTELO_BENCHMARK_MAIN()                                                               \
    int main(int argc, char **argv)                                                            \
    {                                                                                          \
        setenv("QT_QPA_PLATFORM", "offscreen", 0);                                             \
        QApplication app(argc, argv);                                                          \
        toolkit::initApplication(app);                                                         \
        benchmark::Initialize(&argc, argv);                                                    \
        benchmark::RunSpecifiedBenchmarks();                                                   \
        benchmark::Shutdown();                                                                 \
        return 0;                                                                              \
    }
