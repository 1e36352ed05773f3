// What keeping the extended view current costs a drag: one bar change of the
// main window with all its nested synchronisation, with the panel shown and
// without it, side by side in one run (goal: shown at most 1.2 × hidden).
#include "benchmain.h"
#include "controls.h"

#include "main/form1.h"
#include "toolkit/scrollbar.h"
#include "toolkit/timer.h"

#include <QCheckBox>
#include <QTemporaryDir>

namespace {

void barChange(benchmark::State &state, bool panelShown)
{
    // Opening the view writes the setting: to a folder of this run's own,
    // never the user's. Both start from no setting, so the panel is closed.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    Form1 form;
    form.show();
    if (panelShown)
        control<QCheckBox>(form, QStringLiteral("CKExtended"))->click();
    auto *green = control<toolkit::ScrollBar>(form, "Scr", 1);
    int value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        green->setValue(value); // boxes, variables, preview, swatch, field, timer, panel
    }
    control<toolkit::Timer>(form, QStringLiteral("Timer1"))->setInterval(0);
}

} // namespace

static void BM_BarChangePanelHidden(benchmark::State &state) { barChange(state, false); }
BENCHMARK(BM_BarChangePanelHidden);

static void BM_BarChangePanelShown(benchmark::State &state) { barChange(state, true); }
BENCHMARK(BM_BarChangePanelShown);

TINTELO_BENCHMARK_MAIN();
