#pragma once

#include "core/colorvalue.h"
#include "core/target.h"

#include <QString>

namespace desktop {

// What the window's session-bus interface asks of the running window.
class WindowServiceHost
{
public:
    // Brings the main window to the front, as a second start of the program
    // asks it to.
    virtual void raiseWindow() = 0;
    // Starts a screen pick in the window, as "画面から取得" does; ignored
    // while one is on.
    virtual void startPick() = 0;
    // A CSS colour for one of the two colours, as "CSSの色" reads and paints
    // it, as one step to undo; the target stays. Empty on success, else the
    // reason in Japanese, nothing changed.
    virtual QString setColor(core::Target which, const QString &css) = 0;
    // A colour from a pick of another instance, for the colour being edited,
    // as the window's own pick brings it in.
    virtual void applyPicked(core::ColorValue colour) = 0;
    virtual core::ColorValue textColor() const = 0;
    virtual core::ColorValue backgroundColor() const = 0;

protected:
    ~WindowServiceHost() = default;
};

} // namespace desktop
