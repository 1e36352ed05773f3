#include "controls/colors.h"

#include <QApplication>
#include <QWidget>

namespace controls {

std::optional<QColor> toQColor(ColorValue value)
{
    if (value >= 0 && value <= core::kWhite) {
        const core::Rgb c = core::SplitRgb(value);
        return QColor(c.R, c.G, c.B);
    }
    const QPalette pal = QApplication::palette();
    switch (static_cast<std::uint32_t>(value)) {
    case 0x80000005u: return pal.color(QPalette::Base);
    case 0x80000008u: return pal.color(QPalette::Text);
    case 0x8000000Fu: return pal.color(QPalette::Button);
    default: return std::nullopt;
    }
}

bool setWidgetColor(QWidget *w, std::initializer_list<QPalette::ColorRole> roles,
                    ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    QPalette pal = w->palette();
    bool changed = false;
    for (const QPalette::ColorRole role : roles) {
        if (pal.color(role) != *c || !(pal.resolveMask() & (quint64(1) << role))) {
            pal.setColor(role, *c);
            changed = true;
        }
    }
    if (changed)
        w->setPalette(pal);
    return true;
}

bool setBackColor(QWidget *w, ColorValue value)
{
    if (!setWidgetColor(w, {QPalette::Window, QPalette::Button}, value))
        return false;
    w->setAutoFillBackground(true);
    return true;
}

bool setForeColor(QWidget *w, ColorValue value)
{
    return setWidgetColor(w, {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}, value);
}

} // namespace controls
