#include "mousecapture.h"

#include <QWidget>

namespace toolkit {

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

} // namespace toolkit
