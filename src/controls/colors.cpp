#include "controls/colors.h"

#include "core/component.h"
#include "core/contrast.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace controls {

namespace {

// The text roles and the backgrounds they are drawn on.
constexpr std::pair<QPalette::ColorRole, QPalette::ColorRole> kTextOnBackground[] = {
    {QPalette::WindowText, QPalette::Window},
    {QPalette::ButtonText, QPalette::Button},
    {QPalette::Text, QPalette::Base},
};

QColor mixed(QColor from, QColor to, double t)
{
    auto mix = [t](int a, int b) { return core::RoundComponent(a + (b - a) * t); };
    return QColor(mix(from.red(), to.red()), mix(from.green(), to.green()),
                  mix(from.blue(), to.blue()));
}

} // namespace

QColor disabledTextColor(QColor text, QColor background)
{
    const ColorValue back = fromQColor(background);
    // Half way to the background, then back towards the text colour in fixed
    // steps until the caption is legible again; a text that was never legible
    // on its background stays half way.
    for (int step = 10; step > 0; --step) {
        const QColor c = mixed(text, background, step * 0.05);
        if (core::ContrastRatio(fromQColor(c), back) >= kDisabledTextContrast)
            return c;
    }
    return core::ContrastRatio(fromQColor(text), back) >= kDisabledTextContrast
               ? text
               : mixed(text, background, 0.5);
}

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
    if (!changed)
        return true;
    // The palette's disabled group follows, so that a disabled control looks
    // disabled whatever colours it was given.
    for (const auto &[text, background] : kTextOnBackground) {
        const bool touched = std::find(roles.begin(), roles.end(), text) != roles.end()
                             || std::find(roles.begin(), roles.end(), background) != roles.end();
        if (touched)
            pal.setColor(QPalette::Disabled, text,
                         disabledTextColor(pal.color(QPalette::Active, text),
                                           pal.color(QPalette::Active, background)));
    }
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
