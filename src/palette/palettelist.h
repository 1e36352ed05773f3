#pragma once

#include <QString>
#include <QStringList>

namespace palette {

// The user's palettes besides "既定": each a folder of its own under
// <per-user data>/palettes/, named as the palette, holding its colplt.qcp and
// colplt.names as "既定" has them. A folder whose name starts with "." is no
// palette: deleted palettes are moved into palettes/.deleted/.
class PaletteList
{
public:
    // <per-user data>/palettes, without a trailing slash; it need not exist.
    static QString folder();
    // The palette file of a palette named name (not "既定").
    static QString paletteFile(const QString &name);
    static QString folderOf(const QString &name);

    // The palettes found, in order of their names (case aside), "既定"
    // not among them.
    static QStringList names();
    // Whether a palette of that name is there now.
    static bool exists(const QString &name);

    // Why name cannot be a new palette's name, in the user's words; empty
    // when it can. It must be usable as a folder's name: no "/", no leading
    // ".", no control characters, at most 100 characters and as many bytes
    // as the folder allows, and it may not equal an existing palette's name
    // ("既定" included), case aside. except is a palette being renamed, which
    // may take its own name in other letter case.
    static QString refusal(const QString &name, const QString &except = QString());

    // Makes the palette's folder and its palette file, every slot the grey
    // of an unused slot. False with *error when it cannot; a folder already
    // there is never taken over.
    static bool create(const QString &name, QString *error);
    // Renames the palette's folder; a folder of the new name is never replaced.
    static bool rename(const QString &from, const QString &to, QString *error);
    // Moves the palette's folder, whatever it holds, into
    // palettes/.deleted/<n>/<name> (the first n free): nothing is removed and
    // no earlier deletion replaced. *movedTo says where.
    static bool remove(const QString &name, QString *movedTo, QString *error);
};

} // namespace palette
