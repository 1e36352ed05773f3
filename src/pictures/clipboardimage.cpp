#include "pictures/clipboardimage.h"

#include "desktop/clipboardoffer.h"
#include "pictures/picturefile.h"

#include <algorithm>

namespace pictures {

namespace {

// Preferred first: lossless and quick to decode.
const char *const kAllowedTypes[] = {"image/png", "image/bmp", "image/x-bmp", "image/tiff",
                                     "image/webp", "image/gif", "image/jpeg"};

// More than this is no picture the program takes (the largest decoded one).
constexpr qint64 kMaxOfferBytes = kMaxPictureBytes;

} // namespace

ImageOffer imageOffer(int waitMs)
{
    using Data = desktop::clipboard::Offer::Data;
    ImageOffer offer;
    const std::unique_ptr<desktop::clipboard::Offer> source = desktop::clipboard::offer(waitMs);
    const std::optional<QStringList> formats = source->formats();
    if (!formats) {
        offer.status = ImageOffer::Status::NoAnswer;
        return offer;
    }
    // Nobody holds the clipboard, or its owner has gone, or it holds nothing.
    if (formats->isEmpty())
        return offer;
    // The bytes are held whole before they are decoded: no more than the
    // free memory, and no more than the largest picture.
    const qint64 available = availableMemoryBytes();
    const qint64 limit = available >= 0 ? std::min(kMaxOfferBytes, available) : kMaxOfferBytes;
    for (const char *type : kAllowedTypes) {
        const QString name = QLatin1String(type);
        if (!formats->contains(name))
            continue;
        Data data = source->data(name, limit);
        switch (data.status) {
        case Data::Status::Nothing:
            continue;
        case Data::Status::NoAnswer:
            offer.status = ImageOffer::Status::NoAnswer;
            return offer;
        case Data::Status::TooLarge:
            if (data.offered <= kMaxOfferBytes && limit < kMaxOfferBytes) {
                offer.status = ImageOffer::Status::OutOfMemory;
                offer.offered = data.offered;
                offer.available = available;
            } else {
                offer.status = ImageOffer::Status::TooLarge;
            }
            return offer;
        case Data::Status::Read:
            if (data.bytes.isEmpty())
                continue;
            offer.status = ImageOffer::Status::Bytes;
            offer.bytes = std::move(data.bytes);
            return offer;
        }
    }
    // A picture this program put there is taken as it is.
    if (QImage own = source->ownImage(); !own.isNull()) {
        offer.image = std::move(own);
        offer.status = ImageOffer::Status::Image;
        return offer;
    }
    // An image in some other format (an SVG, a TGA, ...) is not taken.
    if (std::any_of(formats->begin(), formats->end(),
                    [](const QString &f) { return f.startsWith(QLatin1String("image/")); }))
        offer.status = ImageOffer::Status::NotAllowed;
    return offer;
}

} // namespace pictures
