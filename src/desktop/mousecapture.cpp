#include "desktop/mousecapture.h"

#include <QWidget>

namespace desktop {

QWidget *mouseCapture() { return QWidget::mouseGrabber(); }

void setMouseCapture(QWidget *w)
{
    if (w && QWidget::mouseGrabber() != w)
        w->grabMouse();
}

void releaseMouseCapture()
{
    if (QWidget *holder = QWidget::mouseGrabber())
        holder->releaseMouse();
}

} // namespace desktop
