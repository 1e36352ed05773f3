#pragma once

#include "core/colorvalue.h"
#include "pictures/screenconversion.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace screenpicker {

// The loupe: kCells × kCells screen pixels around the pointer, each drawn as a
// kZoom × kZoom square (logical pixels), with the centre pixel's code and
// place in a caption under them.
inline constexpr int kCells = 15;
inline constexpr int kZoom = 10;
inline constexpr int kCaptionHeight = 34;
// The caption's line for the screen's own value, under a display profile.
inline constexpr int kScreenValueHeight = 16;
inline constexpr int kPointerGap = 16; // between the hot spot and the loupe

// The loupe's size in logical pixels, its border included; a line taller
// with the screen's own value.
QSize loupeSize(bool screenValue = false);

// Where the loupe goes for a pointer at `pointer` on an area (both logical):
// below and to the right of the pointer, flipped to the other side where that
// would leave the area, and kept inside it.
QRect placeLoupe(QPointF pointer, QRect area, bool screenValue = false);

// Paints the loupe into `rect` (of loupeSize()) for the device pixel `centre`
// of `picture`; `screenPosition` is the place shown in the caption. Pixels
// beyond the picture show grey. The squares show the screen as it is; with a
// conversion that converts, the caption's code is the sRGB one.
void paintLoupe(QPainter &painter, QRect rect, const QImage &picture, QPoint centre,
                QPoint screenPosition, const pictures::ScreenConversion *conversion = nullptr);

// The caption's text: the code of the device pixel `centre` of `picture`
// (RRGGBB) over its place on the screen, "x, y". Through a display profile:
// the sRGB code, under it "画面の値 RRGGBB" (the screen's own), then the place.
QString loupeCaption(const QImage &picture, QPoint centre, QPoint screenPosition,
                     const pictures::ScreenConversion *conversion = nullptr);

// The colour of a device pixel of a picture; white outside it.
core::ColorValue pixelColour(const QImage &picture, QPoint at);

} // namespace screenpicker
