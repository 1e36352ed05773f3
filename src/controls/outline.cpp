#include "controls/outline.h"

namespace controls {

Outline::Outline(ColorValue borderColor, QWidget *parent)
    : QWidget(parent)
    , m_borderColor(borderColor)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool Outline::setBorderColor(ColorValue value)
{
    if (!toQColor(value))
        return false;
    if (value != m_borderColor) {
        m_borderColor = value;
        update();
    }
    return true;
}

} // namespace controls
