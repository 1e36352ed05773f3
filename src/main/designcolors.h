#pragma once

#include "core/colorvalue.h"

namespace mainwindow {

// Colours of the main window's design, shared by its layout and by the colour
// model, which holds what the preview and swatches show before they are set.
inline constexpr core::ColorValue kButtonGrey = 0xC0C0C0;

} // namespace mainwindow
