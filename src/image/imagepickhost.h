#pragma once

#include "core/colorvalue.h"
#include "core/widecolor.h"

#include <optional>

namespace image {

// What the image window needs of the main window's colours.
class ImagePickHost
{
public:
    // A colour picked on the image (-1 off it): the editing target shows it and
    // takes it, the bars included. drag sets the main window's press-held flag.
    // original is the colour before it was fitted into sRGB, where the
    // picture's profile gave one outside sRGB or finer than 8 bits.
    virtual void pickColor(core::ColorValue colour, bool drag,
                           const std::optional<core::WideColor> &original) = 0;
    // The press that picked is released: the main window's flag is cleared.
    virtual void endPick() = 0;

protected:
    ~ImagePickHost() = default;
};

} // namespace image
