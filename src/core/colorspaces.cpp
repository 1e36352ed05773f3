#include "core/colorspaces.h"

#include "core/srgb.h"

#include <cmath>
#include <numbers>

namespace core {

namespace {

using Matrix = std::array<Vec3, 3>;

Vec3 operator*(const Matrix &m, const Vec3 &v)
{
    Vec3 out{};
    for (int i = 0; i < 3; ++i)
        out[i] = m[i][0] * v[0] + m[i][1] * v[1] + m[i][2] * v[2];
    return out;
}

template <typename F>
Vec3 each(const Vec3 &v, F f)
{
    return {f(v[0]), f(v[1]), f(v[2])};
}

// The matrices of CSS Color 4's sample code, to the digits it gives.
constexpr Matrix kSrgbToXyz{{{0.41239079926595934, 0.357584339383878, 0.1804807884018343},
                             {0.21263900587151027, 0.715168678767756, 0.07219231536073371},
                             {0.01933081871559182, 0.11919477979462598, 0.9505321522496607}}};
constexpr Matrix kXyzToSrgb{{{3.2409699419045226, -1.537383177570094, -0.4986107602930034},
                             {-0.9692436362808796, 1.8759675015077202, 0.04155505740717559},
                             {0.05563007969699366, -0.20397695888897652, 1.0569715142428786}}};
constexpr Matrix kP3ToXyz{{{0.4865709486482162, 0.26566769316909306, 0.1982172852343625},
                           {0.2289745640697488, 0.6917385218365064, 0.079286914093745},
                           {0.0, 0.04511338185890264, 1.043944368900976}}};
constexpr Matrix kXyzToP3{{{446124.0 / 178915, -333277.0 / 357830, -72051.0 / 178915},
                           {-14852.0 / 17905, 63121.0 / 35810, 423.0 / 17905},
                           {11844.0 / 330415, -50337.0 / 660830, 316169.0 / 330415}}};
constexpr Matrix kA98ToXyz{{{0.5766690429101305, 0.1855582379065463, 0.1882286462349947},
                            {0.29734497525053605, 0.6273635662554661, 0.07529145849399788},
                            {0.02703136138641234, 0.07068885253582723, 0.9913375368376388}}};
// ProPhoto's white is D50.
constexpr Matrix kProphotoToXyzD50{{{0.7977604896723027, 0.13518583717574031, 0.0313493495815248},
                                    {0.2880711282292934, 0.7118432178101014, 0.00008565396060525902},
                                    {0.0, 0.0, 0.8251046025104601}}};
constexpr Matrix kRec2020ToXyz{{{0.6369580483012914, 0.14461690358620832, 0.1688809751641721},
                                {0.2627002120112671, 0.6779980715188708, 0.05930171646986196},
                                {0.0, 0.028072693049087428, 1.060985057710791}}};
// Bradford.
constexpr Matrix kD50ToD65{{{0.9554734527042182, -0.023098536874261423, 0.0632593086610217},
                            {-0.028369706963208136, 1.0099954580058226, 0.021041398966943008},
                            {0.012314001688319899, -0.020507696433477912, 1.3303659366080753}}};
constexpr Matrix kXyzToLms{{{0.8190224432164319, 0.3619062562801221, -0.12887378261216414},
                            {0.0329836671980271, 0.9292868468965546, 0.03614466816999844},
                            {0.048177199566046255, 0.26423952494422764, 0.6335478258136937}}};
constexpr Matrix kLmsToOklab{{{0.2104542553, 0.7936177850, -0.0040720468},
                              {1.9779984951, -2.4285922050, 0.4505937099},
                              {0.0259040371, 0.7827717662, -0.8086757660}}};
constexpr Matrix kLmsToXyz{{{1.2268798733741557, -0.5578149965554813, 0.28139105017721583},
                            {-0.04057576262431372, 1.1122868293970594, -0.07171106666151701},
                            {-0.07637294974672142, -0.4214933239627914, 1.5869240244272418}}};
constexpr Matrix kOklabToLms{{{0.99999999845051981432, 0.39633779217376785678, 0.21580375806075880339},
                              {1.0000000088817607767, -0.1055613423236563494, -0.063854174771705903402},
                              {1.0000000546724109177, -0.089484182094965759684, -1.2914855378640917399}}};

// D50 as its four-figure chromaticity gives it.
constexpr Vec3 kD50{0.3457 / 0.3585, 1.0, (1.0 - 0.3457 - 0.3585) / 0.3585};

// A power curve mirrored through zero, as the extended transfer functions are.
double mirroredPow(double v, double e) { return std::copysign(std::pow(std::abs(v), e), v); }

double linearProphoto(double v) { return std::abs(v) <= 16.0 / 512 ? v / 16 : mirroredPow(v, 1.8); }

double linearA98(double v) { return mirroredPow(v, 563.0 / 256); }

// CSS Color 4 gives rec2020 the display's pure 2.4 gamma (BT.1886 with a
// black of zero), not the camera's curve of BT.2020.
double linearRec2020(double v) { return mirroredPow(v, 2.4); }

Vec3 xyzD50OfLab(const Vec3 &lab)
{
    constexpr double kappa = 24389.0 / 27, epsilon = 216.0 / 24389;
    const double f1 = (lab[0] + 16) / 116;
    const double f0 = lab[1] / 500 + f1;
    const double f2 = f1 - lab[2] / 200;
    const double x = f0 * f0 * f0 > epsilon ? f0 * f0 * f0 : (116 * f0 - 16) / kappa;
    const double y = lab[0] > kappa * epsilon ? f1 * f1 * f1 : lab[0] / kappa;
    const double z = f2 * f2 * f2 > epsilon ? f2 * f2 * f2 : (116 * f2 - 16) / kappa;
    return {x * kD50[0], y * kD50[1], z * kD50[2]};
}

Vec3 xyzOfOklab(const Vec3 &lab)
{
    return kLmsToXyz * each(kOklabToLms * lab, [](double c) { return c * c * c; });
}


// XYZ (D65) of the spaces that are not sRGB itself, by the same products
// as LinearSrgbOf takes before its last matrix.
Vec3 xyzD65Of(ColorSpace space, const Vec3 &c)
{
    switch (space) {
    case ColorSpace::Srgb:
        return kSrgbToXyz * each(c, LinearOfEncodedSrgb);
    case ColorSpace::SrgbLinear:
        return kSrgbToXyz * c;
    case ColorSpace::DisplayP3: // sRGB's transfer curve, wider primaries
        return kP3ToXyz * each(c, LinearOfEncodedSrgb);
    case ColorSpace::A98Rgb:
        return kA98ToXyz * each(c, linearA98);
    case ColorSpace::ProphotoRgb:
        return kD50ToD65 * (kProphotoToXyzD50 * each(c, linearProphoto));
    case ColorSpace::Rec2020:
        return kRec2020ToXyz * each(c, linearRec2020);
    case ColorSpace::XyzD50:
        return kD50ToD65 * c;
    case ColorSpace::XyzD65:
        return c;
    case ColorSpace::Lab:
        return kD50ToD65 * xyzD50OfLab(c);
    case ColorSpace::Lch:
        return kD50ToD65 * xyzD50OfLab(RectangularOf(c));
    case ColorSpace::Oklab:
        return xyzOfOklab(c);
    case ColorSpace::Oklch:
        return xyzOfOklab(RectangularOf(c));
    }
    return {};
}

Vec3 oklabOfXyz(const Vec3 &xyz)
{
    return kLmsToOklab * each(kXyzToLms * xyz, [](double c) { return std::cbrt(c); });
}

} // namespace

Vec3 LinearSrgbOf(ColorSpace space, const Vec3 &c)
{
    switch (space) {
    case ColorSpace::Srgb:
        return each(c, LinearOfEncodedSrgb);
    case ColorSpace::SrgbLinear:
        return c;
    default:
        return kXyzToSrgb * xyzD65Of(space, c);
    }
}

Vec3 OklchOf(ColorSpace space, const Vec3 &c)
{
    switch (space) {
    case ColorSpace::Oklch:
        return c;
    case ColorSpace::Oklab:
        return PolarOf(c);
    case ColorSpace::Srgb:
    case ColorSpace::SrgbLinear:
        return PolarOf(OklabOfLinearSrgb(LinearSrgbOf(space, c)));
    default:
        return PolarOf(oklabOfXyz(xyzD65Of(space, c)));
    }
}

double LinearOfEncodedSrgb(double encoded) { return encoded < 0 ? -DecodeUnit(-encoded) : DecodeUnit(encoded); }

double EncodedSrgbOf(double linear) { return linear < 0 ? -EncodeUnit(-linear) : EncodeUnit(linear); }

Vec3 DisplayP3OfLinearSrgb(const Vec3 &linearSrgb)
{
    return each(kXyzToP3 * (kSrgbToXyz * linearSrgb), EncodedSrgbOf);
}

Vec3 OklabOfLinearSrgb(const Vec3 &rgb) { return oklabOfXyz(kSrgbToXyz * rgb); }

Vec3 LinearSrgbOfOklab(const Vec3 &lab) { return kXyzToSrgb * xyzOfOklab(lab); }

Vec3 PolarOf(const Vec3 &lab)
{
    double hue = std::atan2(lab[2], lab[1]) * 180 / std::numbers::pi;
    if (hue < 0)
        hue += 360;
    if (hue >= 360) // -tiny + 360 rounds to 360
        hue = 0;
    return {lab[0], std::hypot(lab[1], lab[2]), hue};
}

Vec3 RectangularOf(const Vec3 &lch)
{
    const double radians = lch[2] * std::numbers::pi / 180;
    return {lch[0], lch[1] * std::cos(radians), lch[1] * std::sin(radians)};
}

} // namespace core
