#pragma once

#include "core/colorvalue.h"
#include "core/swatchfiles.h"
#include "core/swatchnames.h"
#include "core/widecolor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <span>

// Design tokens as the Design Tokens Community Group's format (2025.10)
// keeps them: JSON in UTF-8, groups of tokens, each token an object with
// "$value" and "$type", a colour's value an object of its colour space, its
// components, alpha and hex.
namespace core {

// One group named group (TokenKeyName, or "palette" when that leaves
// nothing) with a "$description", holding one token a colour in order:
//   "<key>": {"$type": "color", "$value": {"colorSpace": "srgb",
//             "components": [r, g, b], "hex": "#rrggbb"}}
// on one line each, the key the colour's name (TokenKeyName) or "slot-<n>",
// unique (SwatchKeys); components are the 8-bit levels over 255, at most six
// decimals, trailing zeros dropped. A colour whose original (one a colour;
// fewer leave the rest without) lies outside sRGB (OutsideSrgb) is written
// in Display P3 instead, the code kept as its fallback:
//   {"colorSpace": "display-p3", "components": [r, g, b], "hex": "#rrggbb"}
// the components the original's, at most six decimals (beyond 0..1 where it
// lies outside P3 too). Two spaces indent; lines end with LF.
QByteArray WriteTokens(std::span<const ColorValue> colours, QStringView group, SwatchNames names = {},
                       std::span<const std::optional<WideColor>> originals = {});

// Files larger than this are refused before they are read.
inline constexpr qsizetype kMaxTokensBytes = 1 << 20;
// An alias may lead to another at most this many times.
inline constexpr int kMaxAliasDepth = 32;

// Every colour token of a tokens file, in file order (groups depth first).
// A token's type is its own "$type", else its group's (inherited down the
// groups), else that of the token its alias names. Colour values:
// - an object of "colorSpace" (srgb, srgb-linear, hsl, hwb, lab, lch, oklab,
//   oklch, display-p3, a98-rgb, prophoto-rgb, rec2020, xyz-d65, xyz-d50),
//   "components" (three numbers, or "none" for 0; hsl's and hwb's second and
//   third in percent) and an optional "alpha"; one with "hex" alone is read
//   by its hex;
// - a string: an alias "{group.token}", or any colour the CSS colour reader
//   takes (the older form, "#ff00ff").
// Each is converted and gamut-mapped as the CSS reader converts the same
// colour, and one with alpha is painted over white; except a display-p3
// object with a hex and no alpha, whose code is its hex (the fallback the
// file chose, as WriteTokens writes it) and which, lying outside sRGB, keeps
// its components as the swatch's original. A token's name is its
// path joined by "-", without the outermost group when every colour token
// lies in the same one (as WriteTokens writes them). Tokens of other types
// are passed over and counted in the reading's note. Refused, with a reason
// naming the token: JSON that ReadJson refuses, a file larger than
// kMaxTokensBytes, a member of a group that is neither token nor group, an
// alias to nothing, to a group, in a cycle or more than kMaxAliasDepth
// deep, a colour value that cannot be read, and a file without colours.
SwatchReading ReadTokens(QByteArrayView bytes);

} // namespace core
