#include "form1.h"

#include "colormodel.h"

#include "toolkit/textbox.h"

Form1::Form1(QWidget *parent)
    : toolkit::Form(parent)
{
    buildControls();
    m_model = new ColorModel({.preview = Pic,
                              .bars = Scr,
                              .boxes = RgbCNo,
                              .text = {Text1, Option2, Pic1, Timer1},
                              .background = {Text2, Option1, Pic2, Timer2}},
                             this);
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
    setOuterSizeTwips(8350, 4250);
    paletteStartUp();
    m_model->startUp();
}

void Form1::NumOnly()
{
    for (toolkit::TextBox *box : RgbCNo)
        box->setDigitsOnly(true);
}
