#pragma once

class QWidget;

namespace desktop {

// Asks the window manager to keep a top-level window above all other windows,
// or no longer to. The window keeps its place and size, is not activated and
// stays mapped throughout. Returns false, changing nothing, where the platform
// offers no such request: a platform other than X11 (Wayland, for one, has no
// protocol for it), or an X11 session whose window manager does not announce
// the "above" state. A window not mapped yet (in its show event, say) takes
// the state as it is mapped.
bool keepAbove(QWidget *window, bool above);

} // namespace desktop
