// The swatch exchange reader on any bytes (see swatchreader.h); the names it
// reads stay within its limit.
#include "fuzztarget.h"
#include "swatchreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSwatchReader(data, size, core::ReadAse, core::WriteAse,
                      [](const QString &name) { return name.size() < core::kMaxAseNameUnits; });
    return 0;
}
