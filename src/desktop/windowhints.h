#pragma once

#include <QMargins>

#include <functional>
#include <optional>

class QWidget;

namespace desktop {

// The title bar of a window that has a title and no buttons, for the window
// managers that draw from the Motif hints: a border and the title, and moving
// as the only function. Qt gives such a window function hints alone, which
// those managers answer with every button of their own.
void setTitleOnlyHints(QWidget *window);

// Brings a window back in front of the user, iconified or not, with a window
// manager or without one: out of the iconic state, mapped, raised and
// activated.
void restoreWindow(QWidget *window);

// Marks a top-level window as transient for another (the window manager then
// keeps it above its owner), or, with no owner, no longer so. Shown or not;
// nothing where the platform is not X11.
void setTransientFor(QWidget *window, const QWidget *owner);

// The frame a window manager says it drew round the window
// (_NET_FRAME_EXTENTS): nothing without X, without such a manager, or before
// the manager has framed the window.
std::optional<QMargins> reportedFrame(const QWidget *window);

// Calls `changed` after each report of a new frame for the window, on the
// window's thread, until unwatchReportedFrame() or the window's end. False
// when there is no X connection to watch on.
bool watchReportedFrame(QWidget *window, std::function<void()> changed);
void unwatchReportedFrame(QWidget *window);

} // namespace desktop
