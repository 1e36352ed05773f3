#pragma once

#include "core/colorvalue.h"

namespace screenpicker {

// What the screen pick needs of the main window's colours.
class ScreenPickHost
{
public:
    // A colour taken off the screen comes in as a palette slot's does.
    virtual void applyColor(core::ColorValue colour) = 0;

protected:
    ~ScreenPickHost() = default;
};

} // namespace screenpicker
