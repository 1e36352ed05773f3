#include "main/form1.h"

#include "main/colormodel.h"
#include "main/designcolors.h"
#include "main/palettetablehost.h"
#include "main/windowbushost.h"

#include "palette/palettetools.h"

#include "controls/label.h"
#include "controls/picturebox.h"
#include "controls/textbox.h"

#include <QApplication>

namespace mainwindow {

Form1::Form1(QWidget *parent)
    : controls::Form(parent)
{
    buildControls();
    m_model = new ColorModel({.preview = Pic,
                              .textColor = controls::Label::defaultForeColor(),
                              .backgroundColor = core::kWhite,
                              .bars = Scr,
                              .boxes = RgbCNo,
                              .boxText = kBoxDesignText,
                              .text = {Text1, Option2, Pic1, Timer1, kButtonGrey, kTextDesignCode},
                              .background = {Text2, Option1, Pic2, Timer2, core::kWhite,
                                             kBackgroundDesignCode}},
                             this);
    m_palette = new palette::Palette({.slotBoxes = ColPlt,
                                      .frames = ColPlt_B,
                                      .addText = Command7,
                                      .addBackground = Command8,
                                      .selection = Text3},
                                     *m_model, this);
    connectFieldAndHueBar();
    connectCommands();
    connectWindows();
    buildExtendedView();
    Form_Load();
    // The window opens with the focus in the red value's box, not on the
    // field that comes first for Tab: a focus frame there would change the
    // opening picture.
    RgbCNo[0]->setFocus(Qt::OtherFocusReason);
    // The program's other windows are shown above this one while it is kept
    // on top (form1_commands.cpp).
    qApp->installEventFilter(this);
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    NumOnly();
    setOuterSizeTwips(8350, 4250);
    m_paletteTools->startUp();
    m_model->startUp();
    extendedViewStartUp();
}

void Form1::NumOnly()
{
    for (controls::TextBox *box : RgbCNo)
        box->setDigitsOnly(true);
}

} // namespace mainwindow
