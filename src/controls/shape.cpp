#include "controls/shape.h"

#include "controls/twips.h"

#include <QPainter>

namespace controls {

Shape::Shape(Kind kind, QWidget *parent)
    : Outline(kSysWindowText, parent)
    , m_kind(kind)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

void Shape::setBox(const QRect &box)
{
    m_box = box;
    updateGeometryFromBox();
}

void Shape::setBoxTwips(double left, double top, double width, double height)
{
    setBox(twipsRect(left, top, width, height));
}

void Shape::moveTwips(double left, double top)
{
    setBox(QRect(QPoint(twipsToPixels(left), twipsToPixels(top)), m_box.size()));
}

void Shape::setBorderWidth(int pixels)
{
    m_borderWidth = std::max(1, pixels);
    updateGeometryFromBox();
}

void Shape::setInverting(bool on)
{
    m_inverting = on;
    update();
}

void Shape::updateGeometryFromBox()
{
    const int outside = m_borderWidth / 2;
    setGeometry(m_box.adjusted(-outside, -outside, outside, outside));
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int outside = m_borderWidth / 2;
    const QRect inner(QPoint(outside, outside), m_box.size());
    if (m_inverting)
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
    const QColor colour = toQColor(borderColor()).value_or(Qt::black);
    if (m_kind == Kind::Rectangle) {
        // Bands of the border width, centred on the box's edge.
        const QRect outer = inner.adjusted(-outside, -outside, outside, outside);
        const int w = m_borderWidth;
        p.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), colour);
        p.fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), colour);
        p.fillRect(QRect(outer.left(), outer.top() + w, w, outer.height() - 2 * w), colour);
        p.fillRect(QRect(outer.right() - w + 1, outer.top() + w, w, outer.height() - 2 * w),
                   colour);
    } else {
        QPen pen(colour);
        pen.setWidth(m_borderWidth);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(inner.adjusted(0, 0, -1, -1));
    }
}

} // namespace controls
