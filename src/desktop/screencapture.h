#pragma once

#include "desktop/standin.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QtGui/qwindowdefs.h>

namespace desktop {

// One screen as it looked at one moment: where it lies among the screens (in
// logical pixels, as windows are placed) and its picture in device pixels.
struct ScreenPicture
{
    QRect geometry;  // logical
    QImage picture;  // device pixels; its devicePixelRatio is the screen's

    qreal ratio() const { return picture.devicePixelRatio(); }
    // The screen in the device pixels the pointer moves in (the X11 root's
    // coordinates). Qt keeps a screen's top left unscaled and scales only its
    // size, so the two geometries share their origin.
    QRect deviceGeometry() const { return QRect(geometry.topLeft(), picture.size()); }
};

// Captures every screen once, in Qt's order of screens. Empty when the platform
// cannot read its screens (anything but X11) or when any capture fails: a
// partial set would leave a screen that cannot be picked from. Empty too on
// XWayland (WAYLAND_DISPLAY set) when every screen came back all black, which
// is what a compositor gives that shows XWayland nothing of its own screen.
QList<ScreenPicture> captureScreens();

// Whether the pictures hold nothing of the screen: none, or every one all black.
bool holdsNothing(const QList<ScreenPicture> &pictures);

// Replaces the capture for as long as the guard lives. Tests and benchmarks use
// it to give pictures of their own, or none, as a failing capture does.
using ScreenCapturer = StandIn<QList<ScreenPicture>(), struct ScreenCaptureTag>;

// The pointer's position in device pixels (root coordinates on X11; elsewhere
// Qt's own position).
QPoint devicePointerPosition();

// Has the X server show a captured picture as a window's background, from the
// memory the capture shares with it: the server draws the frozen screen on
// its own, and the window paints only what lies over it. False when it cannot
// (a picture not from the shared capture or copied since, a server without
// shared pixmaps): the window must paint the picture then. The window is of
// the picture's size in device pixels.
bool showAsWindowBackground(WId window, const QImage &picture);

// Draws an image onto a window at a place, both in device pixels.
void drawOnWindow(WId window, QPoint at, const QImage &image);

// Has the X server draw the window's background again over an area (device
// pixels).
void restoreWindowBackground(WId window, const QRegion &area);

// Moves the pointer to a position in device pixels, so that one step of a
// high-density screen's pixels can be reached, which a logical position cannot.
void moveDevicePointer(QPoint at);

} // namespace desktop
