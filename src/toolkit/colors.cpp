#include "colors.h"

#include <QApplication>
#include <QWidget>

namespace toolkit {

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
    case 0x8000000Du: return pal.color(QPalette::Highlight);
    default: return std::nullopt;
    }
}

bool setWidgetColor(QWidget *w, QPalette::ColorRole role, ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    QPalette pal = w->palette();
    pal.setColor(role, *c);
    w->setPalette(pal);
    return true;
}

bool setBackColor(QWidget *w, ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, *c);
    pal.setColor(QPalette::Button, *c);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
    return true;
}

bool setForeColor(QWidget *w, ColorValue value)
{
    const auto c = toQColor(value);
    if (!c)
        return false;
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, *c);
    pal.setColor(QPalette::ButtonText, *c);
    pal.setColor(QPalette::Text, *c);
    w->setPalette(pal);
    return true;
}

} // namespace toolkit
