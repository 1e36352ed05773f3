// Any bytes as an ICC profile: the checks before Little CMS must turn away
// whatever would make it read past the profile, and a profile that passes
// must convert pictures of every kind and single screen pixels without fault.
#include "fuzztarget.h"
#include "pictures/iccprofile.h"
#include "pictures/pictureconversion.h"
#include "pictures/screenconversion.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

QImage sample(QImage::Format format)
{
    QImage picture(5, 3, QImage::Format_ARGB32);
    for (int i = 0; i < 15; ++i)
        picture.setPixel(i % 5, i / 5, qRgba(i * 17, 255 - i * 13, i * 7, 255 - i));
    return picture.convertToFormat(format);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray icc(reinterpret_cast<const char *>(data), qsizetype(size));
    QString reason;
    const pictures::IccProfile profile = pictures::IccProfile::fromBytes(icc, &reason);
    if (profile.isNull() == reason.isEmpty())
        std::abort(); // a reason exactly when it is turned away
    if (!profile.isNull() && profile.description().isEmpty())
        std::abort();
    // One way on from the profile for each input, chosen by its length, so
    // that a run tries many profiles rather than few in every way.
    static constexpr QImage::Format kFormats[] = {
        QImage::Format_RGB32,   QImage::Format_ARGB32_Premultiplied, QImage::Format_Grayscale8,
        QImage::Format_RGBA64,  QImage::Format_Indexed8,             QImage::Format_Grayscale16};
    constexpr std::size_t kWays = std::size(kFormats) + 1;
    const std::size_t way = size % kWays;
    if (way < std::size(kFormats)) {
        if (profile.isNull())
            return 0;
        QImage picture = sample(kFormats[way]);
        QString why;
        bool changed = false;
        if (!pictures::convertToSrgb(picture, profile, &changed, &why) && why.isEmpty())
            std::abort();
        if (picture.isNull())
            std::abort();
        return 0;
    }
    pictures::ScreenConversion screen;
    screen.setProfile(icc);
    const QRgb out = screen.toSrgb(qRgb(12, 34, 56));
    if (!screen.converts() && out != qRgb(12, 34, 56))
        std::abort();
    if (screen.converts() && profile.isNull())
        std::abort(); // the screen takes no profile a picture would not
    return 0;
}
