#include "desktop/savefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

namespace desktop {

QString stateFolder()
{
    // Qt 6.4 names no state location of its own.
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.local/state");
    return base + QStringLiteral("/Tintelo");
}

QString fileNameRefusal(const QString &path)
{
    const QFileInfo info(path);
    const qsizetype length = QFile::encodeName(info.fileName()).size();
    // A folder not made yet asks nothing of its file system: the usual limit.
    const long allowed = pathconf(QFile::encodeName(info.absolutePath()).constData(), _PC_NAME_MAX);
    const qsizetype limit = allowed > 0 ? qsizetype(allowed) : qsizetype(NAME_MAX);
    if (length <= limit)
        return {};
    return QStringLiteral("ファイル名が長すぎます。このフォルダーのファイル名は %1 バイトまでで"
                          "（日本語の文字は 1 文字 3 バイト）、この名前は %2 バイトです。\n\n%3")
        .arg(limit)
        .arg(length)
        .arg(QDir::toNativeSeparators(info.absolutePath()));
}

} // namespace desktop
