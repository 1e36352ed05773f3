// The colour field: repainting it from a hue (all 8686 boxes into the field's
// kept image) beside filling that image once with one colour, one pick on the
// field during a drag with all the synchronisation it runs nested, and one
// pick on the hue bar during a drag.
#include "benchmain.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "toolkit/picturebox.h"
#include "toolkit/timer.h"

namespace {

// The form is shown, as in use, so that every drawing also schedules its repaint.
struct ShownForm
{
    Form1 form;
    ShownForm()
    {
        form.show();
        QCoreApplication::processEvents();
    }
};

} // namespace

static void BM_DrawCol(benchmark::State &state)
{
    ShownForm shown;
    Form1 &form = shown.form;
    int hue = 0;
    for (auto _ : state) {
        hue = (hue + 1) % 256;
        form.BarR = 255;
        form.BarG = hue;
        form.BarB = 255 - hue;
        form.RowTop = -20;
        form.RowBottom = 20;
        form.DrawCol();
        benchmark::DoNotOptimize(form.Col->image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 86 * 101);
}
BENCHMARK(BM_DrawCol);

// The yardstick: the whole field filled once with one colour, through the
// same picture box.
static void BM_FieldFillOnce(benchmark::State &state)
{
    ShownForm shown;
    toolkit::PictureBox *col = shown.form.Col;
    int colour = 0;
    for (auto _ : state) {
        colour = (colour + 0x010203) & 0xFFFFFF;
        col->setForeColor(colour);
        col->fillBox(0, 0, 3560, 1740);
        benchmark::DoNotOptimize(col->image().constBits());
    }
}
BENCHMARK(BM_FieldFillOnce);

// A drag over the painted field: each move picks a new cell, which moves the
// three bars with their nested rewrites of boxes, preview, swatch and field.
static void BM_FieldPickDuringDrag(benchmark::State &state)
{
    ShownForm shown;
    Form1 &form = shown.form;
    form.BarR = 255;
    form.BarG = 0;
    form.BarB = 0;
    form.RowTop = -20;
    form.RowBottom = 20;
    form.DrawCol();
    form.Col_MouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
    int step = 0;
    for (auto _ : state) {
        step = (step + 7919) % (236 * 116);
        const double x = 15.0 * (step % 236);
        const double y = 15.0 * (step / 236);
        form.Col_MouseMove(Qt::LeftButton, Qt::NoModifier, x, y);
    }
    form.Col_MouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
    form.Timer1->setInterval(0);
}
BENCHMARK(BM_FieldPickDuringDrag);

// A drag on the hue bar: each move clears the arrow strip, prints the arrow
// and reads the bar twice; the field waits for the release.
static void BM_HuePickDuringDrag(benchmark::State &state)
{
    ShownForm shown;
    Form1 &form = shown.form;
    form.Picture1_MouseDown(Qt::LeftButton, Qt::NoModifier, 135, 0);
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % 210;
        form.Picture1_MouseMove(Qt::LeftButton, Qt::NoModifier, 135, 15.0 * row);
    }
    form.BarDD = 0;
}
BENCHMARK(BM_HuePickDuringDrag);

TINTELO_BENCHMARK_MAIN();
