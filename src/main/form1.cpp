#include "form1.h"

#include "toolkit/picturebox.h"
#include "toolkit/label.h"
#include "toolkit/scrollbar.h"
#include "toolkit/textbox.h"

Form1::Form1(QWidget *parent)
    : toolkit::Form(parent)
{
    buildControls();
    connectSync();
    connectFieldAndHueBar();
    connectCommands();
    connectPalette();
    connectHexEntry();
    connectImageWindow();
    connectProductInfo();
    Form_Load();
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    NumOnly();
    CaraBg = core::Target::Text;
    setOuterSizeTwips(8350, 4250);
    paletteStartUp();
    for (toolkit::ScrollBar *bar : Scr)
        bar->setValue(0);
    Pic->setBackColor(core::kWhite);
    Rm1 = Scr[0]->value();
    Gm1 = Scr[1]->value();
    Bm1 = Scr[2]->value();
    Sinsu();
    for (toolkit::TextBox *box : RgbCNo)
        box->setText(QStringLiteral("0"));
}

void Form1::NumOnly()
{
    for (toolkit::TextBox *box : RgbCNo)
        box->setDigitsOnly(true);
}

core::ColorValue Form1::barsColor() const
{
    return core::MakeRgb(Scr[0]->value(), Scr[1]->value(), Scr[2]->value());
}
