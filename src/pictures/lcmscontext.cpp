#include "pictures/lcmscontext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace pictures::lcms {

namespace {

void ignoreError(cmsContext, cmsUInt32Number, const char *) {}

struct ProfileCloser
{
    void operator()(void *profile) const { cmsCloseProfile(profile); }
};
using Profile = std::unique_ptr<void, ProfileCloser>;

// sRGB's own grey: its white and its tone curve, so that a grey profile's
// values come out as the sRGB grey of the same lightness.
Profile srgbGrey()
{
    // IEC 61966-2-1: Y = ((v + 0.055) / 1.055)^2.4 above 0.04045, v / 12.92 below.
    const cmsFloat64Number params[] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    cmsToneCurve *curve = cmsBuildParametricToneCurve(context(), 4, params);
    if (!curve)
        return Profile(nullptr);
    Profile grey(cmsCreateGrayProfileTHR(context(), cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    return grey;
}

template<typename T>
std::vector<T> greyTable(cmsHPROFILE from, cmsUInt32Number type)
{
    const Profile to = srgbGrey();
    if (!to)
        return {};
    const Transform transform(cmsCreateTransformTHR(context(), from, type, to.get(), type,
                                                    INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
    if (!transform)
        return {};
    std::vector<T> in(size_t(std::numeric_limits<T>::max()) + 1);
    std::iota(in.begin(), in.end(), T(0));
    std::vector<T> out(in.size());
    cmsDoTransform(transform.get(), in.data(), out.data(), cmsUInt32Number(in.size()));
    return out;
}

} // namespace

cmsContext context()
{
    static const cmsContext shared = [] {
        const cmsContext c = cmsCreateContext(nullptr, nullptr);
        cmsSetLogErrorHandlerTHR(c, ignoreError);
        return c;
    }();
    return shared;
}

Transform rgbToSrgb(cmsHPROFILE from, cmsUInt32Number inType, cmsUInt32Number outType,
                    cmsUInt32Number flags)
{
    const Profile srgb(cmsCreate_sRGBProfileTHR(context()));
    if (!srgb)
        return Transform(nullptr);
    return Transform(cmsCreateTransformTHR(context(), from, inType, srgb.get(), outType,
                                           INTENT_RELATIVE_COLORIMETRIC, flags));
}

// An RGB profile that gives every probe back as it was is sRGB under another
// name: converting through it would only cost time.
bool rgbIsIdentity(void *probe)
{
    if (!probe)
        return false;
    std::vector<quint8> in;
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15)
                in.insert(in.end(), {quint8(r), quint8(g), quint8(b)});
    for (int v = 0; v <= 255; ++v)
        in.insert(in.end(), {quint8(v), quint8(v), quint8(v), quint8(v), 0, 0, 0, quint8(v), 0,
                             0, 0, quint8(v)});
    std::vector<quint8> out(in.size());
    cmsDoTransform(probe, in.data(), out.data(), cmsUInt32Number(in.size() / 3));
    return in == out;
}

bool isIdentity(const std::vector<quint8> &curve)
{
    for (size_t v = 0; v < curve.size(); ++v) {
        if (curve[v] != v)
            return false;
    }
    return !curve.empty();
}

std::vector<quint8> greyToSrgb8(cmsHPROFILE from) { return greyTable<quint8>(from, TYPE_GRAY_8); }

std::vector<quint16> greyToSrgb16(cmsHPROFILE from)
{
    // Every 16th value through Little CMS, the ones between on straight lines:
    // the curve is smooth, and a sixteenth of the work.
    constexpr int kStep = 16;
    const Profile to = srgbGrey();
    if (!to)
        return {};
    const Transform transform(cmsCreateTransformTHR(context(), from, TYPE_GRAY_16, to.get(),
                                                    TYPE_GRAY_16, INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
    if (!transform)
        return {};
    std::vector<quint16> knots(65536 / kStep + 1), values(knots.size());
    for (size_t i = 0; i < knots.size(); ++i)
        knots[i] = quint16(std::min<size_t>(i * kStep, 65535));
    cmsDoTransform(transform.get(), knots.data(), values.data(), cmsUInt32Number(knots.size()));
    std::vector<quint16> out(65536);
    for (size_t v = 0; v < out.size(); ++v) {
        const size_t i = v / kStep;
        const double t = double(v - knots[i]) / double(std::max(1, knots[i + 1] - knots[i]));
        out[v] = quint16(std::lround(values[i] + t * (double(values[i + 1]) - values[i])));
    }
    return out;
}

} // namespace pictures::lcms
