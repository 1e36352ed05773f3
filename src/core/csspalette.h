#pragma once

#include "core/swatchfiles.h"

#include <QByteArrayView>

namespace core {

// A palette in CSS, as WriteCss writes one and as style sheets keep their
// colours: every custom property ("--name: value") whose value is a colour
// that the CSS colour reader takes, in file order, named by the property
// without its "--", its escapes read (CssUnescapedName). A colour with alpha is painted over white, as a
// background is; properties of other values are passed over. Comments and
// quoted strings are skipped; the text is read as UTF-8. Refused: a file in
// which no custom property is a colour. Time is linear in the bytes; nothing
// recurses.
SwatchReading ReadCssPalette(QByteArrayView bytes);

} // namespace core
