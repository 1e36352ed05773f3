#include "pictures/lcmscontext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace pictures::lcms {

namespace {

void ignoreError(cmsContext, cmsUInt32Number, const char *) {}

// sRGB's own grey: its white and its tone curve, so that a grey profile's
// values come out as the sRGB grey of the same lightness.
Profile srgbGrey()
{
    const ToneCurve curve = srgbCurve();
    if (!curve)
        return Profile(nullptr);
    return Profile(cmsCreateGrayProfileTHR(context(), cmsD50_xyY(), curve.get()));
}

// One step of s15Fixed16, the encoding of parametric curves' values.
constexpr double kFixedStep = 1.0 / 65536;
// sRGB's matrix and white are published to four decimals, and the profiles in
// use round and adapt them each their own way (a white of y 0.3291 for 0.3290
// moves a colorant by 2e-4); another RGB space differs by a hundred times it.
constexpr double kColorantSpread = 5e-4;

bool curveMatchesSrgb(const cmsToneCurve *curve, const cmsToneCurve *srgb)
{
    if (!curve)
        return false;
    const cmsInt32Number type = cmsGetToneCurveParametricType(curve);
    if (type == 4 || type == 5) {
        // Type 5 is type 4 with offsets, which must then be none.
        const cmsFloat64Number *params = cmsGetToneCurveParams(curve);
        for (size_t i = 0; i < kSrgbCurve.size(); ++i) {
            if (std::abs(params[i] - kSrgbCurve[i]) > kFixedStep)
                return false;
        }
        return type == 4 || (std::abs(params[5]) <= kFixedStep && std::abs(params[6]) <= kFixedStep);
    }
    if (type != 0)
        return false;
    // Samples, with straight lines between: each sample within a step of
    // 16 bits, and the lines close enough midway that a coarse table fails.
    const cmsUInt32Number count = cmsGetToneCurveEstimatedTableEntries(curve);
    const cmsUInt16Number *samples = cmsGetToneCurveEstimatedTable(curve);
    if (count < 2 || !samples)
        return false;
    auto srgbAt = [srgb](double x) {
        return double(cmsEvalToneCurveFloat(srgb, cmsFloat32Number(x))) * 65535;
    };
    const double last = double(count - 1);
    for (cmsUInt32Number i = 0; i < count; ++i) {
        if (std::abs(double(samples[i]) - srgbAt(double(i) / last)) > 1.0)
            return false;
        // The line between two samples, as Little CMS draws it.
        if (i + 1 < count
            && std::abs((double(samples[i]) + double(samples[i + 1])) / 2
                        - srgbAt((double(i) + 0.5) / last))
                   > 1.5)
            return false;
    }
    return true;
}

bool colorantMatches(cmsHPROFILE profile, cmsHPROFILE srgb, cmsTagSignature tag)
{
    const auto *own = static_cast<const cmsCIEXYZ *>(cmsReadTag(profile, tag));
    const auto *reference = static_cast<const cmsCIEXYZ *>(cmsReadTag(srgb, tag));
    return own && reference && std::abs(own->X - reference->X) <= kColorantSpread
           && std::abs(own->Y - reference->Y) <= kColorantSpread
           && std::abs(own->Z - reference->Z) <= kColorantSpread;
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

ToneCurve srgbCurve()
{
    return ToneCurve(cmsBuildParametricToneCurve(context(), 4, kSrgbCurve.data()));
}

bool isPlainRgbMatrix(cmsHPROFILE profile)
{
    // Where a profile has tables, Little CMS converts through them, not
    // through its curves and colorants.
    return profile && cmsGetPCS(profile) == cmsSigXYZData && cmsGetColorSpace(profile) == cmsSigRgbData
           && cmsIsMatrixShaper(profile) && !cmsIsTag(profile, cmsSigAToB0Tag)
           && !cmsIsTag(profile, cmsSigAToB1Tag) && !cmsIsTag(profile, cmsSigDToB1Tag);
}

// An RGB matrix profile without tables, whose curves are sRGB's and whose
// colorants are the reference's, to the precision matchesSrgb allows.
static bool matchesSrgbCurvedSpace(cmsHPROFILE profile, cmsHPROFILE reference)
{
    if (!reference || !isPlainRgbMatrix(profile))
        return false;
    const ToneCurve srgb = srgbCurve();
    if (!srgb)
        return false;
    for (const cmsTagSignature tag : {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag}) {
        if (!curveMatchesSrgb(static_cast<const cmsToneCurve *>(cmsReadTag(profile, tag)), srgb.get()))
            return false;
    }
    for (const cmsTagSignature tag :
         {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag}) {
        if (!colorantMatches(profile, reference, tag))
            return false;
    }
    return true;
}

bool matchesDisplayP3(cmsHPROFILE profile)
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
    const ToneCurve curve = srgbCurve();
    if (!curve)
        return false;
    cmsToneCurve *curves[3] = {curve.get(), curve.get(), curve.get()};
    const Profile reference(cmsCreateRGBProfileTHR(context(), &white, &primaries, curves));
    return matchesSrgbCurvedSpace(profile, reference.get());
}

bool matchesSrgb(cmsHPROFILE profile)
{
    // Where a profile has tables, Little CMS converts through them, not
    // through its curves and colorants.
    if (!profile || cmsGetPCS(profile) != cmsSigXYZData || cmsIsTag(profile, cmsSigAToB0Tag)
        || cmsIsTag(profile, cmsSigAToB1Tag) || cmsIsTag(profile, cmsSigDToB1Tag))
        return false;
    const ToneCurve srgb = srgbCurve();
    if (!srgb)
        return false;
    if (cmsGetColorSpace(profile) == cmsSigGrayData)
        return curveMatchesSrgb(static_cast<const cmsToneCurve *>(cmsReadTag(profile, cmsSigGrayTRCTag)),
                                srgb.get());
    const Profile reference(cmsCreate_sRGBProfileTHR(context()));
    return matchesSrgbCurvedSpace(profile, reference.get());
}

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
