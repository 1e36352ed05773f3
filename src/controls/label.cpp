#include "controls/label.h"

#include "controls/accessible.h"

#include <QApplication>

namespace controls {

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
}

bool Label::setBackColor(ColorValue value)
{
    if (!setWidgetColor(this, {QPalette::Window}, value))
        return false;
    m_backColor = value;
    setAutoFillBackground(true);
    descriptionChanged(this);
    return true;
}

bool Label::setForeColor(ColorValue value)
{
    if (!setWidgetColor(this, {QPalette::WindowText}, value))
        return false;
    descriptionChanged(this);
    return true;
}

ColorValue Label::foreColor() const { return fromQColor(palette().color(QPalette::WindowText)); }

ColorValue Label::defaultForeColor()
{
    return fromQColor(QApplication::palette("QLabel").color(QPalette::WindowText));
}

void Label::setTransparent(bool on)
{
    // A label without its own background shows its container through it.
    setAutoFillBackground(!on);
}

void Label::setFixedSingleBorder(bool on)
{
    setFrameStyle(on ? (QFrame::Panel | QFrame::Sunken) : QFrame::NoFrame);
    setLineWidth(on ? 2 : 0);
}

} // namespace controls
