#pragma once

#include "window/windowentry.h"

#include <QString>

#include <string>

namespace app {

// Where the window part is looked for, in this order: its installed place
// seen from the program's folder (<bindir>/../<libdir>/tintelo/), then the
// program's own folder (the build tree). programFolder: without a final "/".
std::string installedWindowPart(const std::string &folder);
std::string builtWindowPart(const std::string &folder);

// Loads the window part and runs what start asks through it, with argc and
// argv as main() has them. When it cannot be loaded: the reason on standard
// error (which file, and why), 1.
int runWindowPart(int argc, char *argv[], const window::Start &start);

} // namespace app
