#include "main/form1.h"

#include "main/colormodel.h"

#include "controls/picturebox.h"
#include "controls/textbox.h"

Form1::Form1(QWidget *parent)
    : controls::Form(parent)
{
    buildControls();
    m_model = new ColorModel({.preview = Pic,
                              .bars = Scr,
                              .boxes = RgbCNo,
                              .text = {Text1, Option2, Pic1, Timer1},
                              .background = {Text2, Option1, Pic2, Timer2}},
                             this);
    m_palette = new palette::Palette({.slotBoxes = ColPlt,
                                      .frames = ColPlt_B,
                                      .addText = Command7,
                                      .addBackground = Command8,
                                      .selection = Text3},
                                     *this, this);
    connectFieldAndHueBar();
    connectCommands();
    connectWindows();
    buildExtendedView();
    Form_Load();
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    NumOnly();
    setOuterSizeTwips(8350, 4250);
    m_palette->startUp();
    m_model->startUp();
    extendedViewStartUp();
}

void Form1::NumOnly()
{
    for (controls::TextBox *box : RgbCNo)
        box->setDigitsOnly(true);
}

void Form1::applyColor(core::ColorValue colour) { m_model->applyColor(colour); }

core::ColorValue Form1::swatchColor(core::Target which) const
{
    return m_model->swatchColor(which);
}

void Form1::enterCode(core::Target field, const QString &code) { m_model->enterCode(field, code); }

void Form1::setMainWindowEnabled(bool enabled) { setEnabled(enabled); }

void Form1::pickColor(core::ColorValue colour, bool drag)
{
    m_model->pick(colour, ColorModel::Show::PreviewAndSwatch, drag);
}

void Form1::endPick() { m_model->endDrag(); }
