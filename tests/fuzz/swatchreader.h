#pragma once

// The check both swatch file readers get on any bytes: it must never crash,
// must either give colours or refuse with a reason, and what it reads must
// come back the same through the writer.
#include "core/swatchfiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

template<typename Read, typename Write, typename NameFits>
void checkSwatchReader(const std::uint8_t *data, std::size_t size, Read read, Write write,
                       NameFits nameFits)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const core::SwatchReading r = read(bytes);
    if (r.ok() != r.error.isEmpty() || r.ok() == r.swatches.isEmpty())
        std::abort();
    if (!r.ok())
        return;
    std::vector<core::ColorValue> values;
    for (const core::Swatch &s : r.swatches) {
        const core::Rgb c = s.colour;
        if (c.R < 0 || c.R > 255 || c.G < 0 || c.G > 255 || c.B < 0 || c.B > 255 || !nameFits(s.name))
            std::abort();
        values.push_back(core::MakeRgb(c.R, c.G, c.B));
    }
    const core::SwatchReading again = read(write(values, u"Tintelo"));
    if (!again.ok() || again.swatches.size() != r.swatches.size())
        std::abort();
    for (qsizetype i = 0; i < r.swatches.size(); ++i) {
        if (again.swatches[i].colour != r.swatches[i].colour)
            std::abort();
    }
}
