#include "desktop/paths.h"

#include <QCoreApplication>
#include <QDir>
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

QString installedDataFolderBeside(const QString &programFolder)
{
    // The install puts the program into <prefix>/<bindir> and its data into
    // <prefix>/<datadir>/tintelo; the build tree and a copied program have no
    // such folder beside them. The build only knows the relative step, so an
    // install moved to another prefix (DESTDIR, a package) is still found.
    const QFileInfo data(QDir(programFolder).filePath(QStringLiteral(TINTELO_BIN_TO_DATA)));
    if (!data.isDir())
        return QString();
    // A folder of that name that holds no starting palette is not an install.
    if (!QFileInfo(QDir(data.filePath()).filePath(QStringLiteral("colplt.qcp"))).isFile())
        return QString();
    return QDir::cleanPath(data.absoluteFilePath());
}

QString installedDataFolder()
{
    if (const auto &standIn = FolderResponder::current())
        return standIn().installedData;
    return installedDataFolderBeside(programFolder());
}

QString dataFolder()
{
    // An installed program never writes beside itself, even where it could (root).
    if (!installedDataFolder().isEmpty())
        return userDataFolder();
    const QString own = programFolder();
    const QFileInfo info(own);
    if (info.isDir() && info.isWritable())
        return own;
    return userDataFolder();
}

} // namespace desktop
