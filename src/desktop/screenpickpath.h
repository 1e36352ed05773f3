#pragma once

#include <QList>
#include <QString>

class QWidget;

namespace desktop {

// The ways a colour can be read off the screen.
enum class ScreenPickPath {
    Capture, // capture the X11 screens and pick on the frozen pictures
    Portal,  // ask the desktop portal's Screenshot.PickColor
};

// The paths this session offers, in the order to try them: on Qt's wayland
// platform the portal alone; on X11 the capture, after the portal when
// WAYLAND_DISPLAY says the X server is XWayland (whose root shows only X11
// windows); elsewhere none, unless a ScreenCapturer stands in for the capture.
QList<ScreenPickPath> screenPickPaths();

// The portal's identifier of a parent window: "x11:<hex id>" on X11, empty
// where the platform gives none (Qt 6.4 cannot export a Wayland surface).
QString portalParentWindow(const QWidget *window);

} // namespace desktop
