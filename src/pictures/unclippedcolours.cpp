#include "pictures/unclippedcolours.h"

#include "pictures/iccprofile.h"
#include "pictures/lcmscontext.h"

namespace pictures {

struct UnclippedColours::Data
{
    lcms::Transform transform{nullptr};
    bool displayP3 = false; // taken by P3's own definition
    QImage stored;
};

namespace {

// sRGB's white and primaries as Little CMS's own sRGB profile has them, with
// straight lines for curves: linear light, which a float transform leaves
// unbounded, so that colours outside sRGB keep their negative and above-one
// components.
lcms::Profile linearSrgbProfile()
{
    const cmsCIExyY white = {0.3127, 0.3290, 1.0};
    const cmsCIExyYTRIPLE primaries = {{0.6400, 0.3300, 1.0}, {0.3000, 0.6000, 1.0}, {0.1500, 0.0600, 1.0}};
    const lcms::ToneCurve line(cmsBuildGamma(lcms::context(), 1.0));
    if (!line)
        return lcms::Profile(nullptr);
    cmsToneCurve *curves[3] = {line.get(), line.get(), line.get()};
    return lcms::Profile(cmsCreateRGBProfileTHR(lcms::context(), &white, &primaries, curves));
}

} // namespace

UnclippedColours::~UnclippedColours() = default;

std::shared_ptr<const UnclippedColours> UnclippedColours::forProfile(const IccProfile &profile)
{
    return make(profile);
}

std::shared_ptr<UnclippedColours> UnclippedColours::make(const IccProfile &profile)
{
    const auto handle = static_cast<cmsHPROFILE>(profile.handle());
    if (!handle || profile.space() != IccProfile::Space::Rgb || profile.isSrgbEquivalent())
        return nullptr;
    const lcms::Profile linear = linearSrgbProfile();
    if (!linear)
        return nullptr;
    // Evaluated whole, tables and all: a pick converts a few pixels.
    lcms::Transform transform(cmsCreateTransformTHR(lcms::context(), handle, TYPE_RGB_16, linear.get(),
                                                    TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                                                    cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE));
    if (!transform)
        return nullptr;
    std::shared_ptr<UnclippedColours> colours(new UnclippedColours);
    colours->m_data = std::make_unique<Data>();
    colours->m_data->transform = std::move(transform);
    colours->m_data->displayP3 = lcms::matchesDisplayP3(handle);
    return colours;
}

std::shared_ptr<const UnclippedColours> UnclippedColours::forPicture(const IccProfile &profile,
                                                                     const QImage &stored)
{
    std::shared_ptr<UnclippedColours> made = make(profile);
    if (made)
        made->m_data->stored = stored;
    return made;
}

core::Vec3 UnclippedColours::linearSrgb(QRgba64 stored) const
{
    if (m_data->displayP3)
        return core::LinearSrgbOf(core::ColorSpace::DisplayP3,
                                  {stored.red() / 65535.0, stored.green() / 65535.0, stored.blue() / 65535.0});
    const quint16 in[3] = {stored.red(), stored.green(), stored.blue()};
    double out[3] = {0, 0, 0};
    cmsDoTransform(m_data->transform.get(), in, out, 1);
    return {out[0], out[1], out[2]};
}

std::optional<core::Vec3> UnclippedColours::pixel(int x, int y) const
{
    const QImage &image = m_data->stored;
    if (!image.valid(x, y))
        return std::nullopt;
    const QRgba64 value = image.pixelColor(x, y).rgba64();
    if (value.alpha() != 65535)
        return std::nullopt;
    return linearSrgb(value);
}

} // namespace pictures
