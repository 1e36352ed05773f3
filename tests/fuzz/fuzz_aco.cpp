// The Photoshop swatch reader on any bytes (see swatchreader.h); the names it
// reads stay within its limit.
#include "fuzztarget.h"
#include "swatchreader.h"

#include "core/acofile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSwatchReader(
        data, size, core::ReadAco,
        [](std::span<const core::ColorValue> colours, QStringView) { return core::WriteAco(colours); },
        [](const QString &name) { return name.size() < qsizetype(core::kMaxAcoNameUnits); });
    return 0;
}
