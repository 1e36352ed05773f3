#pragma once

#include "window/windowentry.h"

namespace window {

// tintelo --pick: the screen pick of "画面から取得" without the main window.
// The colour goes to standard output in the asked format, one line (for
// oklch and display-p3 the colour's original where the pick kept one, as the
// window's copy writes it), and to a running window's colour being edited,
// and with --copy to the clipboard, kept until another program takes it or
// kCopyLimitMs passes;
// returns 0. A cancel or no way to pick: nothing on standard output, the
// reason on standard error, 1. Runs the event loop of the QApplication that
// exists.
int runPick(const Start &request);

inline constexpr int kCopyLimitMs = 10 * 60 * 1000;

} // namespace window
