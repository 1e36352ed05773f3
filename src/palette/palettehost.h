#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "core/widecolor.h"

#include <optional>

namespace palette {

// What the palette needs of the window it sits on.
class PaletteHost
{
public:
    // Applies a slot's colour to the editing target (a slot's double-click).
    virtual void applyColor(core::ColorValue colour) = 0;
    // The same for a slot that keeps its colour's original: the target's
    // colour keeps it too.
    virtual void applyColor(core::ColorValue colour, const std::optional<core::WideColor> &original) = 0;
    // What the swatch of the text or the background colour shows: what "追加" stores.
    virtual core::ColorValue swatchColor(core::Target which) const = 0;
    // That colour's original, where it has one (it came from outside sRGB,
    // or finer than 8 bits): what "追加" keeps beside it.
    virtual std::optional<core::WideColor> original(core::Target which) const = 0;

protected:
    ~PaletteHost() = default;
};

} // namespace palette
