#pragma once

#include "core/colorvalue.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <bitset>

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
    // Refused: not a regular file, or a symlink that may not be followed
    // (refusal() says why); it is neither read nor written.
    enum class Status { Missing, Read, Unreadable, Refused };
    Status status = Status::Missing;
    Reading reading; // all kSlotGrey unless Read
    QString error;   // why the file could not be read (Unreadable, Refused)
    // Whether the file holds something other than a complete palette, which a
    // save would replace.
    bool malformed() const
    {
        return status == Status::Unreadable || (status == Status::Read && !reading.ok());
    }
};
FileReading readPaletteFile(const QString &path);

// A small file of the palette's read whole: only a regular file (or a link
// refusal() allows) of at most limit bytes. Missing: nothing there; Refused:
// not a regular file, or larger than limit (error says which); Unreadable:
// the system's reason in error.
struct SmallFile
{
    enum class Status { Missing, Read, Unreadable, Refused, TooLarge };
    Status status = Status::Missing;
    QByteArray bytes;
    QString error;
};
SmallFile readSmallFile(const QString &path, qint64 limit);

// Why the palette may not be read from or saved to path, in the user's words;
// empty when it may: no file yet, a regular file, or a symlink that belongs to
// the user running the program and leads to a regular file of that user's.
// Anything else (a FIFO, a device, a folder, another's link or file) is left
// alone, so that a save cannot write through a link to any file.
QString refusal(const QString &path);

// A system error's reason in the user's words (the common ones in Japanese).
QString errorText(int error);

// The file at path as it stands (after a symlink), to see whether another
// program changed it between two reads or writes.
struct FileStamp
{
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp &) const = default;
};
FileStamp stampOf(const QString &path);

// The first name for keeping an old file beside path that nothing holds yet:
// path + ".bak", then ".bak2", ".bak3" and so on. A backup is never replaced.
QString freeBackupName(const QString &path);

// A backup name (path + ".bak", ".bak2", ...) that already holds the file at
// path: the same file under a second name, or the same bytes. Empty when none.
QString existingBackupOf(const QString &path);

// A save writes a temporary file beside its target, ".tintelo-" + ten letters
// and digits + ".tmp", and notes it first in the program's state folder
// (desktop::stateFolder()); while it runs it holds a lock on that note. A note
// nobody holds was left by a killed save: the very file it names (the same
// device and inode) goes, and nothing else is ever removed. Where the file
// system has no locks, only a note older than this counts as left over.
inline constexpr int kStaleTemporarySeconds = 60;
// Clears what killed saves left, wherever they wrote: at start-up and before
// every save or export.
void clearStaleTemporaries();

// Replaces the file at path with the palette atomically (a temporary file in
// the same folder, renamed over the old one once complete), so the file is
// always either the old palette or the new one. Follows a symlink only where
// refusal() allows it; keeps the old file's permissions (and, for root, its
// owner). Creates a missing folder. A file name longer than its folder allows
// is refused with a message naming the limit. With keepOldAs, the old file is moved to
// that name first (a link, not a copy: it costs nothing at any size); a file of
// that name is never replaced. On failure returns false with the reason in
// *error and leaves the old file.
bool writePaletteFile(const QString &path, const Values &values, QString *error,
                      const QString &keepOldAs = QString());

// The palette file of one window between its reads and saves: where it is,
// what this window changed since its last save, and whether the file changed
// on disk meanwhile (another instance of the program on the same folder).
class PaletteStore
{
public:
    // Reads path; when path does not exist, fallback is read as the starting
    // palette (it is never written: the first save writes path).
    FileReading load(const QString &path, const QString &fallback = QString());

    const QString &path() const { return m_path; }
    // The file the palette was read from: path, or the fallback.
    const QString &readFrom() const { return m_readFrom; }
    // Where the malformed file read at start-up is kept at the first save.
    const QString &keepOldAs() const { return m_keepOldAs; }
    // The backup that held the malformed file already at start-up (no new
    // name is then made for it).
    const QString &keptAlreadyAs() const { return m_keptAlreadyAs; }
    // Whether path was refused at load (and the user told).
    bool refused() const { return m_refused; }

    // Marks a slot changed in this window since the last save.
    void changed(int slot) { m_unsaved.set(size_t(slot)); }

    enum class Save { Saved, Failed, Refused };
    // Saves values to path. When the file changed on disk since this store
    // last read or wrote it, it is read again and the slots changed here are
    // put on what is there; values then holds what was saved. Refused: path
    // was refused at load and still is, nothing to tell again. Failed: *error
    // says why; the changed slots stay marked for the next save. *keptAs is the
    // name the old file was kept under, when this save kept one.
    Save save(Values &values, QString *error, QString *keptAs);

private:
    QString m_path;
    QString m_readFrom;
    QString m_keepOldAs;
    QString m_keptAlreadyAs;
    FileStamp m_stamp;
    std::bitset<kSlots> m_unsaved;
    bool m_refused = false;
};

// Replaces the file at path with these bytes in the same one step as
// writePaletteFile, for the palette's other files (exports, the slots'
// names), keeping the old file as keepOldAs first when given.
bool writeFileAtOnce(const QString &path, const QByteArray &bytes, QString *error,
                     const QString &keepOldAs = QString());

} // namespace palette
