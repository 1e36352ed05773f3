#pragma once

#include "core/colorvalue.h"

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
inline constexpr int kPointerGap = 16; // between the hot spot and the loupe

// The loupe's size in logical pixels, its border included.
QSize loupeSize();

// Where the loupe goes for a pointer at `pointer` on an area (both logical):
// below and to the right of the pointer, flipped to the other side where that
// would leave the area, and kept inside it.
QRect placeLoupe(QPointF pointer, QRect area);

// Paints the loupe into `rect` (of loupeSize()) for the device pixel `centre`
// of `picture`; `screenPosition` is the place shown in the caption. Pixels
// beyond the picture show grey.
void paintLoupe(QPainter &painter, QRect rect, const QImage &picture, QPoint centre,
                QPoint screenPosition);

// The caption's text: the code of the device pixel `centre` of `picture`
// (RRGGBB) over its place on the screen, "x, y".
QString loupeCaption(const QImage &picture, QPoint centre, QPoint screenPosition);

// The colour of a device pixel of a picture; white outside it.
core::ColorValue pixelColour(const QImage &picture, QPoint at);

} // namespace screenpicker
