#pragma once

#include <QString>

// What saving a file needs of the system beside the file itself. QtCore only,
// so that the palette file's code builds on its own for the fuzz target.
namespace desktop {

// Where the program notes for itself what it must know in a later run (which
// temporary files its saves made): $XDG_STATE_HOME/Tintelo, normally
// ~/.local/state/Tintelo. It need not exist yet.
QString stateFolder();

// Why the last part of path is too long a name for its folder, in the user's
// words, naming the limit in bytes (a Japanese character takes three); empty
// when it is not. The save dialog stays open on such a name and says this.
QString fileNameRefusal(const QString &path);

} // namespace desktop
