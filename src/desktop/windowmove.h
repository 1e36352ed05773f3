#pragma once

#include "desktop/standin.h"

#include <QPoint>

class QWidget;

namespace desktop {

// Starts moving w's window with the pointer, as a press on its title bar
// would, until the left button is released. Call it from the handler of a
// left-button press on the window; pressedAt is that press in screen
// coordinates. The window manager moves the window where it can; elsewhere
// (no window manager) the window follows the pointer itself.
void startWindowMove(QWidget *w, QPoint pressedAt);

// Replaces the move for as long as the guard lives: the handler sees the
// window that asked to be moved. Tests use it to observe the request.
using WindowMoveResponder = StandIn<void(QWidget *window), struct WindowMoveTag>;

} // namespace desktop
