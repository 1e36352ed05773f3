#pragma once

#include "core/colorvalue.h"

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

// Whether the name is one of CSS's system colours ("Canvas", "ButtonText",
// and the deprecated ones such as "ThreeDFace"), ASCII case-insensitive.
bool IsSystemColor(QStringView name);

} // namespace core
