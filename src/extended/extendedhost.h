#pragma once

#include "core/colorvalue.h"
#include "core/target.h"

namespace extended {

// What the extended view needs of the main window: its two colours, which of
// them is being edited, and the way a colour enters the edited one.
class ExtendedHost
{
public:
    using Target = core::Target;

    virtual core::ColorValue textColor() const = 0;
    virtual core::ColorValue backgroundColor() const = 0;
    virtual Target target() const = 0;
    // Enters the colour into the edited one exactly as applying a palette slot
    // does; the host then tells the view through ExtendedView::refresh().
    virtual void applyColor(core::ColorValue color) = 0;

protected:
    ~ExtendedHost() = default;
};

} // namespace extended
