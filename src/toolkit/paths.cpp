#include "paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace toolkit {

namespace {
struct Overrides
{
    QString program;
    QString user;
};
Overrides &overrides()
{
    static Overrides folders;
    return folders;
}
} // namespace

QString programFolder()
{
    if (!overrides().program.isEmpty())
        return overrides().program;
    return QCoreApplication::applicationDirPath();
}

QString userDataFolder()
{
    if (!overrides().user.isEmpty())
        return overrides().user;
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

FolderOverride::FolderOverride(const QString &programFolder, const QString &userDataFolder)
    : m_previousProgram(overrides().program)
    , m_previousUser(overrides().user)
{
    overrides() = {programFolder, userDataFolder};
}

FolderOverride::~FolderOverride() { overrides() = {m_previousProgram, m_previousUser}; }

} // namespace toolkit
