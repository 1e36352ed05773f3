#include "app/firstframe.h"

#include <QImage>
#include <QWidget>

void prepareFirstFrame(QWidget &window)
{
    // The format and scale of the window's backing store on an X screen of
    // depth 24: the glyphs are cached for the format they were drawn in.
    const qreal ratio = window.devicePixelRatioF();
    QImage scratch(window.size() * ratio, QImage::Format_RGB32);
    if (scratch.isNull())
        return; // no memory for it: the window then paints as it always did
    scratch.setDevicePixelRatio(ratio);
    window.render(&scratch);
}
