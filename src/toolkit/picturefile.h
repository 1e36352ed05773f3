#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace toolkit {

// Why a picture file did not load.
enum class PictureError {
    None,
    NotFound,    // no such file
    Unreadable,  // the file cannot be opened or read
    NotAPicture, // no picture format that can be read
    Damaged,     // a known format whose data cannot be decoded
    TooLarge,    // beyond the largest picture the program takes
    OutOfMemory, // more than the memory that is free now
};

struct PictureFile
{
    QImage image; // null unless error is None
    PictureError error = PictureError::None;
    QSize size;            // the picture's size, when its header gave it
    qint64 bytesNeeded = 0;    // memory the picture would take, when known
    qint64 bytesAvailable = 0; // free memory, for OutOfMemory
};

// The largest decoded picture the program takes, in bytes: 512 megapixels at
// four bytes each, ten times a large photo.
inline constexpr qint64 kMaxPictureBytes = qint64(2048) << 20;

// Lets Qt's image readers decode pictures up to kMaxPictureBytes, files and the
// clipboard alike (Qt refuses more than 128 MB by default).
void allowLargePictures();

// Loads a picture file of any format Qt's image plugins read, upright as its
// orientation tag says. Its size is checked against kMaxPictureBytes and the
// free memory before anything is decoded.
PictureFile loadPictureFile(const QString &path);

// A picture kept in the program's resources. An uncompressed 24-bit BMP is
// taken straight from its rows, which spares the search through every image
// plugin that Qt's loader makes first (some milliseconds at start-up); any
// other form goes through the loader.
QImage resourcePicture(const QString &path);

// Memory that can be taken now without swapping, or -1 when unknown.
qint64 availableMemoryBytes();

} // namespace toolkit
