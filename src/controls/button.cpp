#include "controls/button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace controls {

Button::Button(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
{
    setAutoDefault(false);
}

void Button::paintEvent(QPaintEvent *event)
{
    const int margin = 4;
    const QRect textArea = rect().adjusted(margin, 0, -margin, 0);
    if (fontMetrics().horizontalAdvance(text()) <= textArea.width()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                             QPalette::ButtonText));
    p.drawText(textArea, Qt::AlignCenter | Qt::TextWrapAnywhere, text());
}

} // namespace controls
