#pragma once

#include "core/colorvalue.h"

#include <QLatin1String>
#include <QStringView>

#include <optional>
#include <string_view>

namespace core {

// ASCII case-insensitive equality with a lower-case ASCII word, as CSS
// compares its keywords (so no Unicode case folding: the Kelvin sign is no k).
bool CssKeywordIs(QStringView text, std::string_view lowerCaseWord);

// The colour of one of the 148 named colours of CSS Color 4 ("red",
// "rebeccapurple", both spellings of grey), ASCII case-insensitive; nothing
// for any other name, "transparent" and "currentcolor" included.
std::optional<Rgb> NamedColor(QStringView name);

// The named colours one by one, in the order CSS Color 4 lists them (by
// name), index 0 .. kNamedColorCount - 1; a colour with two names comes twice.
inline constexpr int kNamedColorCount = 148;
QLatin1String NamedColorName(int index);
Rgb NamedColorRgb(int index);

// Whether the name is one of CSS's system colours ("Canvas", "ButtonText",
// and the deprecated ones such as "ThreeDFace"), ASCII case-insensitive.
bool IsSystemColor(QStringView name);

} // namespace core
