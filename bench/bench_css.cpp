// Reading a CSS colour and painting it, one value at a time, as the field's
// "適用" does. The goal is 1 % of a 60 Hz frame, 166.7 µs: the counter
// "of_budget" gives the time of one value as a share of it.
#include "core/copyformat.h"
#include "core/csspaint.h"

#include <benchmark/benchmark.h>

namespace {

constexpr double kBudgetSeconds = 166.7e-6;

void paint(benchmark::State &state, const char16_t *css)
{
    const QString text = QString::fromUtf16(css);
    for (auto _ : state) {
        const core::CssPaintResult r = core::PaintCssColor(text, core::CssLayer::Text, {255, 255, 255});
        benchmark::DoNotOptimize(r);
    }
    state.counters["of_budget"] = benchmark::Counter(double(state.iterations()) * kBudgetSeconds,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void oklchOut(benchmark::State &state)
{
    int v = 0;
    for (auto _ : state) {
        const QString text = core::OklchText({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF});
        benchmark::DoNotOptimize(text);
        v = (v + 0x010203) & 0xFFFFFF;
    }
    state.counters["of_budget"] = benchmark::Counter(double(state.iterations()) * kBudgetSeconds,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK_CAPTURE(paint, hex, u"#336699");
BENCHMARK_CAPTURE(paint, named, u"rebeccapurple");
BENCHMARK_CAPTURE(paint, declaration, u"--brand: oklch(70% 0.25 145) !important;");
BENCHMARK_CAPTURE(paint, oklch_in_gamut, u"oklch(62.796% 0.25768 29.234)");
BENCHMARK_CAPTURE(paint, display_p3_mapped, u"color(display-p3 1 0 0)");
BENCHMARK_CAPTURE(paint, lab_alpha, u"lab(50% 40 -30 / 0.5)");
BENCHMARK_CAPTURE(paint, refused_long, u"rgb(from var(--x) r g b / calc(alpha * 0.5))");
BENCHMARK(oklchOut);

BENCHMARK_MAIN();
