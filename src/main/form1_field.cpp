// Colour field and hue bar: picks on the field and on the bar, the field's
// gradient.
#include "main/form1.h"

#include "extended/colormanagementtool.h"

#include "main/colormodel.h"

#include "core/colorfield.h"
#include "controls/label.h"
#include "controls/picturebox.h"
#include "pictures/picturefile.h"
#include "controls/scrollbar.h"
#include "controls/shape.h"
#include "controls/textbox.h"
#include "controls/twips.h"

#include <QKeyEvent>

#include <algorithm>
#include <optional>

namespace mainwindow {

namespace {

const QString kHuePicture = QStringLiteral(":/hue/hue.bmp");

// The field's grid in twips: boxes 35 wide and 40 tall, each row 20 below the
// one before, so that a row covers the lower half of the previous one.
constexpr double kBoxWidth = 35;
constexpr int kRowStep = 20;

// The marker circle is 135 twips across; its box goes this far up and left of
// the pointer.
constexpr double kMarkerOffset = 65;

// Arrow positions on the strip beside the bar, in twips.
constexpr double kArrowX = 10;
constexpr int kArrowAbove = 170;  // the pointer above the bar
constexpr int kArrowBelow = 3300; // and below it
constexpr int kBarHeight = 3150;

} // namespace

void Form1::connectFieldAndHueBar()
{
    Picture1->setPicture(pictures::resourcePicture(kHuePicture));

    using controls::PictureBox;
    connect(Col, &PictureBox::mouseDown, this, &Form1::Col_MouseDown);
    connect(Col, &PictureBox::mouseMove, this, &Form1::Col_MouseMove);
    connect(Col, &PictureBox::mouseUp, this, &Form1::Col_MouseUp);
    connect(Picture1, &PictureBox::mouseDown, this, &Form1::Picture1_MouseDown);
    connect(Picture1, &PictureBox::mouseMove, this, &Form1::Picture1_MouseMove);
    connect(Picture1, &PictureBox::mouseUp, this, &Form1::Picture1_MouseUp);
    // Reached with Tab (a click leaves the focus where it was); the arrows
    // pick as a press does.
    Col->setFocusPolicy(Qt::TabFocus);
    Picture1->setFocusPolicy(Qt::TabFocus);
    connect(Col, &PictureBox::keyDown, this, &Form1::Col_KeyDown);
    connect(Picture1, &PictureBox::keyDown, this, &Form1::Picture1_KeyDown);
}

namespace {

// An arrow key's step in twips, one pixel or with Shift ten, along x and y;
// none for another key.
std::optional<QPoint> arrowStep(const QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return std::nullopt;
    const int step = controls::kTwipsPerPixel * (event->modifiers() & Qt::ShiftModifier ? 10 : 1);
    switch (event->key()) {
    case Qt::Key_Left: return QPoint(-step, 0);
    case Qt::Key_Right: return QPoint(step, 0);
    case Qt::Key_Up: return QPoint(0, -step);
    case Qt::Key_Down: return QPoint(0, step);
    default: return std::nullopt;
    }
}

} // namespace

void Form1::Col_KeyDown(QKeyEvent *event)
{
    const std::optional<QPoint> step = arrowStep(event);
    if (!step)
        return;
    event->accept();
    // From the place picked last (the marker's centre), kept on the field.
    const double x = std::clamp(m_fieldAt.x() + step->x(), 0.0,
                                Col->scaleWidth() - controls::kTwipsPerPixel);
    const double y = std::clamp(m_fieldAt.y() + step->y(), 0.0,
                                Col->scaleHeight() - controls::kTwipsPerPixel);
    // A press and its release at the new place: one change, one step.
    const ColorModel::Batch batch(*m_model);
    Col_MouseDown(Qt::LeftButton, {}, x, y);
    Col_MouseUp(Qt::LeftButton, {}, x, y);
}

void Form1::Picture1_KeyDown(QKeyEvent *event)
{
    const std::optional<QPoint> step = arrowStep(event);
    if (!step || step->y() == 0)
        return;
    event->accept();
    // Along the bar, from the row picked last, in its middle.
    const double y = std::clamp(double(m_hue.BarY + step->y()), 0.0,
                                Picture1->scaleHeight() - controls::kTwipsPerPixel);
    const double x = Picture1->scaleWidth() / 2;
    Picture1_MouseDown(Qt::LeftButton, {}, x, y);
    Picture1_MouseUp(Qt::LeftButton, {}, x, y);
}

void Form1::DrawCol()
{
    const core::Rgb hue{m_hue.BarR, m_hue.BarG, m_hue.BarB};
    // The first row's boxes reach from 0 to 40, each next one 20 lower.
    int RowTop = -20;
    int RowBottom = 20;
    controls::PictureBox::BoxBatch boxes(*Col); // one repaint for the whole field
    // Top row first, boxes left to right: where boxes overlap the later one
    // covers the earlier. The strip right of the last column stays as it is.
    for (int k = 0; k < core::kFieldRows; ++k) {
        RowTop += kRowStep;
        RowBottom += kRowStep;
        const core::FieldRow row(hue, core::FieldGrey(k));
        for (int p = 0; p < core::kFieldColumns; ++p) {
            const core::ColorValue colour = row.cell(p);
            Col->setFillColor(colour);
            Col->setForeColor(colour);
            boxes.fillBox(kBoxWidth * p, RowTop, kBoxWidth * (p + 1), RowBottom);
        }
    }
}

void Form1::fieldPick(double x, double y, bool press)
{
    // Only the preview shows the pick before the bars follow; the swatch
    // follows the bars.
    m_model->pick(Col->point(x, y), ColorModel::Show::Preview, press);
    if (press)
        m_colorManagement->showUnconverted(); // the field's colours are sRGB
    Mxy->moveTwips(x - kMarkerOffset, y - kMarkerOffset);
    m_fieldAt = QPointF(x, y);
}

void Form1::Col_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    fieldPick(x, y, true);
}

