#include "pictures/channeltables.h"

#include "pictures/lcmscontext.h"

#include "core/component.h"

#include <algorithm>
#include <cmath>

namespace pictures {

namespace {

constexpr int kLinearMax = 65535;
// The sums are looked up in steps of four: a table small enough to stay in
// the processor's nearest cache, and still a tenth of a level near black,
// where sRGB's curve is steepest.
constexpr int kStepShift = 2;

using lcms::Profile;

// sRGB's primaries and white with straight lines for curves: the linear light
// the three channels are added up in.
Profile linearSrgb()
{
    cmsCIExyY white{0.3127, 0.3290, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
    cmsToneCurve *line = cmsBuildGamma(lcms::context(), 1.0);
    cmsToneCurve *curves[3] = {line, line, line};
    Profile profile(cmsCreateRGBProfileTHR(lcms::context(), &white, &primaries, curves));
    cmsFreeToneCurve(line);
    return profile;
}

// sRGB's curve from linear light, the same for every profile: made once.
const quint8 *encodeTable()
{
    static const std::vector<quint8> table = [] {
        std::vector<quint8> out;
        const lcms::ToneCurve curve = lcms::srgbCurve();
        const lcms::ToneCurve encode(curve ? cmsReverseToneCurve(curve.get()) : nullptr);
        if (encode) {
            out.resize(kLinearMax + 1);
            for (int i = 0; i <= kLinearMax; ++i) {
                const double v = double(
                    cmsEvalToneCurveFloat(encode.get(), cmsFloat32Number(double(i) / kLinearMax)));
                out[size_t(i)] = quint8(core::UnitComponent(v));
            }
        }
        return out;
    }();
    return table.empty() ? nullptr : table.data();
}

qint32 fixed(double linear)
{
    return qint32(std::clamp(std::lround(linear * kLinearMax), -(1L << 24), 1L << 24));
}

} // namespace

std::unique_ptr<const ChannelTables> ChannelTables::forProfile(void *handle, void *direct)
{
    const auto profile = static_cast<cmsHPROFILE>(handle);
    if (!lcms::isPlainRgbMatrix(profile))
        return nullptr;
    const Profile linear = linearSrgb();
    if (!linear)
        return nullptr;
    // Unbounded, so that colours beyond sRGB stay beyond it until the sum.
    const lcms::Transform toLinear(cmsCreateTransformTHR(
        lcms::context(), profile, TYPE_RGB_DBL, linear.get(), TYPE_RGB_DBL,
        INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
    if (!toLinear)
        return nullptr;

    std::unique_ptr<ChannelTables> tables(new ChannelTables);
    std::vector<double> in(256 * 3 * 3 + 3, 0.0), out(in.size());
    for (int v = 0; v < 256; ++v) {
        for (int c = 0; c < 3; ++c)
            in[size_t((v * 3 + c) * 3 + c)] = v / 255.0;
    }
    cmsDoTransform(toLinear.get(), in.data(), out.data(), cmsUInt32Number(in.size() / 3));
    const double *black = out.data() + 256 * 9;
    for (int v = 0; v < 256; ++v) {
        const double *red = out.data() + v * 9, *green = red + 3, *blue = red + 6;
        // QRgb's order: blue in the lowest lane.
        for (int i = 0; i < 3; ++i) {
            tables->m_red[v][2 - i] = fixed(red[i]);
            tables->m_green[v][2 - i] = fixed(green[i] - black[i]);
            tables->m_blue[v][2 - i] = fixed(blue[i] - black[i]);
        }
    }

    const quint8 *encode = encodeTable();
    if (!encode)
        return nullptr;
    qint32 lowest = 0, highest = kLinearMax;
    for (int lane = 0; lane < 3; ++lane) {
        qint32 low = 0, high = 0;
        for (const auto *table : {&tables->m_red, &tables->m_green, &tables->m_blue}) {
            qint32 tableLow = (*table)[0][lane], tableHigh = tableLow;
            for (const Lanes &entry : *table) {
                tableLow = std::min(tableLow, entry[lane]);
                tableHigh = std::max(tableHigh, entry[lane]);
            }
            low += tableLow;
            high += tableHigh;
        }
        lowest = std::min(lowest, low);
        highest = std::max(highest, high);
    }
    tables->m_lowest = Lanes{lowest, lowest, lowest, lowest};
    tables->m_encode.resize(size_t((highest - lowest) >> kStepShift) + 1);
    for (size_t i = 0; i < tables->m_encode.size(); ++i) {
        // The middle of the step.
        const qint32 sum = lowest + qint32(i << kStepShift) + (1 << kStepShift) / 2;
        tables->m_encode[i] = encode[std::clamp(sum, 0, kLinearMax)];
    }

    // The tables must give what Little CMS gives, to a level, or they are not used.
    if (!direct)
        return nullptr;
    std::vector<quint8> probe, expected;
    for (int r = 0; r <= 255; r += 15)
        for (int g = 0; g <= 255; g += 15)
            for (int b = 0; b <= 255; b += 15)
                probe.insert(probe.end(), {quint8(r), quint8(g), quint8(b)});
    expected.resize(probe.size());
    cmsDoTransform(direct, probe.data(), expected.data(), cmsUInt32Number(probe.size() / 3));
    for (size_t i = 0; i < probe.size(); i += 3) {
        const QRgb got = tables->convert(qRgb(probe[i], probe[i + 1], probe[i + 2]));
        if (std::abs(qRed(got) - expected[i]) > 1 || std::abs(qGreen(got) - expected[i + 1]) > 1
            || std::abs(qBlue(got) - expected[i + 2]) > 1)
            return nullptr;
    }
    return tables;
}

QRgb ChannelTables::convert(QRgb colour) const
{
    const Lanes at =
        (m_red[qRed(colour)] + m_green[qGreen(colour)] + m_blue[qBlue(colour)] - m_lowest)
        >> kStepShift;
    const quint8 *encode = m_encode.data();
    return quint32(encode[at[0]]) | quint32(encode[at[1]]) << 8 | quint32(encode[at[2]]) << 16
           | (colour & 0xFF000000u);
}

void ChannelTables::convert(QRgb *pixels, int count) const
{
    const quint8 *encode = m_encode.data();
    for (int i = 0; i < count; ++i) {
        const QRgb colour = pixels[i];
        const Lanes at =
            (m_red[qRed(colour)] + m_green[qGreen(colour)] + m_blue[qBlue(colour)] - m_lowest)
            >> kStepShift;
        pixels[i] = quint32(encode[at[0]]) | quint32(encode[at[1]]) << 8
                    | quint32(encode[at[2]]) << 16 | (colour & 0xFF000000u);
    }
}

} // namespace pictures
