#pragma once

#include "main/colormodel.h"

#include "screenpicker/screenpicker.h"
#include "core/csspaint.h"
#include "desktop/windowservice.h"
#include "desktop/windowservicehost.h"

#include <QWidget>

namespace mainwindow {

// The session bus's host: the colours through the colour model, a pick
// through the window's screen picker, as its button starts one.
class WindowBusHost final : public desktop::WindowServiceHost
{
public:
    WindowBusHost(ColorModel &model, QWidget &window, screenpicker::ScreenPicker &picker)
        : m_model(model)
        , m_window(window)
        , m_picker(picker)
    {
    }

    void raiseWindow() override { desktop::bringToFront(&m_window); }
    void startPick() override { m_picker.start(&m_window); }
    QString setColor(core::Target which, const QString &css) override
    {
        // Painted as "CSSの色" paints it: a text colour over the background.
        const bool text = which == core::Target::Text;
        const core::CssPaintResult result =
            core::PaintCssColor(css, text ? core::CssLayer::Text : core::CssLayer::Background,
                                core::SplitRgb(m_model.backgroundColor()));
        if (!result.paint)
            return result.error;
        const core::Rgb c = result.paint->color;
        const core::ColorValue colour = core::MakeRgb(c.R, c.G, c.B);
        // Both at once, so that the change is one step and shows at once.
        m_model.setPair(text ? colour : m_model.textColor(), text ? m_model.backgroundColor() : colour,
                        m_model.target());
        return QString();
    }
    void applyPicked(core::ColorValue colour) override { m_model.applyColor(colour); }
    core::ColorValue textColor() const override { return m_model.textColor(); }
    core::ColorValue backgroundColor() const override { return m_model.backgroundColor(); }

private:
    ColorModel &m_model;
    QWidget &m_window;
    screenpicker::ScreenPicker &m_picker;
};

} // namespace mainwindow
