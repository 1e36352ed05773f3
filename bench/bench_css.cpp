// Reading a CSS colour and painting it, one value at a time, as the field's
// "適用" does; the goal is 1 % of a 60 Hz frame, 166.7 µs, for each. The
// slowest kind is a colour outside sRGB, which runs the gamut mapping's search.
#include "core/copyformat.h"
#include "core/csspaint.h"

#include <benchmark/benchmark.h>

namespace {

void paint(benchmark::State &state, const char16_t *css)
{
    const QString text = QString::fromUtf16(css);
    for (auto _ : state) {
        const core::CssPaintResult r = core::PaintCssColor(text, core::CssLayer::Text, {255, 255, 255});
        benchmark::DoNotOptimize(r);
    }
}

// The longest text read: a thousand characters of a declaration.
void longest(benchmark::State &state)
{
    const QString text = QStringLiteral("color: /*") + QString(970, u'x') + QStringLiteral("*/ rgb(1 2 3);");
    for (auto _ : state) {
        const core::CssPaintResult r = core::PaintCssColor(text, core::CssLayer::Text, {255, 255, 255});
        benchmark::DoNotOptimize(r);
    }
}

void oklchOut(benchmark::State &state)
{
    int v = 0;
    for (auto _ : state) {
        const QString text = core::OklchText({v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF});
        benchmark::DoNotOptimize(text);
        v = (v + 0x010203) & 0xFFFFFF;
    }
}

const bool kRegistered = [] {
    benchmark::RegisterBenchmark("BM_CssHex", paint, u"#336699");
    benchmark::RegisterBenchmark("BM_CssNamed", paint, u"rebeccapurple");
    benchmark::RegisterBenchmark("BM_CssDeclaration", paint, u"--brand: oklch(70% 0.25 145) !important;");
    benchmark::RegisterBenchmark("BM_CssOklchCopy", paint, u"oklch(62.796% 0.25768 29.234)");
    benchmark::RegisterBenchmark("BM_CssGamutMapped", paint, u"color(display-p3 1 0 0)");
    benchmark::RegisterBenchmark("BM_CssLabWithAlpha", paint, u"lab(50% 40 -30 / 0.5)");
    benchmark::RegisterBenchmark("BM_CssRefused", paint, u"rgb(from var(--x) r g b / calc(alpha * 0.5))");
    benchmark::RegisterBenchmark("BM_CssThousandCharacters", longest);
    benchmark::RegisterBenchmark("BM_OklchCopyText", oklchOut);
    return true;
}();

} // namespace

BENCHMARK_MAIN();
