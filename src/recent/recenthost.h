#pragma once

#include "core/colorvalue.h"

namespace recent {

// What the row of recent colours needs of the main window.
class RecentHost
{
public:
    // Applies a recent colour to the editing target, as a palette slot's
    // double-click does (one step to undo).
    virtual void applyColor(core::ColorValue colour) = 0;

protected:
    ~RecentHost() = default;
};

} // namespace recent
