#pragma once

#include "core/colorvalue.h"
#include "core/target.h"

namespace palette {

// What the palette needs of the window it sits on.
class PaletteHost
{
public:
    // Applies a slot's colour to the editing target (a slot's double-click).
    virtual void applyColor(core::ColorValue colour) = 0;
    // What the swatch of the text or the background colour shows: what "追加" stores.
    virtual core::ColorValue swatchColor(core::Target which) const = 0;

protected:
    ~PaletteHost() = default;
};

} // namespace palette
