#pragma once

#include "core/colorvalue.h"
#include "core/swatchfiles.h"

#include <QByteArray>
#include <QByteArrayView>

#include <span>

// Photoshop's colour swatch files (.aco), as bytes. Every number is a 16-bit
// big-endian word. A file holds a version 1 list (the word 1, the colour
// count, then five words per colour: the colour space and four values) and,
// since Photoshop 7, a version 2 list after it (the word 2, the count, and per
// colour the same five words followed by the name: a 32-bit count of UTF-16
// units with the terminating NUL, then the units).
namespace core {

// The colour spaces a swatch may be given in.
enum class AcoSpace : quint16 { Rgb = 0, Hsb = 1, Cmyk = 2, Lab = 7, Grayscale = 8 };

// Version 1 followed by version 2, as Photoshop writes it: every colour in
// RGB (each 8-bit component times 257, the fourth word 0), named in version 2
// by its name on one line (OneLineName, at most kMaxAcoNameUnits - 1 units)
// or else by its code. A list holds at most kMaxAcoColours; colours beyond are left
// out.
QByteArray WriteAco(std::span<const ColorValue> colours, SwatchNames names = {});

// Either list alone, or version 1 followed by version 2 (whose names and
// colours are then the ones read, as Photoshop does). Colour spaces and their
// conversions, rounded half up to 8 bits:
//   RGB        three words of 0..65535;
//   HSB        hue 0..65535 for a full turn, saturation and brightness 0..65535;
//   CMYK       four words, 0 for full ink and 65535 for none, naive as CmykToRgb;
//   Lab        L 0..10000 (L × 100), a and b signed -12800..12700 (× 100),
//              white point D50, adapted to sRGB by LabToRgb;
//   grayscale  0..10000, the amount of black (0 is white).
// Refused, with a reason naming the colour: a file cut short, a first word
// that is neither 1 nor 2, anything after version 1 but a version 2 list of as
// many colours, bytes after the last list, a name longer than kMaxAcoNameUnits,
// another colour space (the colour books among them), a Lab or grayscale value
// out of range, and a file without colours.
SwatchReading ReadAco(QByteArrayView bytes);

// Names of swatches are a few words; anything longer is taken for damage.
// Counted in UTF-16 units, the terminating NUL included.
inline constexpr quint32 kMaxAcoNameUnits = 1024;
// The count is one word.
inline constexpr int kMaxAcoColours = 65535;

// The conversion of an HSB swatch; each argument in 0..1, hue a fraction of
// a turn.
Rgb HsbToRgb(double hue, double saturation, double brightness);

} // namespace core
