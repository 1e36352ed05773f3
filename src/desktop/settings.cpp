#include "desktop/settings.h"

#include "desktop/messageboxes.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace desktop {

namespace {

const QString kExtendedView = QStringLiteral("ExtendedView/shown");

QString lastError;

enum class FileState {
    Missing, // nothing there yet
    Usable,  // a regular file of at most kMaxSettingsBytes, or one we cannot open
    TooLarge,
    NotAFile,
};

// Looks at the file without ever blocking on a FIFO or a device, and before
// QSettings, which would wait on one for ever or read a huge one whole.
FileState stateOf(const QString &file, qint64 *size)
{
    const int fd = ::open(QFile::encodeName(file).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileState::Missing;
        // Unreadable (its permissions, say): QSettings fails on it and says so.
        return errno == ENXIO ? FileState::NotAFile : FileState::Usable;
    }
    struct stat st{};
    const bool known = fstat(fd, &st) == 0;
    ::close(fd);
    if (!known)
        return FileState::Usable;
    if (!S_ISREG(st.st_mode))
        return FileState::NotAFile;
    *size = st.st_size;
    return st.st_size > kMaxSettingsBytes ? FileState::TooLarge : FileState::Usable;
}

QString why(FileState state, qint64 size)
{
    if (state == FileState::TooLarge)
        return QStringLiteral("ファイルが大きすぎます（%1 MB。設定ファイルは %2 MB までです）。")
            .arg((size + (1 << 20) - 1) >> 20)
            .arg(kMaxSettingsBytes >> 20);
    return QStringLiteral("通常のファイルではありません（名前付きパイプやデバイスなど）。");
}

// Whether the file may be read; when not, the user is told once for each file
// in a run, and the settings read as their defaults.
bool readable(const QString &file)
{
    qint64 size = 0;
    const FileState state = stateOf(file, &size);
    if (state == FileState::Missing || state == FileState::Usable)
        return true;
    static QSet<QString> told;
    if (!told.contains(file)) {
        told.insert(file);
        msgBox(QStringLiteral("設定ファイル %1 は読み込みませんでした。\n\n%2\n\n"
                              "拡張表示とコピー形式は初めの設定で始めます。")
                   .arg(QDir::toNativeSeparators(file), why(state, size)),
               kMbWarning);
    }
    return false;
}

bool store(const QString &key, const QVariant &value)
{
    lastError.clear();
    const QString file = settingsFile();
    qint64 size = 0;
    const FileState state = stateOf(file, &size);
    if (state == FileState::NotAFile) {
        // Whatever stands there is not ours to replace.
        lastError = why(state, size);
        return false;
    }
    bool moveAside = state == FileState::TooLarge;
    if (state == FileState::Usable) {
        // QSettings refuses to write over a file it cannot parse. Its values
        // are lost to us already; keep it beside for whoever wants to look.
        const QSettings existing(file, QSettings::IniFormat);
        existing.allKeys(); // the file is parsed on first use
        moveAside = existing.status() == QSettings::FormatError;
    }
    if (moveAside) {
        // A file too large to read is put aside the same way (a rename costs
        // nothing at any size), and a fresh one takes its place. No earlier
        // backup is ever replaced: the first free of .bak, .bak2, .bak3, ...
        QString kept;
        int reason = EEXIST;
        for (int n = 1; reason == EEXIST; ++n) {
            kept = file + QStringLiteral(".bak") + (n == 1 ? QString() : QString::number(n));
            reason = renameat2(AT_FDCWD, QFile::encodeName(file).constData(), AT_FDCWD,
                               QFile::encodeName(kept).constData(), RENAME_NOREPLACE)
                             == 0
                         ? 0
                         : errno;
        }
        if (reason != 0) {
            lastError = QStringLiteral("元の設定ファイルを残せませんでした（エラー番号 %1）。").arg(reason);
            return false;
        }
        msgBox(QStringLiteral("設定ファイル %1 は読み込めなかったため、%2 として残し、"
                              "新しい設定ファイルを作ります。")
                   .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept)),
               kMbWarning);
    }
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QString settingsFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/Tintelo/Tintelo.conf");
}

QString settingsError() { return lastError; }

QString settingsErrorParagraph()
{
    return lastError.isEmpty() ? QString() : lastError + QStringLiteral("\n\n");
}

bool extendedViewShown()
{
    const QString file = settingsFile();
    if (!readable(file))
        return false;
    const QSettings settings(file, QSettings::IniFormat);
    // QVariant would read any text but "false" and "0" as true.
    const QString text = settings.value(kExtendedView).toString();
    return settings.status() == QSettings::NoError && text == QLatin1String("true");
}

bool setExtendedViewShown(bool on) { return store(kExtendedView, on); }

QString readSetting(const QString &key)
{
    const QString file = settingsFile();
    if (!readable(file))
        return {};
    const QSettings settings(file, QSettings::IniFormat);
    const QString text = settings.value(key).toString();
    return settings.status() == QSettings::NoError ? text : QString();
}

bool writeSetting(const QString &key, const QString &value) { return store(key, value); }

} // namespace desktop
