#pragma once

#include "core/areasample.h"
#include "core/copyformat.h"

// What the command-line program and the window part it loads agree on. The
// program itself links QtCore alone; the window part (the windows, the screen
// pick, the session bus) is a private module it loads for a start that needs
// a display, so that the checks without one load none of that.
namespace window {

// What the command line asked the window part to do.
struct Start
{
    enum class Mode { Window, Pick };
    Mode mode = Mode::Window;
    bool newWindow = false; // --new-window: a window of its own beside a running one
    // --pick
    core::CopyFormat format = core::CopyFormat::HashCode;
    core::Sampling sampling;
    bool copy = false;
};

// The module's file name, and where an install puts it: in a folder of the
// program's own under the library folder (<libdir>/tintelo/).
inline constexpr char kModuleName[] = "tintelo-window.so";

// The module's one entry point: runs what start asks (the QApplication, the
// window or the pick, its event loop) and gives the exit status. argc and argv
// as main() has them. The name carries the version of this agreement, so that
// a module of another build is refused by name, not called wrongly.
using Entry = int (*)(int *argc, char **argv, const Start *start);
inline constexpr char kEntryName[] = "tintelo_window_main_1";

} // namespace window

// The entry point as the module defines it; the program finds it by name
// (window::kEntryName) once the module is loaded, and never links it.
extern "C" __attribute__((visibility("default"))) int tintelo_window_main_1(int *argc, char **argv,
                                                                           const window::Start *start);
