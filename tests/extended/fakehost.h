#pragma once

#include "extended/extendedhost.h"
#include "extended/extendedview.h"

#include <QList>

// Stands for the main window: two colours, a target, and the colours applied.
// Like the colour model, an applied colour changes the target's colour and
// then tells the view.
class FakeHost final : public extended::ExtendedHost
{
public:
    core::ColorValue text = 0x000000;
    core::ColorValue background = 0xFFFFFF;
    Target edited = Target::Text;
    QList<core::ColorValue> applied;
    extended::ExtendedView *view = nullptr;

    core::ColorValue textColor() const override { return text; }
    core::ColorValue backgroundColor() const override { return background; }
    Target target() const override { return edited; }
    void applyColor(core::ColorValue color) override
    {
        applied << color;
        (edited == Target::Text ? text : background) = color;
        if (view)
            view->refresh();
    }

    void set(core::ColorValue newText, core::ColorValue newBackground)
    {
        text = newText;
        background = newBackground;
        if (view)
            view->refresh();
    }
};

// Colour values as their codes read, RRGGBB.
inline core::ColorValue code(std::uint32_t rrggbb)
{
    return core::MakeRgb(int(rrggbb >> 16), int((rrggbb >> 8) & 255), int(rrggbb & 255));
}
