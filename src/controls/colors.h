#pragma once

#include "core/colorvalue.h"

#include <QColor>
#include <QPalette>

#include <initializer_list>
#include <optional>

class QWidget;

namespace controls {

using core::ColorValue;

// System colours, as the window design names them (bit 31 set, index below).
inline constexpr ColorValue kSysWindow = ColorValue(0x80000005u);
inline constexpr ColorValue kSysWindowText = ColorValue(0x80000008u);
inline constexpr ColorValue kSysButtonFace = ColorValue(0x8000000Fu);

// The light grey (&H00E0E0E0) of the program's windows, frames and check boxes.
inline constexpr ColorValue kLightGrey = 0xE0E0E0;

// The colour a control shows for a value: an RGB colour value (0..16777215) or
// a known system colour. Anything else, -1 included, is no colour.
std::optional<QColor> toQColor(ColorValue value);

// The colour value (red in the low byte) of an RGB colour.
inline ColorValue fromQColor(QColor c) { return core::MakeRgb(c.red(), c.green(), c.blue()); }
inline ColorValue fromRgb(QRgb rgb) { return core::MakeRgb(qRed(rgb), qGreen(rgb), qBlue(rgb)); }

// A disabled control's text: visibly fainter than the text colour, towards its
// background, yet at least kDisabledTextContrast to 1 on it, so that it still
// reads once its edges are smoothed into the background (a text that never met
// that on its background stays half way).
inline constexpr double kDisabledTextContrast = 3.5;
QColor disabledTextColor(QColor text, QColor background);

// Sets palette roles of a widget to the colour of a value, the disabled group's
// text drawn from them (disabledTextColor()); returns false,
// changing nothing, for a value that is no colour. Roles that already show the
// colour are left alone, and a widget whose roles all do is not touched.
bool setWidgetColor(QWidget *w, std::initializer_list<QPalette::ColorRole> roles,
                    ColorValue value);

// The background of frames, buttons, check boxes and option buttons.
bool setBackColor(QWidget *w, ColorValue value);
bool setForeColor(QWidget *w, ColorValue value);

} // namespace controls
