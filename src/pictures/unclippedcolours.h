#pragma once

#include "core/colorspaces.h"

#include <QImage>
#include <QRgba64>

#include <memory>
#include <optional>
#include <span>

namespace pictures {

class IccProfile;

// A picture's pixels as stored, and the way from them through the picture's
// RGB profile into linear-light sRGB without clipping (Little CMS's float
// transform, relative colorimetric, as the shown picture is converted): the
// colours a pick had before they were fitted into sRGB. Made once for a
// picture; shared, read only, by whoever asks.
class UnclippedColours
{
public:
    // For an RGB profile that changes colours, and the picture as decoded,
    // before it is converted; null when there is nothing to keep (a grey
    // profile, sRGB in all but name) or Little CMS refuses.
    static std::shared_ptr<const UnclippedColours> forPicture(const IccProfile &profile,
                                                              const QImage &stored);

    // The same for one pixel at a time (the screen's), without a picture.
    static std::shared_ptr<const UnclippedColours> forProfile(const IccProfile &profile);

    // Linear-light sRGB of stored pixel values, 16 bits a channel (an 8-bit
    // value v is v * 257); alpha is not used.
    core::Vec3 linearSrgb(QRgba64 stored) const;

    // Linear-light sRGB of the picture's pixel at (x, y); none outside the
    // picture, for a pixel that is not opaque (shown over white, it is no
    // colour of the picture's own) or without a picture.
    std::optional<core::Vec3> pixel(int x, int y) const;

    ~UnclippedColours();
    UnclippedColours(const UnclippedColours &) = delete;
    UnclippedColours &operator=(const UnclippedColours &) = delete;

private:
    UnclippedColours() = default;
    static std::shared_ptr<UnclippedColours> make(const IccProfile &profile);
    struct Data;
    std::unique_ptr<Data> m_data;
};

} // namespace pictures
