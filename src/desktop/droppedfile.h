#pragma once

#include <QString>

class QMimeData;

namespace desktop {

// The file a drag carries when it is one a window takes: exactly one address,
// a local file, and a regular file (after symbolic links) at the time of
// asking. Empty for anything else: text, several files, a remote address, a
// folder, a named pipe or a device, a file that is not there. Only the file's
// kind is looked at, nothing is opened, so a drag over a window never waits.
QString droppedFile(const QMimeData *data);

} // namespace desktop
