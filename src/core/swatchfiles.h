#pragma once

#include "core/colorvalue.h"
#include "core/swatchnames.h"
#include "core/widecolor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>

// Palettes as other programs keep them: GIMP palettes (.gpl), Adobe swatch
// exchange files (.ase) and CSS custom properties (.css), as bytes. The writers
// take colour values and write their low 24 bits; the readers take any bytes
// and either give every colour found, in file order, or refuse the whole file
// with a reason in Japanese that a message can show as it is.
namespace core {

struct Swatch {
    Rgb colour;
    QString name; // empty when the file gave none
    // The colour before it was fitted into colour, where the file gives one
    // outside sRGB (a design token in display-p3); none for the rest.
    std::optional<WideColor> original{};
    friend bool operator==(const Swatch &, const Swatch &) = default;
};
using Swatches = QList<Swatch>;

struct SwatchReading {
    Swatches swatches; // empty when refused
    QString error;     // why the file was refused; empty when it was read
    QString note;      // what was read but left out, to tell after the import; often empty
    bool ok() const { return error.isEmpty(); }
};

// "GIMP Palette", "Name: <name>", "Columns: 10", "#", then a line
// "%3d %3d %3d\t<RRGGBB>" for each colour, or its name on one line
// (OneLineName) in place of the code; every line ends with LF.
QByteArray WriteGpl(std::span<const ColorValue> colours, QStringView name, SwatchNames names = {});

// Big-endian: "ASEF", version 1.0, the block count (colours + 2), a group
// start (0xC001) named name, one colour entry (0x0001) for each colour, named
// by its name on one line (OneLineName) or else by its code, model "RGB ", three float32 of 0..1, type 2 (normal), and the
// group end (0xC002). Names are UTF-16BE with their terminating NUL.
QByteArray WriteAse(std::span<const ColorValue> colours, QStringView name, SwatchNames names = {});

// ":root {", a line "  --<key>: #RRGGBB;" for each colour, and "}", every
// line ending with LF. The key is the colour's name escaped (CssEscapedName),
// or "<prefix>-<n>" (n = 1, 2, ...) for a colour without one; keys are unique
// (SwatchKeys).
QByteArray WriteCss(std::span<const ColorValue> colours, QStringView prefix, SwatchNames names = {});

// SCSS variables: a line "$<key>: #RRGGBB;" for each colour, the key the
// colour's name as a slug (SlugName; "color-" before one that would start
// with a digit) or "<prefix>-<n>"; unique as SCSS compares them ("_" is "-").
QByteArray WriteScss(std::span<const ColorValue> colours, QStringView prefix, SwatchNames names = {});

// A Tailwind theme: "@theme {", a line "  --color-<key>: #RRGGBB;" for each
// colour (the key as WriteScss makes it, a leading digit allowed), and "}".
QByteArray WriteTailwind(std::span<const ColorValue> colours, QStringView prefix, SwatchNames names = {});

// A GIMP palette as GIMP reads it: the first line is "GIMP Palette";
// "Name:" and "Columns:" lines may follow; lines starting with "#" and blank
// lines are skipped; every other line is three whole numbers of 0..255
// separated by spaces or tabs, then an optional name (UTF-8). A value outside
// 0..255, a missing value or any other line refuses the file, as does a
// palette without colours. Lines end with LF, CR LF or CR; a UTF-8 byte-order
// mark is skipped.
SwatchReading ReadGpl(QByteArrayView bytes);

// An Adobe swatch exchange file, version 1: colour entries of the models RGB,
// Gray, CMYK (naive: 255 (1 - c)(1 - k), ...) and LAB (L stored as 0..1, a and
// b as they are, white point D50, converted to sRGB); groups are flattened in
// file order and blocks of other types skipped by their length. Refused: a file
// cut short anywhere, a block or name running past its end, a name longer than
// kMaxAseNameUnits, an unknown colour model, a value out of range, a block
// count that differs from the blocks there are, a colour type other than 0
// (global), 1 (spot) and 2 (normal), bytes left in a colour entry after its
// type, and a file without colours.
SwatchReading ReadAse(QByteArrayView bytes);

// Names of swatches are a few words; anything longer is taken for damage.
// Counted in UTF-16 units, the terminating NUL included.
inline constexpr int kMaxAseNameUnits = 1024;

enum class SwatchFormat { Unknown, Gpl, Ase };
// The format the bytes start like: "ASEF", or "GIMP Palette" (after an
// optional UTF-8 byte-order mark).
SwatchFormat SniffSwatchFormat(QByteArrayView bytes);

// The conversions of the swatch reader, each rounded half up and clamped to
// 0..255. c, m, y, k in 0..1; L in 0..100, a and b as in CIELAB, D50 white,
// adapted to sRGB's D65 by the Bradford transform.
Rgb CmykToRgb(double c, double m, double y, double k);
Rgb LabToRgb(double L, double a, double b);

} // namespace core
