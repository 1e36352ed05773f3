#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "core/widecolor.h"

#include <optional>

namespace extended {

// What "CSSの色" needs of the main window's colours.
class CssColorHost
{
public:
    // The colour being edited, which a colour entered here replaces.
    virtual core::Target target() const = 0;
    // A colour as the preview shows it now.
    virtual core::ColorValue previewColor(core::Target which) const = 0;
    // What a text colour with alpha is painted on.
    virtual core::ColorValue backgroundColor() const = 0;
    // Applies a colour to the target as a palette slot's double-click does,
    // with the colour as written where it lay outside sRGB or was finer than
    // 8 bits.
    virtual void applyColor(core::ColorValue colour, const std::optional<core::WideColor> &original) = 0;

protected:
    ~CssColorHost() = default;
};

} // namespace extended
