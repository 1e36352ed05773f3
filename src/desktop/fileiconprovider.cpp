#include "desktop/fileiconprovider.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

#include <sys/stat.h>

namespace desktop {

namespace {

// The entry's mode after symlinks, or 0 when it cannot be had.
mode_t modeOf(const QFileInfo &info)
{
    struct stat st{};
    return ::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) == 0 ? st.st_mode
                                                                                     : 0;
}

} // namespace

QIcon FileIconProvider::icon(const QFileInfo &info) const
{
    if (info.isRoot())
        return icon(Drive);
    return icon(S_ISDIR(modeOf(info)) ? Folder : File);
}

QString FileIconProvider::type(const QFileInfo &info) const
{
    const mode_t mode = modeOf(info);
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダー");
    if (S_ISREG(mode)) {
        // By the name only: never the content.
        static const QMimeDatabase db;
        const QMimeType mime = db.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
        if (!mime.isDefault())
            return mime.comment().isEmpty() ? mime.name() : mime.comment();
        return QStringLiteral("ファイル");
    }
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイス");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケット");
    return QStringLiteral("特殊なファイル");
}

} // namespace desktop
