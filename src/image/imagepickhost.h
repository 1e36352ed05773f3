#pragma once

#include "core/colorvalue.h"

namespace image {

// What the image window needs of the main window's colours.
class ImagePickHost
{
public:
    // A colour picked on the image (-1 off it): the editing target shows it and
    // takes it, the bars included. drag sets the main window's press-held flag.
    virtual void pickColor(core::ColorValue colour, bool drag) = 0;
    // The press that picked is released: the main window's flag is cleared.
    virtual void endPick() = 0;

protected:
    ~ImagePickHost() = default;
};

} // namespace image
