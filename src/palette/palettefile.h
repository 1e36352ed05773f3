#pragma once

#include "core/colorvalue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// The palette file: 40 colour values, one decimal line each, CR LF after every
// line. The reader is lenient about the form (commas, quotes, spaces, line
// ends); the writer always writes the one form.
namespace palette {

inline constexpr int kSlots = 40;
// The slots' design colour, and the colour of a slot whose item could not be read.
inline constexpr core::ColorValue kSlotGrey = 0xE0E0E0;

// One value per slot, as read: values outside 0..16777215 are kept, so that a
// save writes back what was read.
using Values = std::array<core::ColorValue, kSlots>;

enum class Fault {
    None,
    Missing,    // the file ended before this item
    NotANumber, // not a decimal integer with an optional sign (an empty item included)
    OutOfRange, // a decimal integer outside the signed 32-bit range
};

struct Reading
{
    Values values;        // each item that converted; kSlotGrey for the others
    int items = 0;        // items found, counted up to 40
    int faultyItems = 0;  // items that did not convert, missing ones included
    int firstFault = -1;  // index (0-based) of the first faulty item; -1 when none
    Fault fault = Fault::None; // what was wrong with that item
    QByteArray faultText; // that item as it stood, spaces around it removed
    bool ok() const { return firstFault < 0; }
};

// Reads the first 40 items of a palette file's bytes. An item ends at a comma,
// a line end (CR LF, LF or CR) or, when endIsEndOfFile, at the end of the bytes;
// spaces and tabs around it are ignored; in double quotes a comma belongs to
// the item. A blank line or two commas give an empty item, which does not
// convert. Pass endIsEndOfFile = false for the first part of a longer file:
// an item cut off by the end of the bytes then counts as not converting.
Reading parsePalette(QByteArrayView bytes, bool endIsEndOfFile = true);

// The 40 values as the file's bytes: signed decimal, CR LF after each line.
QByteArray formatPalette(const Values &values);

// The palette file read from disk. Only its first kMaxReadBytes are read: a
// palette is a few hundred bytes, and anything after the 40th item is ignored.
inline constexpr qint64 kMaxReadBytes = 1 << 20;

struct FileReading
{
    enum class Status { Missing, Read, Unreadable };
    Status status = Status::Missing;
    Reading reading; // all kSlotGrey unless Read
    QString error;   // why the file could not be read (Unreadable)
    // Whether the file holds something other than a complete palette, which a
    // save would replace.
    bool malformed() const
    {
        return status == Status::Unreadable || (status == Status::Read && !reading.ok());
    }
};
FileReading readPaletteFile(const QString &path);

// Replaces the file at path with the palette atomically (a temporary file in
// the same folder, renamed over the old one once complete), so the file is
// always either the old palette or the new one. Creates a missing folder. On
// failure returns false with the reason in *error and leaves the old file.
bool writePaletteFile(const QString &path, const Values &values, QString *error);

// Copies the file at path to copyPath, replacing copyPath atomically. A missing
// file needs no copy and succeeds. On failure returns false with the reason.
bool keepCopy(const QString &path, const QString &copyPath, QString *error);

// Replaces the file at path with these bytes in the same one step as
// writePaletteFile, for the palette's other files (exports).
bool writeFileAtOnce(const QString &path, const QByteArray &bytes, QString *error);

} // namespace palette
