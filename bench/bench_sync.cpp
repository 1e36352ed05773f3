// The main window's colour synchronisation: one bar change with everything it
// runs nested, and one deferred parse of a hex field.
#include "benchmain.h"
#include "controls.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "controls/scrollbar.h"
#include "controls/textbox.h"
#include "desktop/timer.h"

static void BM_BarChange(benchmark::State &state)
{
    mainwindow::Form1 form;
    form.show();
    auto *green = control<controls::ScrollBar>(form, "Scr", 1);
    int value = 0;
    for (auto _ : state) {
        value = (value + 37) % 256;
        green->setValue(value); // boxes, variables, preview, swatch, field, timer
    }
    control<desktop::Timer>(form, QStringLiteral("Timer1"))->setInterval(0);
}
BENCHMARK(BM_BarChange);

static void BM_DeferredParse(benchmark::State &state)
{
    mainwindow::Form1 form;
    form.show();
    auto *field = control<controls::TextBox>(form, QStringLiteral("Text1"));
    auto *timer = control<desktop::Timer>(form, QStringLiteral("Timer1"));
    int value = 0;
    for (auto _ : state) {
        value = (value + 0x010203) & 0xFFFFFF;
        // A new code in the field, as a palette slot or the dialog writes it;
        // the tick parses it into the boxes, moving all three bars.
        field->setText(core::HexCode(core::SplitRgb(value)));
        timer->fire();
    }
}
BENCHMARK(BM_DeferredParse);

TINTELO_BENCHMARK_MAIN();
