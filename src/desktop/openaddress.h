#pragma once

#include "desktop/standin.h"

#include <QString>

namespace desktop {

// Opens an address with the desktop's handler for it: a web address in the
// user's default browser. Returns whether a handler took it; a window tells
// the user when none did.
bool openAddress(const QString &address);

// Replaces the desktop for as long as the guard lives: the handler sees each
// address instead of a browser and gives the result. Tests use it to check
// what would be opened without starting a browser.
using AddressOpener = StandIn<bool(const QString &), struct AddressTag>;

} // namespace desktop
