// The palette's contrast table for 40 distinct colours: built and shown, and
// rebuilt after a slot changed, each painted once (goal: under one 60 Hz
// frame, 16.7 ms).
#include "benchmain.h"

#include "contrasttable/contrasttablehost.h"
#include "contrasttable/contrasttablewindow.h"

#include <QTableView>

namespace {

class Host final : public contrasttable::ContrastTableHost
{
public:
    Host()
    {
        for (int i = 0; i < 40; ++i)
            palette.append(core::MakeRgb((i * 37) % 256, (i * 101 + 7) % 256, 255 - (i * 53) % 256));
    }
    QList<core::ColorValue> paletteColors() const override { return palette; }
    void makeCurrentPair(core::ColorValue, core::ColorValue) override {}
    QList<core::ColorValue> palette;
};

void BM_ContrastTableBuiltAndShown(benchmark::State &state)
{
    Host host;
    for (auto _ : state) {
        contrasttable::ContrastTableWindow window(host, nullptr);
        window.show();
        QCoreApplication::processEvents(); // exposed: the visible cells, headers and all, painted
        benchmark::DoNotOptimize(window.table()->model()->rowCount());
        state.PauseTiming();
        window.hide();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ContrastTableBuiltAndShown)->Unit(benchmark::kMillisecond);


void BM_ContrastTableAfterASlotChanged(benchmark::State &state)
{
    Host host;
    contrasttable::ContrastTableWindow window(host, nullptr);
    window.show();
    QCoreApplication::processEvents();
    int step = 0;
    for (auto _ : state) {
        host.palette[0] = core::MakeRgb(step % 256, 0, 200); // distinct from the other 39
        step += 7;
        window.paletteChanged();
        window.table()->viewport()->repaint();
    }
}
BENCHMARK(BM_ContrastTableAfterASlotChanged)->Unit(benchmark::kMillisecond);

} // namespace

TINTELO_BENCHMARK_MAIN();
