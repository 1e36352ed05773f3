#pragma once

#include <QString>

#include <memory>

class QImage;

namespace pictures {

class IccProfile;
class UnclippedColours;
struct EmbeddedProfile;

// What becomes of a picture's colours as it loads: converted from its profile
// to sRGB (as browsers show it), or kept as the file stores them.
enum class Colours { ToSrgb, AsStored };

// Where the colours of a decoded picture come from.
struct PictureColours
{
    enum class Source {
        Srgb,      // untagged, tagged sRGB, or a profile that changes nothing
        Converted, // converted from its profile to sRGB
    };
    Source source = Source::Srgb;
    QString description; // the profile's, when converted
    // It carries a profile that converts, or may: loaded as stored, it would
    // look otherwise converted.
    bool convertible = false;
    // Why the picture's profile was not used and the picture is shown as
    // sRGB (Japanese, one sentence); empty when nothing went wrong.
    QString problem;
    // When converted through an RGB profile: the pixels as stored and their
    // colours before they were fitted into sRGB. It holds a copy of the
    // picture as decoded.
    std::shared_ptr<const UnclippedColours> unclipped;
};

// Converts a decoded picture from its embedded profile to sRGB, in place, as
// browsers show it: relative colorimetric, clipped to sRGB. An untagged or
// sRGB-tagged picture is not touched at all. A damaged profile, or one whose
// colour space is not the picture's, leaves the pixels as they are and says
// why. Runs on the calling thread (the loading thread), helped by a few more
// for a large picture; an interruption asked of the calling thread stops it
// early, leaving the picture partly converted.
PictureColours convertToSrgb(QImage &image, const EmbeddedProfile &embedded);
// The picture as decoded is kept in PictureColours::unclipped, so that a
// pick can have its colour before it was clipped.
// The same, or with Colours::AsStored nothing but telling whether the picture
// is convertible.
PictureColours convertToSrgb(QImage &image, const EmbeddedProfile &embedded, Colours colours);

// Whether convertToSrgb, with these colours, keeps a copy of the picture as
// decoded for PictureColours::unclipped, beside the one it converts: an RGB
// profile that changes colours, on a picture the file and decoder
// (decodedGrey) do not say is grey. What the memory check counts.
bool keepsDecodedCopy(const EmbeddedProfile &embedded, bool decodedGrey, Colours colours);

// The same for a profile already read, the picture taken as grey when its
// pixel format is. False, with reason, when the profile cannot convert this
// picture (a grey profile and a colour picture, or the other way round);
// *changed tells whether any pixel could change (false for a profile that is
// sRGB in all but name).
bool convertToSrgb(QImage &image, const IccProfile &profile, bool *changed, QString *reason);

} // namespace pictures
