#include "controls/scrollbar.h"

namespace controls {

ScrollBar::ScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    setTracking(true);
    connect(this, &QAbstractSlider::sliderPressed, this, [this] {
        m_valueAtPress = value();
        m_movedWhileDown = false;
    });
    connect(this, &QAbstractSlider::valueChanged, this, [this](int moved) {
        if (isSliderDown()) {
            m_movedWhileDown = true;
            Q_EMIT scrolled(moved);
        } else {
            Q_EMIT changed(moved);
        }
    });
    // A drag ends with one Change, as a move by the arrows would.
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        if (m_movedWhileDown && value() != m_valueAtPress)
            Q_EMIT changed(value());
        m_movedWhileDown = false;
    });
}

} // namespace controls
