#pragma once

#include "app/commandline.h"

#include "core/colorvalue.h"

#include <QList>
#include <QString>

#include <optional>

namespace app {

// A pair as the window's contrast row sees it.
struct ContrastPair
{
    core::ColorValue text;
    core::ColorValue background;
    double ratio; // as computed, 1 to 21
};
ContrastPair pairOf(core::ColorValue text, core::ColorValue background);

// The two CSS colours painted as "CSSの色" paints them: the background over
// white, the text over that background. None, with the reader's message
// naming which colour, when one is refused.
std::optional<ContrastPair> readContrastPair(const QString &text, const QString &background, QString *why);

bool meets(const ContrastPair &pair, const ContrastLevel &level);

// "7.16:1 AA AAA AA-large AAA-large UI": the ratio as the window shows it
// (two decimals, cut) and the levels met, in kContrastLevels' order.
QString contrastLine(const ContrastPair &pair);
// {"ratio": 7.16, "text": "#2135F8", "background": "#FFFFFF", "AA": true, …},
// one line, the levels in kContrastLevels' order.
QString contrastJson(const ContrastPair &pair);

// The colours of a palette file for its contrast table: a .qcp as the window
// reads it, any other as import reads it (.gpl, .ase, .aco, .css), the first
// 40 colours as an import takes them. The distinct colours in the order they
// first appear; none with the whole message when the file cannot be read.
// leftOut: the import's note on colours beyond the 40th, else empty.
std::optional<QList<core::ColorValue>> readTableColours(const QString &path, QString *why, QString *leftOut);

// Row r is colour r as text, column c colour c as background. Text: a grid
// of ratios under the backgrounds' codes; CSV and JSON: one record a pair,
// rows in order, with the levels met.
QString contrastTable(const QList<core::ColorValue> &colours, Request::Output output);

} // namespace app
