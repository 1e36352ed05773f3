#pragma once

#include "desktop/standin.h"

#include <QString>

namespace desktop {

// The folder that holds the program's executable, without a trailing slash.
QString programFolder();

// The per-user data folder Qt names for the application (organisation and
// application name); it need not exist yet.
QString userDataFolder();

// Where the program keeps its own files: its folder when it may write there,
// else the per-user data folder (a system-wide install).
QString dataFolder();

struct Folders
{
    QString program;
    QString userData;
};
using FolderResponder = StandIn<Folders(), struct FolderTag>;

// For as long as it lives, programFolder() and userDataFolder() give these
// paths. Tests use it to keep the program's files in folders of their own; the
// program itself has no command line, environment or setting that moves them.
class FolderOverride : public FolderResponder
{
public:
    FolderOverride(const QString &programFolder, const QString &userDataFolder)
        : FolderResponder([folders = Folders{programFolder, userDataFolder}] { return folders; })
    {
    }
};

} // namespace desktop
