#include "app/firstframe.h"

#include "controls/frame.h"
#include "controls/picturebox.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QWidget>

void prepareFirstFrame(QWidget &window)
{
    // Glyphs are kept for the format they are drawn in: that of the window's
    // backing store on an X screen of depth 24, at the window's scale.
    const qreal ratio = window.devicePixelRatioF();
    QImage scratch(QSize(640, 64) * ratio, QImage::Format_RGB32);
    if (scratch.isNull())
        return; // without the memory for it the first paint makes them, as before
    scratch.setDevicePixelRatio(ratio);
    QPainter painter(&scratch);
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    for (QWidget *w : widgets) {
        if (w != &window && !w->isVisibleTo(&window))
            continue; // the extended view's panel while it is closed, say
        if (auto *box = qobject_cast<controls::PictureBox *>(w)) {
            box->image(); // its kept drawing, at its size
            continue;
        }
        QString text = w->property("text").toString(); // labels, buttons, text boxes
        if (auto *frame = qobject_cast<controls::Frame *>(w))
            text = frame->title();
        if (text.isEmpty())
            continue;
        painter.setFont(w->font());
        painter.drawText(QPointF(0, QFontMetrics(w->font()).ascent()), text);
    }
}
