// The design tokens reader on any bytes (see swatchreader.h): what it reads
// comes back through the tokens export, names and all, and every name it
// gives has no line break; its originals go out and come back with the
// same codes and names.
#include "fuzztarget.h"
#include "swatchreader.h"

#include "core/designtokens.h"

#include <optional>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    checkSwatchReader(
        data, size, core::ReadTokens,
        [](std::span<const core::ColorValue> colours, QStringView group) { return core::WriteTokens(colours, group); },
        [](const QString &name) { return !name.contains(QLatin1Char('\n')); });
    // The names read are written as keys that read back as themselves.
    const core::SwatchReading r = core::ReadTokens(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!r.ok())
        return 0;
    std::vector<core::ColorValue> colours;
    QStringList names;
    for (const core::Swatch &s : r.swatches) {
        colours.push_back(core::MakeRgb(s.colour.R, s.colour.G, s.colour.B));
        names << s.name;
    }
    const QByteArray written = core::WriteTokens(colours, u"p", names);
    const core::SwatchReading again = core::ReadTokens(written);
    QStringList keys;
    for (const core::Swatch &s : again.swatches)
        keys << s.name;
    std::vector<core::ColorValue> back;
    for (const core::Swatch &s : again.swatches)
        back.push_back(core::MakeRgb(s.colour.R, s.colour.G, s.colour.B));
    if (!again.ok() || back != colours || core::WriteTokens(back, u"p", keys) != written)
        std::abort();
    // With the originals read: the same codes and names come back.
    std::vector<std::optional<core::WideColor>> originals;
    for (const core::Swatch &s : r.swatches)
        originals.push_back(s.original);
    const core::SwatchReading wide = core::ReadTokens(core::WriteTokens(colours, u"p", names, originals));
    if (!wide.ok() || wide.swatches.size() != r.swatches.size())
        std::abort();
    for (qsizetype i = 0; i < wide.swatches.size(); ++i) {
        if (wide.swatches[i].colour != r.swatches[i].colour || wide.swatches[i].name != keys[i])
            std::abort();
    }
    return 0;
}
