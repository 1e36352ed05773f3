#pragma once

#include "desktop/standin.h"
#include "pictures/pictureconversion.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QList>

class QFile;
class QIODevice;

namespace pictures {

// Why a picture file did not load.
enum class PictureError {
    None,
    NotFound,    // no such file
    Unreadable,  // the file cannot be opened or read
    NotAPicture, // no picture format that can be read
    Damaged,     // a known format whose data cannot be decoded
    TooLarge,    // beyond the largest picture the program takes
    OutOfMemory, // more than the memory that is free now
    Cancelled,   // the user stopped it, or declined a very large picture
    NoAnswer,    // the clipboard's owner did not answer in time
    NoClipboardPicture, // the clipboard holds no picture
};

struct PictureFile
{
    QImage image; // null unless error is None
    PictureError error = PictureError::None;
    QSize size;            // the picture's size, when its header gave it
    qint64 bytesNeeded = 0;    // memory the picture would take, when known
    qint64 bytesAvailable = 0; // free memory, for OutOfMemory
    // Where its colours come from: converted from its profile to sRGB as it
    // was decoded, or sRGB as stored; a profile that could not be used says why.
    PictureColours colours;
};

// The largest decoded picture the program takes, in bytes: 512 megapixels at
// four bytes each, ten times a large photo.
inline constexpr qint64 kMaxPictureBytes = qint64(2048) << 20;

// Lets Qt's image readers decode pictures up to kMaxPictureBytes, files and the
// clipboard alike (Qt refuses more than 128 MB by default).
void allowLargePictures();

// Loads a picture file of one of the formats pictureFormatOf allows, upright
// as its orientation tag says. Its size is checked against kMaxPictureBytes
// and the free memory before anything is decoded. Everything on the calling
// thread: the windows go through PictureLoader.
PictureFile loadPictureFile(const QString &path, Colours colours = Colours::ToSrgb);

// A picture kept in the program's resources. An uncompressed 24-bit BMP is
// taken straight from its rows, which spares the search through every image
// plugin that Qt's loader makes first (some milliseconds at start-up); any
// other form goes through the loader.
QImage resourcePicture(const QString &path);

// Memory that can be taken now without swapping, or -1 when unknown. Under
// an address-space limit, no more than what the limit still leaves.
qint64 availableMemoryBytes();
// A fixed figure in its place, for runs that must not depend on the machine.
using AvailableMemoryStandIn = desktop::StandIn<qint64(), struct AvailableMemoryTag>;

// The picture formats the program opens, chosen by the content's first bytes
// (BMP, GIF, JPEG, PNG, WebP, TIFF), whatever the file's name: the Qt image
// format name, or empty for anything else. Sixteen bytes are enough.
QByteArray pictureFormatOf(QByteArrayView head);

// One picture format the program opens: its Qt format name (as
// pictureFormatOf gives it), the name a file dialog shows, and its file name
// extensions in lower case, the usual one first.
struct PictureFileType
{
    QByteArray format;
    QString description;
    QStringList extensions;
};
// Every format pictureFormatOf knows, in the order a file dialog lists them.
const QList<PictureFileType> &pictureFileTypes();

// What a picture's header says, read before anything is decoded.
struct PictureHeader
{
    PictureError error = PictureError::None;
    QByteArray format;      // from pictureFormatOf
    QSize size;             // invalid when the header does not give it
    qint64 bytesNeeded = 0; // when the size is known
    qint64 bytesAvailable = 0;
};

// Reads the format and size from an open device, and checks the size against
// kMaxPictureBytes and the free memory. The device is left where it was.
// bytesNeeded counts the copy of the picture as decoded that a conversion
// with these colours keeps (keepsDecodedCopy), beside the shown one.
PictureHeader readPictureHeader(QIODevice *device, Colours colours = Colours::ToSrgb);

// Decodes the picture whose header was read, and converts it in place from
// the profile its file embeds (JPEG, PNG, WebP, TIFF) to sRGB, on the calling
// thread, unless its colours are to be kept as stored. A reader that claims success without a picture gives Damaged; a
// picture that could not be had for lack of memory gives OutOfMemory.
PictureFile decodePicture(QIODevice *device, const PictureHeader &header,
                          Colours colours = Colours::ToSrgb);

// Opens path for reading only when it is a regular file (after symlinks),
// without ever blocking on a FIFO or a device. On failure gives the error and
// leaves file closed.
PictureError openRegularFile(const QString &path, QFile *file);

} // namespace pictures
