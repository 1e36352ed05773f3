#pragma once

#include "core/colorvalue.h"
#include "core/widecolor.h"

#include <optional>

namespace screenpicker {

// What the screen pick needs of the main window's colours.
class ScreenPickHost
{
public:
    // A colour taken off the screen comes in as a palette slot's does, with
    // the colour the display's profile gave before it was fitted into sRGB,
    // where that lay outside sRGB or was finer than 8 bits.
    virtual void applyColor(core::ColorValue colour, const std::optional<core::WideColor> &original) = 0;

protected:
    ~ScreenPickHost() = default;
};

} // namespace screenpicker
