// What keeping the extended view current costs on a colour change, beside one
// bar change of the main window, so that the two can be compared in one run.
#include "benchmain.h"
#include "controls.h"

#include "extended/extendedview.h"
#include "main/form1.h"
#include "toolkit/scrollbar.h"
#include "toolkit/timer.h"

namespace {

class Host : public ExtendedHost
{
public:
    core::ColorValue text = 0;
    core::ColorValue background = core::kWhite;
    core::ColorValue textColor() const override { return text; }
    core::ColorValue backgroundColor() const override { return background; }
    Target target() const override { return Target::Text; }
    void applyColor(core::ColorValue color) override { text = color; }
};

} // namespace

static void BM_BarChange(benchmark::State &state)
{
    Form1 form;
    form.show();
    auto *green = control<toolkit::ScrollBar>(form, "Scr", 1);
    int value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        green->setValue(value);
    }
    control<toolkit::Timer>(form, QStringLiteral("Timer1"))->setInterval(0);
}
BENCHMARK(BM_BarChange);

// The green of the text colour moves as it does under a dragged bar.
static void BM_PanelRefresh(benchmark::State &state)
{
    Host host;
    QWidget window;
    ExtendedView view(host, &window);
    window.show();
    int value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        host.text = core::MakeRgb(0x40, value, 0x80);
        view.refresh();
    }
}
BENCHMARK(BM_PanelRefresh);

static void BM_PanelRefreshUnchanged(benchmark::State &state)
{
    Host host;
    QWidget window;
    ExtendedView view(host, &window);
    window.show();
    view.refresh();
    for (auto _ : state)
        view.refresh();
}
BENCHMARK(BM_PanelRefreshUnchanged);

TINTELO_BENCHMARK_MAIN();
