#include "label.h"

namespace toolkit {

Label::Label(const QString &caption, QWidget *parent)
    : QLabel(caption, parent)
{
}

bool Label::setBackColor(ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    m_backColor = value;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, *c);
    setPalette(pal);
    setAutoFillBackground(true);
    return true;
}

bool Label::setForeColor(ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, *c);
    setPalette(pal);
    return true;
}

ColorValue Label::foreColor() const { return fromQColor(palette().color(QPalette::WindowText)); }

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

} // namespace toolkit
