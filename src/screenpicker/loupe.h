#pragma once

#include "core/areasample.h"
#include "core/colorvalue.h"
#include "core/widecolor.h"
#include "pictures/screenconversion.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>

class QPainter;

namespace screenpicker {

// The loupe: cells × cells screen pixels around the pointer, each drawn as a
// zoom × zoom square (logical pixels), with the sampled colour's code and the
// pointer's place in a caption under them. kCells and kZoom are the defaults.
inline constexpr int kCells = 15;
inline constexpr int kZoom = 10;
inline constexpr int kMinCells = 9;
inline constexpr int kMaxCells = 31;
// The magnifications the wheel steps through, smallest first.
inline constexpr std::array<int, 7> kZooms{4, 6, 8, 10, 14, 20, 28};

// What the loupe shows: how many cells (odd, kMinCells .. kMaxCells), each
// how many logical pixels, and the square a pick samples, framed in the grid.
struct LoupeLook
{
    int cells = kCells;
    int zoom = kZoom;
    core::Sampling sampling;
    friend bool operator==(const LoupeLook &, const LoupeLook &) = default;
};

// The next magnification of kZooms up (steps > 0) or down, kept to its ends;
// a zoom that is none of them goes to the nearest first.
int steppedZoom(int zoom, int steps);
// The cell count two up (steps > 0) or down per step, odd and kept to
// kMinCells .. kMaxCells.
int steppedCells(int cells, int steps);
inline constexpr int kCaptionHeight = 34;
// The caption's line for the screen's own value, under a display profile.
inline constexpr int kScreenValueHeight = 16;
inline constexpr int kPointerGap = 16; // between the hot spot and the loupe

// The loupe's size in logical pixels, its border included; a line taller
// with the screen's own value.
QSize loupeSize(bool screenValue = false, const LoupeLook &look = {});

// Where the loupe goes for a pointer at `pointer` on an area (both logical):
// below and to the right of the pointer, flipped to the other side where that
// would leave the area, and kept inside it.
QRect placeLoupe(QPointF pointer, QRect area, bool screenValue = false, const LoupeLook &look = {});

// Paints the loupe into `rect` (of loupeSize()) for the device pixel `centre`
// of `picture`; `screenPosition` is the place shown in the caption. Pixels
// beyond the picture show grey. The squares show the screen as it is; with a
// conversion that converts, the caption's code is the sRGB one. Each cell
// is a whole number of device pixels wherever the ratio makes that possible,
// and the centre cell and the sampled square are outlined.
void paintLoupe(QPainter &painter, QRect rect, const QImage &picture, QPoint centre,
                QPoint screenPosition, const pictures::ScreenConversion *conversion = nullptr,
                const LoupeLook &look = {});

// The caption's text: the code of what a pick at the device pixel `centre`
// of `picture` takes (RRGGBB) over its place on the screen, "x, y". Through a
// display profile: the sRGB code, under it "画面の値 RRGGBB" (the screen's
// own, sampled alike), then the place.
QString loupeCaption(const QImage &picture, QPoint centre, QPoint screenPosition,
                     const pictures::ScreenConversion *conversion = nullptr,
                     core::Sampling sampling = {});

// The colour of a device pixel of a picture; white outside it.
core::ColorValue pixelColour(const QImage &picture, QPoint at);

// What a pick at the device pixel `centre` takes: the pixels of the sampled
// square that lie on the picture, each converted to sRGB first where the
// conversion converts, made one by the sampling's method. White when the
// centre is off the picture.
core::ColorValue sampledColour(const QImage &picture, QPoint centre, core::Sampling sampling,
                               const pictures::ScreenConversion *conversion = nullptr);
// The colour that pick had before it was fitted into `code` (what
// sampledColour gave): the same pixels through the display profile
// unclipped, made one by the same method; none where no profile converts.
std::optional<core::WideColor> sampledOriginal(const QImage &picture, QPoint centre,
                                               core::Sampling sampling,
                                               const pictures::ScreenConversion *conversion,
                                               core::ColorValue code);

} // namespace screenpicker
