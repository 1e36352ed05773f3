#pragma once

class QObject;

namespace desktop {

// Ends the program at once: the event loop stops and exec() returns exitCode.
// From this call until owner is destroyed no event reaches any object of the
// program, so no further handler runs, no timer ticks and no window is asked
// whether it may close. The windows go when main() returns and the objects are
// destroyed normally; destroying the application object is also when the
// platform hands the clipboard over to a clipboard manager, so the program must
// leave main() by returning, never by a direct exit.
void endProgram(QObject *owner, int exitCode = 0);

} // namespace desktop
