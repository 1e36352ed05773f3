// The readers of embedded profiles on any bytes, read as each format that
// carries one: a length field must never send them past the end, the two ways
// in (bytes and a device) must agree, and what they find goes on through the
// profile's checks into a conversion.
#include "fuzztarget.h"
#include "pictures/embeddedprofile.h"
#include "pictures/iccprofile.h"
#include "pictures/pictureconversion.h"

#include <QBuffer>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = QByteArray::fromRawData(reinterpret_cast<const char *>(data),
                                                    qsizetype(size));
    for (const char *format : {"jpeg", "png", "webp", "tiff"}) {
        const pictures::EmbeddedProfile fromBytes = pictures::readEmbeddedProfile(file, format);
        QByteArray copy = file;
        QBuffer device(&copy);
        device.open(QIODevice::ReadOnly);
        const pictures::EmbeddedProfile fromDevice = pictures::readEmbeddedProfile(&device, format);
        if (fromBytes.tag != fromDevice.tag || fromBytes.icc != fromDevice.icc
            || fromBytes.reason != fromDevice.reason || device.pos() != 0)
            std::abort();
        using Tag = pictures::EmbeddedProfile::Tag;
        if ((fromBytes.tag == Tag::Damaged) == fromBytes.reason.isEmpty())
            std::abort(); // a reason exactly for a damaged profile
        if (fromBytes.icc.size() > pictures::kMaxProfileBytes)
            std::abort();
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(qRgb(200, 100, 50));
        const pictures::PictureColours colours = pictures::convertToSrgb(picture, fromBytes);
        if (colours.source == pictures::PictureColours::Source::Converted
            && (colours.description.isEmpty() || !colours.problem.isEmpty()))
            std::abort();
    }
    return 0;
}
