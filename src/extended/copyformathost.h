#pragma once

#include "core/colorvalue.h"
#include "core/target.h"
#include "core/widecolor.h"

#include <optional>

#include <QString>

namespace extended {

// What the copy format needs of the main window's colours.
class CopyFormatHost
{
public:
    // A colour's hex field's text as it stands.
    virtual QString code(core::Target which) const = 0;
    // The colour the preview shows for it.
    virtual core::ColorValue previewColor(core::Target which) const = 0;
    // The colour it came from before it was fitted into sRGB, if it keeps one.
    virtual std::optional<core::WideColor> original(core::Target which) const = 0;

protected:
    ~CopyFormatHost() = default;
};

} // namespace extended
