#pragma once

#include "app/commandline.h"

namespace app {

// tintelo --pick: the screen pick of "画面から取得" without the main window.
// The colour goes to standard output in the request's format, one line (and
// to a running window's colour being edited, and with --copy to the
// clipboard, kept until another program takes it or kCopyLimitMs passes);
// returns 0. A cancel or no way to pick: nothing on standard output, the
// reason on standard error, 1. Runs the event loop of the QApplication that
// exists.
int runPick(const Request &request);

inline constexpr int kCopyLimitMs = 10 * 60 * 1000;

} // namespace app
