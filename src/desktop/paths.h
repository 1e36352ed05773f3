#pragma once

#include "desktop/standin.h"

#include <QString>

namespace desktop {

// The folder that holds the program's executable, without a trailing slash.
QString programFolder();

// The per-user data folder Qt names for the application (organisation and
// application name); it need not exist yet.
QString userDataFolder();

// The read-only data folder an install puts beside the program
// (<prefix>/share/tintelo for <prefix>/bin/tintelo); empty when the program
// does not run from an install (the build tree, or a copy of the program).
QString installedDataFolder();
// The same for a program in programFolder: the install's data folder when it
// holds the starting palette an install puts there, else empty.
QString installedDataFolderBeside(const QString &programFolder);

// Where the program keeps its own files: the per-user data folder when it runs
// from an install, whoever runs it; otherwise its own folder when it may write
// there, else the per-user data folder.
QString dataFolder();

struct Folders
{
    QString program;
    QString userData;
    QString installedData; // empty: not installed
};
using FolderResponder = StandIn<Folders(), struct FolderTag>;

// For as long as it lives, programFolder(), userDataFolder() and
// installedDataFolder() give these paths. Tests use it to keep the program's
// files in folders of their own; the program itself has no command line,
// environment or setting that moves them.
class FolderOverride : public FolderResponder
{
public:
    FolderOverride(const QString &programFolder, const QString &userDataFolder,
                   const QString &installedDataFolder = QString())
        : FolderResponder([folders = Folders{programFolder, userDataFolder, installedDataFolder}] {
            return folders;
        })
    {
    }
};

} // namespace desktop
