#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace pictures {

// What a picture file says about the colour space of its pixels, read from
// the file's own bytes before the picture is decoded.
struct EmbeddedProfile
{
    enum class Tag {
        None,    // nothing: the pixels are taken as sRGB
        Srgb,    // said to be sRGB without a profile (PNG's sRGB chunk)
        Profile, // an ICC profile, in icc; not yet checked (IccProfile does)
        Damaged, // a profile that could not be taken out: reason says why
    };
    Tag tag = Tag::None;
    QByteArray icc;
    QString reason; // Japanese, one sentence; for Damaged only

    // What the file stores, from its header: grey (a PNG of colour type 0 or
    // 4, a JPEG of one component, a TIFF of photometric 0 or 1) or colour;
    // a profile of the other colour space does not describe the pixels.
    // Unknown where the header does not say.
    enum class Pixels { Unknown, Grey, Colour };
    Pixels pixels = Pixels::Unknown;
};

// Finds the embedded profile of a picture of the given format (the names of
// pictureFormatOf: "jpeg", "png", "webp", "tiff"; every other format has
// none): JPEG's APP2 ICC_PROFILE segments joined by their sequence numbers,
// PNG's iCCP (inflated, at most kMaxProfileBytes) or its sRGB chunk, WebP's
// ICCP chunk, the first TIFF directory's tag 34675 in either byte order.
// Every length is checked against the bytes there are. PNG's gAMA and cHRM
// do not tag a picture. The device is read from its start and left where it
// was.
EmbeddedProfile readEmbeddedProfile(QIODevice *device, QByteArrayView format);
// The same over a whole file's bytes.
EmbeddedProfile readEmbeddedProfile(QByteArrayView file, QByteArrayView format);

} // namespace pictures
