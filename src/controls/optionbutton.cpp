#include "controls/optionbutton.h"

#include "controls/twips.h"

#include <QMouseEvent>

namespace controls {

OptionButton::OptionButton(const QString &caption, QWidget *parent)
    : QRadioButton(caption, parent)
{
}

void OptionButton::mousePressEvent(QMouseEvent *event)
{
    m_pressed |= event->button();
    if (event->button() == Qt::LeftButton) {
        QRadioButton::mousePressEvent(event);
    }
    // Other buttons are accepted too, so that their release comes back here.
    event->accept();
}

void OptionButton::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton)
        QRadioButton::mouseReleaseEvent(event);
    event->accept();
    if (!(m_pressed & button))
        return;
    m_pressed &= ~button;
    const QPointF at = event->position() * kTwipsPerPixel;
    Q_EMIT mouseUp(button, event->modifiers(), at.x(), at.y());
}

} // namespace controls
