#pragma once

#include "desktop/application.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <functional>
#include <vector>

// A figure of the process's memory from /proc/self/status, in bytes ("VmRSS",
// the resident size; "VmHWM", its peak); -1 where it cannot be read.
inline qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).simplified().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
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
