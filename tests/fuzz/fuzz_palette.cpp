// The palette file's reader on any bytes: it must never crash, never report
// more than 40 items, and a palette it reads whole must come back unchanged
// through the writer.
#include "fuzztarget.h"
#include "palette/palettefile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool wholeFile : {true, false}) {
        const palette::Reading r = palette::parsePalette(bytes, wholeFile);
        if (r.items < 0 || r.items > palette::kSlots || r.faultyItems < 0
            || r.faultyItems > palette::kSlots || r.ok() != (r.faultyItems == 0))
            std::abort();
        if (!r.ok())
            continue;
        const QByteArray written = palette::formatPalette(r.values);
        const palette::Reading again = palette::parsePalette(written);
        if (!again.ok() || again.values != r.values || palette::formatPalette(again.values) != written)
            std::abort();
    }
    return 0;
}
