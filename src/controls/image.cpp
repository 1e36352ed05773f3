#include "controls/image.h"

#include <QPainter>

namespace controls {

Image::Image(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoMousePropagation);
}

void Image::setPicture(QImage picture)
{
    m_picture = std::move(picture);
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

void Image::setStretch(bool on)
{
    m_stretch = on;
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
    update();
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter p(this);
    if (m_stretch) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), m_picture);
    } else {
        p.drawImage(0, 0, m_picture);
    }
}

} // namespace controls
