#pragma once

#include <QByteArray>
#include <QImage>

namespace pictures {

// The longest a paste waits for the clipboard's owner, in all.
inline constexpr int kImageWaitMs = 3000;

// What the clipboard offers as a picture.
struct ImageOffer
{
    enum class Status {
        Bytes,     // a picture file's bytes in one of the allowed formats
        Image,     // a picture this program put there itself, decoded
        NoImage,   // no picture at all
        NotAllowed, // a picture only in a format the program does not open
        NoAnswer,  // the owner did not answer within the wait
        TooLarge,  // more bytes than any picture the program takes
        OutOfMemory, // more bytes than the free memory holds (offered: their count)
    };
    Status status = Status::NoImage;
    QByteArray bytes;
    QImage image;
    qint64 offered = 0;   // for OutOfMemory: the bytes offered, as far as known
    qint64 available = 0; // for OutOfMemory: the free memory
};

// Asks the clipboard for a picture with one wait of at most waitMs in all,
// however many questions it takes, so that a frozen owner cannot freeze the
// window. Only BMP, GIF, JPEG, PNG, WebP and TIFF are taken from another
// program, as raw bytes that are decoded as a file's are. An offer of more
// bytes than the free memory (or the largest picture) is refused before it is
// read whole: by the size an incremental transfer announces, else by stopping
// at the limit.
ImageOffer imageOffer(int waitMs = kImageWaitMs);

} // namespace pictures
