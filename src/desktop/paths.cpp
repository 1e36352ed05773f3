#include "desktop/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace desktop {

QString programFolder()
{
    if (const auto &standIn = FolderResponder::current())
        return standIn().program;
    return QCoreApplication::applicationDirPath();
}

QString userDataFolder()
{
    if (const auto &standIn = FolderResponder::current())
        return standIn().userData;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString dataFolder()
{
    const QString own = programFolder();
    const QFileInfo info(own);
    if (info.isDir() && info.isWritable())
        return own;
    return userDataFolder();
}

} // namespace desktop
