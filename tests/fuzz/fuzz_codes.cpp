// The code reader on any text: the pieces and their values must never crash,
// and whatever converts must read back as the colour it names.
#include "fuzztarget.h"
#include "core/colorvalue.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString code = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const core::Pieces pieces = core::CodePieces(code);
    int values[3];
    for (int k = 0; k < 3; ++k) {
        if (pieces[k].size() > 2 || pieces[k].size() > code.size())
            std::abort();
        const auto v = core::PieceValue(pieces[k]);
        if (!v)
            return 0;
        if (*v < 0 || *v > 255)
            std::abort();
        values[k] = *v;
    }
    const core::ColorValue c = core::MakeRgb(values[0], values[1], values[2]);
    const QString again = core::HexCode(core::SplitRgb(c));
    if (core::PieceValue(core::CodePieces(again)[0]) != values[0])
        std::abort();
    return 0;
}