void Form1::Col_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y)
{
    Col->setPointer(Qt::CrossCursor);
    if (m_model->state().DD != 1)
        return;
    fieldPick(x, y, false);
}

void Form1::Col_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    m_model->endDrag();
}

void Form1::huePick(double x, double y)
{
    Picture2->cls();
    m_hue.BarY = int(controls::roundHalfEven(y));
    // The arrow points at the picked row and stays on the strip beyond the bar.
    int arrowY = m_hue.BarY + kArrowAbove;
    if (m_hue.BarY < 0)
        arrowY = kArrowAbove;
    else if (m_hue.BarY > kBarHeight)
        arrowY = kArrowBelow;
    Picture2->setCurrentX(kArrowX);
    Picture2->setCurrentY(arrowY);
    Picture2->print(QStringLiteral("←"));
    // Off the bar the read gives -1: the swatch keeps its colour and the hue
    // becomes white.
    m_hue.BarColo = Picture1->point(x, y);
    if (PicGr->setBackColor(m_hue.BarColo))
        m_hue.PicGrColor = m_hue.BarColo;
    const core::Rgb c = core::SplitRgb(m_hue.BarColo);
    m_hue.BarR = c.R;
    m_hue.BarG = c.G;
    m_hue.BarB = c.B;
}

void Form1::Picture1_MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, double x, double y)
{
    m_hue.BarDD = 1;
    huePick(x, y);
}

void Form1::Picture1_MouseMove(Qt::MouseButtons, Qt::KeyboardModifiers, double x, double y)
{
    Picture1->setPointer(Qt::CrossCursor);
    if (m_hue.BarDD != 1)
        return;
    huePick(x, y);
}

void Form1::Picture1_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    DrawCol();
    m_hue.BarDD = 0;
}

} // namespace mainwindow
