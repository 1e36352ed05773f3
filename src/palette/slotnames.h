#pragma once

#include "palette/palettefile.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The slots' names, kept in a file of their own beside the palette file, so
// that the palette file keeps the one form other programs and older files
// know. The file is JSON, one record per named slot:
//
//   {"format": "tintelo-slot-names", "version": 1,
//    "slots": [{"slot": 1, "name": "brand-500"}, ...]}
//
// "slot" counts from 1, as the palette file's lines do. A reader takes the
// fields it knows and leaves the others, so a later version may add fields
// to a record (a slot's original colour, say) without breaking this one; a
// change that older readers could misread raises "version".
namespace palette {

inline constexpr int kMaxNameLength = 100; // characters (code points)
using Names = std::array<QString, kSlots>; // empty: the slot has no name

// Why name cannot be a slot's name, in the user's words; empty when it can:
// at most kMaxNameLength characters, none of them a control character.
QString nameRefusal(const QString &name);

QByteArray formatNames(const Names &names);

struct NamesReading
{
    Names names;   // all empty unless ok
    QString error; // what is wrong with the bytes, in the user's words
    bool ok() const { return error.isEmpty(); }
};
NamesReading parseNames(QByteArrayView bytes);

// The names file of one palette file: its path beside the palette file
// (colplt.qcp gives colplt.names), read at load and written after every
// change of a name, in one step, as the palette file is.
QString namesFileOf(const QString &paletteFile);

class NamesStore
{
public:
    struct Load
    {
        Names names;
        // Why the file found was not taken (damaged, foreign, too large, not
        // a regular file) and what becomes of it; empty when it was, or when
        // there was none.
        QString problem;
    };
    // Reads path's names, or fallback's when path does not exist yet.
    Load load(const QString &path, const QString &fallback = QString());

    const QString &path() const { return m_path; }
    // Where the file not taken at load is kept at the next save, as the
    // load's message told.
    const QString &keepOldAs() const { return m_keepOldAs; }

    // Writes names to path. A file that was not taken at load is kept aside
    // first under a backup name (told in *keptAs), never replaced; one that
    // is not a regular file is never written. Nothing is written while there
    // is no file and no name. False with *error on failure.
    bool save(const Names &names, QString *error, QString *keptAs);

private:
    QString m_path;
    QString m_keepOldAs; // where the file not taken goes at the next save
    bool m_refused = false;
};

} // namespace palette
