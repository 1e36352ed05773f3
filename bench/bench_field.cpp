// The colour field: repainting it from a hue (all 8686 boxes into the field's
// kept image) beside filling that image once with one colour, one pick on the
// field during a drag with all the synchronisation it runs nested, and one
// pick on the hue bar during a drag.
#include "benchmain.h"
#include "controls.h"

#include "main/colormodel.h"
#include "main/form1.h"
#include "controls/picturebox.h"
#include "desktop/timer.h"
#include "controls/twips.h"

namespace {

// The form is shown, as in use, so that every drawing also schedules its repaint.
struct ShownForm
{
    mainwindow::Form1 form;
    controls::PictureBox *Col = control<controls::PictureBox>(form, QStringLiteral("Col"));
    controls::PictureBox *Picture1 = control<controls::PictureBox>(form, QStringLiteral("Picture1"));
    ShownForm()
    {
        form.show();
        QCoreApplication::processEvents();
    }
    // A press and release on the hue bar's row (in twips): the field is
    // repainted from that hue.
    void pickHue(double y)
    {
        Q_EMIT Picture1->mouseDown(Qt::LeftButton, Qt::NoModifier, 135, y);
        Q_EMIT Picture1->mouseUp(Qt::LeftButton, Qt::NoModifier, 135, y);
    }
};

} // namespace

// Each release on the bar repaints the field; the bar's own part (the arrow
// and two pixel reads) is small beside the 8686 boxes.
static void BM_DrawCol(benchmark::State &state)
{
    ShownForm shown;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % 210;
        shown.pickHue(controls::kTwipsPerPixel * row);
        benchmark::DoNotOptimize(shown.Col->image().constBits());
    }
    state.SetItemsProcessed(state.iterations() * 86 * 101);
}
BENCHMARK(BM_DrawCol);

// The yardstick: the whole field filled once with one colour, through the
// same picture box.
static void BM_FieldFillOnce(benchmark::State &state)
{
    ShownForm shown;
    controls::PictureBox *col = shown.Col;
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
    shown.pickHue(3135); // pure red
    Q_EMIT shown.Col->mouseDown(Qt::LeftButton, Qt::NoModifier, 0, 0);
    int step = 0;
    for (auto _ : state) {
        step = (step + 7919) % (236 * 116);
        const double x = controls::kTwipsPerPixel * (step % 236);
        const double y = controls::kTwipsPerPixel * (step / 236);
        Q_EMIT shown.Col->mouseMove(Qt::LeftButton, Qt::NoModifier, x, y);
    }
    Q_EMIT shown.Col->mouseUp(Qt::LeftButton, Qt::NoModifier, 0, 0);
    control<desktop::Timer>(shown.form, QStringLiteral("Timer1"))->setInterval(0);
}
BENCHMARK(BM_FieldPickDuringDrag);

// A drag on the hue bar: each move clears the arrow strip, prints the arrow
// and reads the bar twice; the field waits for the release.
static void BM_HuePickDuringDrag(benchmark::State &state)
{
    ShownForm shown;
    Q_EMIT shown.Picture1->mouseDown(Qt::LeftButton, Qt::NoModifier, 135, 0);
    int row = 0;
    for (auto _ : state) {
        row = (row + 37) % 210;
        Q_EMIT shown.Picture1->mouseMove(Qt::LeftButton, Qt::NoModifier, 135,
                                         controls::kTwipsPerPixel * row);
    }
}
BENCHMARK(BM_HuePickDuringDrag);

TINTELO_BENCHMARK_MAIN();
