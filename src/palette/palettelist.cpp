/*
 * Keeps each named palette as a folder on disk and finds, makes, renames and sets aside these
 * folders. Nothing is held in memory: every call works out the path from the name and looks at the
 * disk again, so changes by another instance show at the next call. create() and rename() do not
 * check the name themselves, so a caller asks refusal() first. Moves and new folders fail when the
 * name is already taken, which covers a folder that appears after that check.
 */
#include "palette/palettelist.h"

#include "palette/paletteexchange.h"
#include "palette/palettefile.h"
#include "palette/slotnames.h"

#include "desktop/paths.h"
#include "desktop/savefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

namespace palette {

namespace {

const QString kFileName = QStringLiteral("colplt.qcp");
const QString kDeleted = QStringLiteral(".deleted");

// The system calls below take a pointer into this array, so each uses it within the same
// expression, while the temporary is still alive.
QByteArray encoded(const QString &path) { return QFile::encodeName(path); }

bool hasControl(const QString &name)
{
    // Whole code points are examined, as half of a surrogate pair has no useful category. The
    // format category catches invisible characters such as U+200B, which would make two names look
    // alike.
    for (const char32_t c : name.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        if (category == QChar::Other_Control || category == QChar::Other_Format
            || category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            return true;
    }
    return false;
}

} // namespace

QString PaletteList::folder() { return desktop::userDataFolder() + QStringLiteral("/palettes"); }

QString PaletteList::folderOf(const QString &name) { return folder() + QLatin1Char('/') + name; }

QString PaletteList::paletteFile(const QString &name) { return folderOf(name) + QLatin1Char('/') + kFileName; }

QStringList PaletteList::names()
{
    QStringList found;
    const QStringList entries =
        QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QString &entry : entries) {
        // A folder made by hand that no palette could be named is left alone.
        if (entry.startsWith(QLatin1Char('.')) || hasControl(entry)
            || QString::compare(entry, kDefaultPaletteName, Qt::CaseInsensitive) == 0)
            continue;
        found << entry;
    }
    // The same order in every locale.
    std::sort(found.begin(), found.end(), [](const QString &a, const QString &b) {
        // Names equal but for case are ordered by their exact text, so "Abc" comes before "abc"
        // every time; std::sort alone promises no order for equal items.
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return found;
}

bool PaletteList::exists(const QString &name)
{
    // The name may come from the settings and not from refusal(). An empty one would match the
    // palettes folder itself, and ".." or a "/" would lead to some other folder.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.startsWith(QLatin1Char('.')))
        return false;
    // isDir() follows a link, so links are ruled out separately, as in names().
    const QFileInfo info(folderOf(name));
    return info.isDir() && !info.isSymLink();
}

QString PaletteList::refusal(const QString &name, const QString &except)
{
    if (name.isEmpty())
        return QStringLiteral("パレットの名前を入力してください。");
    if (name.contains(QLatin1Char('/')))
        return QStringLiteral("パレットの名前に「/」は使えません。");
    if (name.startsWith(QLatin1Char('.')))
        return QStringLiteral("パレットの名前は「.」で始められません。");
    if (hasControl(name))
        return QStringLiteral("パレットの名前に制御文字（改行やタブなど）は使えません。");
    // Counted in code points: a character outside the basic plane is one here, though name.size()
    // would give two.
    const qsizetype length = name.toUcs4().size();
    if (length > kMaxNameLength)
        return QStringLiteral("パレットの名前は %1 文字までです（%2 文字あります）。")
            .arg(kMaxNameLength)
            .arg(length);
    QStringList taken = names();
    taken.prepend(kDefaultPaletteName);
    for (const QString &other : taken) {
        // With except "Abc", the new name "abc" passes, because the entry "Abc" is skipped;
        // another palette called "ABC" would still refuse it.
        if (other == except || QString::compare(other, name, Qt::CaseInsensitive) != 0)
            continue;
        return other == name
                   ? QStringLiteral("「%1」という名前のパレットはすでにあります。").arg(other)
                   : QStringLiteral("「%1」というパレットがすでにあります。大文字と小文字の違いだけの"
                                    "名前は付けられません。")
                         .arg(other);
    }
    if (const QString why = desktop::fileNameRefusal(folderOf(name)); !why.isEmpty())
        return why;
    return {};
}

bool PaletteList::create(const QString &name, QString *error)
{
    if (!QDir().mkpath(folder())) {
        *error = QStringLiteral("フォルダー %1 を作れませんでした。").arg(QDir::toNativeSeparators(folder()));
        return false;
    }
    // mkdir and not mkpath: a folder of that name made meanwhile stays its owner's.
    if (mkdir(encoded(folderOf(name)).constData(), 0777) != 0) {
        *error = errorText(errno);
        return false;
    }
    Values grey;
    grey.fill(kSlotGrey);
    // On failure writePaletteFile() has set *error, which is passed on as it is.
    if (!writePaletteFile(paletteFile(name), grey, error)) {
        // The folder is the one just made, and empty: it goes again.
        rmdir(encoded(folderOf(name)).constData());
        return false;
    }
    return true;
}

// RENAME_NOREPLACE makes the check and the move one step. The files inside move along with their
// folder.
bool PaletteList::rename(const QString &from, const QString &to, QString *error)
{
    if (renameat2(AT_FDCWD, encoded(folderOf(from)).constData(), AT_FDCWD, encoded(folderOf(to)).constData(),
                  RENAME_NOREPLACE)
        != 0) {
        *error = errorText(errno);
        return false;
    }
    return true;
}

bool PaletteList::remove(const QString &name, QString *movedTo, QString *error)
{
    const QString deleted = folder() + QLatin1Char('/') + kDeleted;
    // A number is shared by palettes of different names. Deleting "A", "B" and then a new "A"
    // gives 1/A, 1/B and 2/A. When all 9999 places hold the name, EEXIST is reported and the
    // palette stays where it was.
    for (int n = 1; n < 10000; ++n) {
        const QString place = deleted + QLatin1Char('/') + QString::number(n);
        if (!QDir().mkpath(place)) {
            *error = QStringLiteral("フォルダー %1 を作れませんでした。").arg(QDir::toNativeSeparators(place));
            return false;
        }
        const QString target = place + QLatin1Char('/') + name;
        if (renameat2(AT_FDCWD, encoded(folderOf(name)).constData(), AT_FDCWD, encoded(target).constData(),
                      RENAME_NOREPLACE)
            == 0) {
            *movedTo = target;
            return true;
        }
        // A palette of that name deleted before keeps its place.
        if (errno != EEXIST && errno != ENOTEMPTY) {
            *error = errorText(errno);
            return false;
        }
    }
    *error = errorText(EEXIST);
    return false;
}

} // namespace palette
