// What keeping the extended view current costs a drag: one bar change of the
// main window with all its nested synchronisation, with the panel shown and
// without it, side by side in one run (goal: shown at most 1.2 × hidden).
#include "benchmain.h"
#include "controls.h"

#include "main/form1.h"
#include "controls/scrollbar.h"
#include "desktop/timer.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace {

// The two windows live for the whole run, so that the repetitions of the two
// benchmarks can alternate (--benchmark_enable_random_interleaving) and both
// meet the same state of the machine.
struct Window
{
    explicit Window(bool panelShown)
    {
        form.show();
        if (panelShown)
            control<QCheckBox>(form, QStringLiteral("CKExtended"))->click();
        green = control<controls::ScrollBar>(form, "Scr", 1);
    }
    ~Window() { control<desktop::Timer>(form, QStringLiteral("Timer1"))->setInterval(0); }
    mainwindow::Form1 form;
    controls::ScrollBar *green = nullptr;
    int value = 0;
};

Window &window(bool panelShown)
{
    // Opening the view writes the setting: to a folder of this run's own,
    // never the user's. Both start from no setting, so the panel is closed.
    static QTemporaryDir settings;
    static const bool redirected = qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    Q_UNUSED(redirected);
    static Window *hidden = nullptr;
    static Window *shown = nullptr;
    if (!hidden) {
        hidden = new Window(false);
        shown = new Window(true);
        benchmarkEnd().push_back([] {
            delete shown;
            delete hidden;
        });
    }
    return panelShown ? *shown : *hidden;
}

void barChange(benchmark::State &state, bool panelShown)
{
    Window &w = window(panelShown);
    for (auto _ : state) {
        w.value = (w.value + 37) % 256;
        w.green->setValue(w.value); // boxes, variables, preview, swatch, field, timer, panel
    }
}

} // namespace

static void BM_BarChangePanelHidden(benchmark::State &state) { barChange(state, false); }
BENCHMARK(BM_BarChangePanelHidden);

static void BM_BarChangePanelShown(benchmark::State &state) { barChange(state, true); }
BENCHMARK(BM_BarChangePanelShown);

TINTELO_BENCHMARK_MAIN();
