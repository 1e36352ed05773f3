// The swatch exchange reader on any bytes (see swatchreader.h); the names it
// reads stay within its limit.
#include "fuzztarget.h"
#include "swatchreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSwatchReader(data, size, core::ReadAse, [](std::span<const core::ColorValue> c, QStringView n) { return core::WriteAse(c, n); },
                      [](const QString &name) { return name.size() < core::kMaxAseNameUnits; });
    return 0;
}
