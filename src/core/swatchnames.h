#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// The names of swatches as each exchange format can spell them. A writer
// takes one name a colour (empty, or missing at the end: no name) and writes
// a colour without a name exactly as it would without names at all.
namespace core {

using SwatchNames = std::span<const QString>;

// The name of colour i, empty when it has none.
QString SwatchNameAt(SwatchNames names, std::size_t i);

// The name on one line: each control character (line breaks and tabs
// among them) and each line or paragraph separator becomes a space, and
// spaces at either end are dropped.
QString OneLineName(QStringView name);

// A custom property's name after its "--", as CSS serialises an identifier:
// letters, digits, "-", "_" and every character beyond ASCII stay; a control
// character becomes a hexadecimal escape and a space ("\a "), any other
// character is escaped by a backslash ("a\ b", "50\%"). CssUnescapedName reads
// what this writes, and every CSS escape.
QString CssEscapedName(QStringView name);
QString CssUnescapedName(QStringView name);

// A slug for names that stand in code (SCSS variables, Tailwind theme keys):
// letters and digits (of any script), "-" and "_" stay; every run of other
// characters becomes one "-", and "-" at either end is dropped. Empty when
// nothing is left.
QString SlugName(QStringView name);

// A design token's name: "{", "}" and "." (which aliases use) become "-",
// and a "$" at the start (which the format keeps for its own keys) is dropped.
QString TokenKeyName(QStringView name);

// One key for each of count colours: colour i's name spelled by spell
// (after OneLineName), or "<prefix>-<i + 1>" for a colour without a name or
// whose spelling is empty. Keys are unique: the generated ones are kept as
// they are and a name that meets an earlier key takes "-2", "-3", ...; with
// underscoreIsHyphen, "_" and "-" count as the same character (as SCSS
// compares variables).
QStringList SwatchKeys(SwatchNames names, std::size_t count, QString (*spell)(QStringView),
                       QStringView prefix, bool underscoreIsHyphen = false);

} // namespace core
