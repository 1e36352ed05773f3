#include "controls/line.h"

#include "controls/twips.h"

#include <QPainter>

#include <algorithm>

namespace controls {

Line::Line(QWidget *parent)
    : Outline(0, parent)
{
}

void Line::setEndsTwips(double x1, double y1, double x2, double y2)
{
    const int l = twipsToPixels(std::min(x1, x2));
    const int r = twipsToPixels(std::max(x1, x2));
    const int t = twipsToPixels(std::min(y1, y2));
    const int b = twipsToPixels(std::max(y1, y2));
    if (l == r && t != b)
        setGeometry(l, t, 1, b - t);
    else
        setGeometry(l, twipsToPixels(y1), std::max(1, r - l), 1);
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), *toQColor(borderColor()));
}

} // namespace controls
