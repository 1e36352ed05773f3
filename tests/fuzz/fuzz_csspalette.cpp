// The CSS palette reader on any bytes (see swatchreader.h): what it reads
// comes back through the CSS export, and every name it gives is one.
#include "fuzztarget.h"
#include "swatchreader.h"

#include "core/csspalette.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSwatchReader(data, size, core::ReadCssPalette, [](std::span<const core::ColorValue> c, QStringView n) { return core::WriteCss(c, n); },
                      [](const QString &name) { return !name.isEmpty(); });
    return 0;
}
