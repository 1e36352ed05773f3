// The CSS colour reader on any text: it must answer every input with a colour
// or a message, never crash or hang, and whatever it paints must be a colour
// whose oklch() copy reads back as itself.
#include "fuzztarget.h"
#include "core/copyformat.h"
#include "core/csspaint.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Even sizes are also read as UTF-16, which brings lone surrogates and
    // U+FFFF that no UTF-8 decoding gives.
    QString texts[2] = {QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size))};
    if (size % 2 == 0)
        texts[1] = QString::fromUtf16(reinterpret_cast<const char16_t *>(data), qsizetype(size / 2));
    for (const QString &text : texts) {
        for (const core::CssLayer layer : {core::CssLayer::Text, core::CssLayer::Background}) {
            const core::CssPaintResult r = core::PaintCssColor(text, layer, {12, 34, 56});
            if (r.paint.has_value() == !r.error.isEmpty())
                std::abort();
            if (!r.paint) {
                if (r.error.size() > 300 || r.error.contains(QChar(0)))
                    std::abort();
                continue;
            }
            const core::Rgb c = r.paint->color;
            if (c.R < 0 || c.R > 255 || c.G < 0 || c.G > 255 || c.B < 0 || c.B > 255)
                std::abort();
            if (r.paint->alpha < 0 || r.paint->alpha > 1)
                std::abort();
            const core::CssPaintResult again = core::PaintCssColor(core::OklchText(c), layer, {12, 34, 56});
            if (!again.paint || !(again.paint->color == c) || again.paint->gamutMapped)
                std::abort();
        }
    }
    return 0;
}
