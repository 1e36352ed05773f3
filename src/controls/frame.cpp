#include "controls/frame.h"

#include <QPainter>

namespace controls {

Frame::Frame(const QString &caption, QWidget *parent)
    : QWidget(parent)
    , m_caption(caption)
{
}

void Frame::setTitle(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QFontMetrics metrics = fontMetrics();
    // The border runs through the middle of the caption's line.
    const int top = metrics.height() / 2;
    const QRect border = rect().adjusted(0, top, -1, -1);
    p.setPen(palette().color(QPalette::Dark));
    p.drawRect(border.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(border.adjusted(1, 1, 0, 0));
    if (m_caption.isEmpty())
        return;
    const int left = 8;
    const QRect caption(left, 0, metrics.horizontalAdvance(m_caption) + 4, metrics.height());
    p.fillRect(caption, palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter, m_caption);
}

} // namespace controls
