#include "app/firstframe.h"

#include "controls/picturebox.h"

#include <QFontMetrics>
#include <QHash>
#include <QWidget>

namespace app {

void prepareFirstFrame(QWidget &window)
{
    QList<QWidget *> widgets = window.findChildren<QWidget *>();
    widgets.prepend(&window);
    QHash<QString, QFont> fonts;
    for (QWidget *w : widgets) {
        if (w != &window && !w->isVisibleTo(&window))
            continue; // the extended view's panel while it is closed, say
        if (auto *box = qobject_cast<controls::PictureBox *>(w))
            box->image(); // its kept drawing, at its size
        const QFont font = w->font();
        fonts.insert(font.key(), font);
    }
    // Each font and size once: its engine is what the first text in it costs.
    for (const QFont &font : std::as_const(fonts))
        QFontMetrics(font).height();
}

} // namespace app
