// The GIMP palette reader on any bytes (see swatchreader.h); a name it reads
// is one line's.
#include "fuzztarget.h"
#include "swatchreader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSwatchReader(data, size, core::ReadGpl, [](std::span<const core::ColorValue> c, QStringView n) { return core::WriteGpl(c, n); },
                      [](const QString &name) { return !name.contains(QLatin1Char('\n')); });
    return 0;
}
