#pragma once

#include <QRgb>

#include <array>
#include <memory>
#include <vector>

namespace pictures {

// The conversion to sRGB of a matrix profile (three tone curves and a matrix),
// as Little CMS computes it, kept for 8-bit pixels as one table per channel:
// the profile's curve and matrix column for each of the 256 values, added up in
// linear light, then sRGB's curve from a table of 65536 steps. Every figure
// comes from Little CMS; the tables only spare it its work per pixel, which
// is several times what converting a photo may cost beside decoding it.
class ChannelTables
{
public:
    // Tables for an RGB matrix profile (cmsHPROFILE), or null when the profile
    // has tables of its own or the tables would differ from Little CMS's
    // result by more than one level on a grid of test colours; `direct` is
    // Little CMS's own 8-bit RGB transform of the profile to sRGB.
    static std::unique_ptr<const ChannelTables> forProfile(void *profile, void *direct);

    QRgb convert(QRgb colour) const;
    // Converts `count` pixels of QRgb layout in place; alpha is kept.
    void convert(QRgb *pixels, int count) const;

private:
    ChannelTables() = default;

    // Linear sRGB of each channel's values, 1.0 as 65535, each of green's and
    // blue's with the black of the other two taken off, so that the three
    // add up to the colour; blue, green, red and a fourth entry of 0, as one
    // vector of four lanes.
    using Lanes = qint32 __attribute__((vector_size(16)));
    std::array<Lanes, 256> m_red{}, m_green{}, m_blue{};
    // sRGB's 8-bit values for every sum the tables can give, from the lowest
    // up in steps of four, the sums below black and above white clipped: no
    // clipping per pixel.
    std::vector<quint8> m_encode;
    Lanes m_lowest{};
};

} // namespace pictures
