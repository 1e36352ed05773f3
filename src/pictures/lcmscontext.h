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

struct ProfileCloser
{
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

struct ToneCurveFreer
{
    void operator()(cmsToneCurve *curve) const { cmsFreeToneCurve(curve); }
};
using ToneCurve = std::unique_ptr<cmsToneCurve, ToneCurveFreer>;

// sRGB's tone curve (IEC 61966-2-1), as Little CMS's parametric type 4 has
// it: Y = (a X + b)^g from the break d on, c X below it; {g, a, b, c, d}.
inline constexpr std::array<cmsFloat64Number, 5> kSrgbCurve = {2.4, 1 / 1.055, 0.055 / 1.055,
                                                               1 / 12.92, 0.04045};
// That curve: the one the program decodes and encodes sRGB with. Null when
// Little CMS refuses.
ToneCurve srgbCurve();

// An RGB matrix profile that Little CMS converts through its curves and
// colorants: no tables, which it would take instead.
bool isPlainRgbMatrix(cmsHPROFILE profile);

// An RGB or grey matrix profile whose curves and colorants are sRGB's to the
// precision profiles are written with: parametric values within one step of
// s15Fixed16, sampled curves within one step of 16 bits, colorants within
// the spread of sRGB's own published figures. Such a profile is sRGB, even
// where Little CMS's figures would move a value by a level.
bool matchesSrgb(cmsHPROFILE profile);
// The same for Display P3 (its primaries, D65, sRGB's curve): such a profile
// is Display P3, its pixels taken by P3's published definition where the
// figures of a profile written to 16 bits would move a component near 0 by
// more than 1e-4.
bool matchesDisplayP3(cmsHPROFILE profile);

// A transform from an RGB profile to sRGB, relative colorimetric, clipped to
// sRGB's gamut as 8- and 16-bit values are. Null when Little CMS refuses.
Transform rgbToSrgb(cmsHPROFILE from, cmsUInt32Number inType, cmsUInt32Number outType,
                    cmsUInt32Number flags);

// A grey profile's values as sRGB greys, for every 8-bit and 16-bit value: a
// grey stays neutral, so the conversion is one curve, used per channel. Empty
// when Little CMS refuses.
std::vector<quint8> greyToSrgb8(cmsHPROFILE from);
std::vector<quint16> greyToSrgb16(cmsHPROFILE from);

// An RGB profile that converts every probe to itself: sRGB under another
// name, not worth converting through. The probe is Little CMS's own 8-bit RGB
// transform of the profile (made with rgbToSrgb(profile, TYPE_RGB_8,
// TYPE_RGB_8, cmsFLAGS_NOCACHE)).
bool rgbIsIdentity(void *probe);

} // namespace pictures::lcms
