#pragma once

#include <QtGlobal>

#include <lcms2.h>

#include <array>
#include <memory>
#include <vector>

namespace pictures::lcms {

// The program's one Little CMS context. Its errors do not go to the terminal:
// each caller tells the user in its own words what failed.
cmsContext context();

struct TransformDeleter
{
    void operator()(void *transform) const { cmsDeleteTransform(transform); }
};
using Transform = std::unique_ptr<void, TransformDeleter>;

// A transform from an RGB profile to sRGB, relative colorimetric, clipped to
// sRGB's gamut as 8- and 16-bit values are. Null when Little CMS refuses.
Transform rgbToSrgb(cmsHPROFILE from, cmsUInt32Number inType, cmsUInt32Number outType,
                    cmsUInt32Number flags);

// A grey profile's values as sRGB greys, for every 8-bit and 16-bit value: a
// grey stays neutral, so the conversion is one curve, used per channel. Empty
// when Little CMS refuses.
std::vector<quint8> greyToSrgb8(cmsHPROFILE from);
std::vector<quint16> greyToSrgb16(cmsHPROFILE from);

// A profile that converts every probe to itself, a grey curve that keeps
// every value: sRGB under another name, not worth converting through. The
// probe is Little CMS's own 8-bit RGB transform of the profile (made with
// rgbToSrgb(profile, TYPE_RGB_8, TYPE_RGB_8, cmsFLAGS_NOCACHE)).
bool rgbIsIdentity(void *probe);
bool isIdentity(const std::vector<quint8> &curve);

} // namespace pictures::lcms
