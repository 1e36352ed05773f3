#pragma once

#include "palette/palettefile.h"

#include "core/widecolor.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The slots' names, kept in a file of their own beside the palette file, so
// that the palette file keeps the one form other programs and older files
// know. The file is JSON, one record per named slot:
//
//   {"format": "tintelo-slot-names", "version": 1,
//    "slots": [{"slot": 1, "name": "brand-500"}, ...]}
//
// "slot" counts from 1, as the palette file's lines do. A reader takes the
// fields it knows and leaves the others, so a later version may add fields
// to a record without breaking this one; a change that older readers could
// misread raises "version". A slot whose colour came with its original (a
// wide-gamut pick, a CSS colour) keeps it in its record, with the code it
// was fitted into, so that a slot changed by another program is told:
//
//   {"slot": 2, "name": "", "original": {"colorSpace": "srgb-linear",
//    "components": [1.22494, -0.04206, -0.01964], "hex": "#ff0000"}}
//
// linear-light sRGB as the program holds it, each component in full double
// precision; a slot without a name then has the empty one, which every
// reader takes for none.
namespace palette {

inline constexpr int kMaxNameLength = 100; // characters (code points)
using Names = std::array<QString, kSlots>; // empty: the slot has no name

// A slot's colour as it came, and the value it was fitted into: it holds
// while the slot holds that value.
struct SlotOriginal
{
    core::ColorValue code = 0;
    core::WideColor colour;
    friend bool operator==(const SlotOriginal &, const SlotOriginal &) = default;
};
using Originals = std::array<std::optional<SlotOriginal>, kSlots>;

// Why name cannot be a slot's name, in the user's words; empty when it can:
// at most kMaxNameLength characters, none of them a control character.
QString nameRefusal(const QString &name);

QByteArray formatNames(const Names &names, const Originals &originals = {});

struct NamesReading
{
    Names names;   // all empty unless ok
    Originals originals; // the records' originals that could be read
    QString error; // what is wrong with the bytes, in the user's words
    // What is wrong with the originals left out, in the user's words; the
    // names are read all the same.
    QString damagedOriginals;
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
        Originals originals;
        // Why the file found was not taken (damaged, foreign, too large, not
        // a regular file), or why an original in it was left out, and what
        // becomes of the file; empty when it was taken whole, or when there
        // was none.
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
    // is no file, no name and no original. False with *error on failure.
    bool save(const Names &names, QString *error, QString *keptAs, const Originals &originals = {});

private:
    QString m_path;
    QString m_keepOldAs; // where the file not taken goes at the next save
    bool m_refused = false;
};

} // namespace palette
