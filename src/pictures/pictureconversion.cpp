#include "pictures/pictureconversion.h"

#include "pictures/channeltables.h"
#include "pictures/embeddedprofile.h"
#include "pictures/iccprofile.h"
#include "pictures/lcmscontext.h"
#include "pictures/unclippedcolours.h"

#include <QColorSpace>
#include <QImage>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>

namespace pictures {

namespace {

constexpr bool kLittleEndian = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
// Rows converted at a time by one thread: large enough to keep the threads'
// bookkeeping small, small enough to share a picture out evenly.
constexpr int kBandRows = 32;
#ifdef TINTELO_FUZZING
// The fuzzer's coverage counters are not atomic: bands shared out between
// threads would make two runs on the same inputs find different ones.
constexpr int kMaxThreads = 1;
#else
constexpr int kMaxThreads = 8;
#endif

// Runs work(first, end) over bands of rows, on the calling thread and as many
// helpers as the machine has cores for. False when the calling thread was
// asked to stop before every band was done.
template<typename Work>
bool forEachBand(int rows, const Work &work)
{
    QThread *caller = QThread::currentThread();
    const int bands = (rows + kBandRows - 1) / kBandRows;
    const int threads = std::clamp(std::min(QThread::idealThreadCount(), bands), 1, kMaxThreads);
    std::atomic<int> next{0};
    std::atomic<bool> stopped{false};
    auto run = [&] {
        for (;;) {
            if (caller->isInterruptionRequested()) {
                stopped = true;
                return;
            }
            const int band = next.fetch_add(1);
            if (band >= bands)
                return;
            work(band * kBandRows, std::min(rows, (band + 1) * kBandRows));
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(size_t(threads - 1));
    for (int i = 1; i < threads; ++i)
        helpers.emplace_back(run);
    run();
    for (std::thread &helper : helpers)
        helper.join();
    return !stopped;
}

// Little CMS's name for how a format lays out RGB pixels, or 0 for a format
// it does not take as it is.
cmsUInt32Number rgbType(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32: return kLittleEndian ? TYPE_BGRA_8 : TYPE_ARGB_8;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888: return TYPE_RGBA_8;
    case QImage::Format_RGB888: return TYPE_RGB_8;
    case QImage::Format_BGR888: return TYPE_BGR_8;
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64: return TYPE_RGBA_16;
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4: return TYPE_RGBA_HALF_FLT;
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4: return TYPE_RGBA_FLT;
    default: return 0;
    }
}

// The same layout without premultiplied alpha, which a conversion must not
// see: Qt unpremultiplies these in place.
QImage::Format unpremultiplied(QImage::Format format)
{
    switch (format) {
    case QImage::Format_ARGB32_Premultiplied: return QImage::Format_ARGB32;
    case QImage::Format_RGBA8888_Premultiplied: return QImage::Format_RGBA8888;
    case QImage::Format_RGBA64_Premultiplied: return QImage::Format_RGBA64;
    case QImage::Format_RGBA16FPx4_Premultiplied: return QImage::Format_RGBA16FPx4;
    case QImage::Format_RGBA32FPx4_Premultiplied: return QImage::Format_RGBA32FPx4;
    default: return format;
    }
}

bool usesColourTable(QImage::Format format)
{
    return format == QImage::Format_Indexed8 || format == QImage::Format_Mono
           || format == QImage::Format_MonoLSB;
}

bool isGreyFormat(QImage::Format format)
{
    return format == QImage::Format_Grayscale8 || format == QImage::Format_Grayscale16;
}

// Brings a format Little CMS or the grey curve cannot take as it is to one
// they can: the one copy a rare format costs (the decoders give these seldom).
void toWorkableFormat(QImage &image, bool grey)
{
    if (usesColourTable(image.format()))
        return;
    if (const QImage::Format plain = unpremultiplied(image.format()); plain != image.format())
        image.convertTo(plain);
    const QImage::Format format = image.format();
    if (grey) {
        switch (format) {
        case QImage::Format_Grayscale8:
        case QImage::Format_Grayscale16:
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_RGBX8888:
        case QImage::Format_RGBA8888:
        case QImage::Format_RGB888:
        case QImage::Format_BGR888:
        case QImage::Format_RGBX64:
        case QImage::Format_RGBA64: return;
        default: break;
        }
    } else if (rgbType(format) != 0) {
        return;
    }
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QList<QRgb> convertedTable(const QList<QRgb> &table, const auto &convert)
{
    QList<QRgb> out = table;
    for (QRgb &entry : out)
        entry = convert(entry);
    return out;
}

bool convertRgb(QImage &image, const IccProfile &icc, bool *changed, QString *reason)
{
    const auto profile = static_cast<cmsHPROFILE>(icc.handle());
    if (icc.isSrgbEquivalent()) {
        *changed = false;
        return true;
    }
    toWorkableFormat(image, false);
    const QImage::Format format = image.format();
    const bool table = usesColourTable(format);
    // The 8-bit pictures nearly all photos decode to, through a matrix
    // profile, as nearly all photos carry: Little CMS's figures in tables.
    if (table || format == QImage::Format_RGB32 || format == QImage::Format_ARGB32) {
        if (const ChannelTables *tables = icc.channelTables()) {
            *changed = true;
            if (table) {
                QList<QRgb> colours = image.colorTable();
                tables->convert(colours.data(), int(colours.size()));
                image.setColorTable(colours);
                return true;
            }
            const int width = image.width();
            if (!image.isDetached()) {
                // The decoded pixels are kept beside the picture: the converted
                // ones go to pixels of their own, each band copied and converted
                // while it is in the cache, not copied whole first by a detach.
                const QImage source = image;
                QImage converted(source.size(), format);
                if (converted.isNull()) {
                    *reason = QStringLiteral("色を変換するメモリーが足りません。");
                    return false;
                }
                converted.setDotsPerMeterX(source.dotsPerMeterX());
                converted.setDotsPerMeterY(source.dotsPerMeterY());
                converted.setOffset(source.offset());
                const qsizetype from = source.bytesPerLine();
                const qsizetype to = converted.bytesPerLine();
                const uchar *in = source.constBits();
                uchar *out = converted.bits();
                const size_t rowBytes = size_t(width) * sizeof(QRgb);
                forEachBand(source.height(), [&](int first, int end) {
                    for (int y = first; y < end; ++y) {
                        auto *row = reinterpret_cast<QRgb *>(out + y * to);
                        std::memcpy(row, in + y * from, rowBytes);
                        tables->convert(row, width);
                    }
                });
                image = converted;
                return true;
            }
            const qsizetype stride = image.bytesPerLine();
            uchar *bits = image.bits();
            forEachBand(image.height(), [&](int first, int end) {
                for (int y = first; y < end; ++y)
                    tables->convert(reinterpret_cast<QRgb *>(bits + y * stride), width);
            });
            return true;
        }
    }
    const cmsUInt32Number type = table ? (kLittleEndian ? TYPE_BGRA_8 : TYPE_ARGB_8) : rgbType(format);
    // No one-pixel cache: the threads share the transform. A profile with
    // tables is evaluated whole for every pixel: resampled into one table of
    // its own, as Little CMS otherwise does, it would be off by many levels
    // next to the edge of sRGB's gamut. Matrix profiles keep the fast path,
    // which is exact to a level.
    // (Little CMS takes A2B0 where the intent's own A2B1 is missing.)
    const bool tables = cmsIsTag(profile, cmsSigDToB1Tag) || cmsIsTag(profile, cmsSigAToB1Tag)
                        || cmsIsTag(profile, cmsSigAToB0Tag);
    const lcms::Transform transform =
        lcms::rgbToSrgb(profile, type, type,
                        cmsFLAGS_NOCACHE | cmsFLAGS_COPY_ALPHA | (tables ? cmsFLAGS_NOOPTIMIZE : 0));
    if (!transform) {
        *reason = QStringLiteral("ICC プロファイルから sRGB への変換を作れません。");
        return false;
    }
    *changed = true;
    if (table) {
        QList<QRgb> colours = image.colorTable();
        cmsDoTransform(transform.get(), colours.data(), colours.data(),
                       cmsUInt32Number(colours.size()));
        image.setColorTable(colours);
        return true;
    }
    const cmsUInt32Number width = cmsUInt32Number(image.width());
    const cmsUInt32Number stride = cmsUInt32Number(image.bytesPerLine());
    uchar *bits = image.bits();
    forEachBand(image.height(), [&](int first, int end) {
        uchar *rows = bits + qsizetype(first) * stride;
        cmsDoTransformLineStride(transform.get(), rows, rows, width, cmsUInt32Number(end - first),
                                 stride, stride, 0, 0);
    });
    return true;
}

// The colour channels of every pixel through the grey curve: `channels` of
// them from `first` on, among the `step` values of one pixel; alpha as it is.
template<typename T>
void applyCurve(QImage &image, const std::vector<T> &curve, int first, int channels, int step)
{
    const int width = image.width();
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    forEachBand(image.height(), [&](int top, int end) {
        for (int y = top; y < end; ++y) {
            T *p = reinterpret_cast<T *>(bits + qsizetype(y) * stride);
            for (int x = 0; x < width; ++x, p += step)
                for (int c = first; c < first + channels; ++c)
                    p[c] = curve[p[c]];
        }
    });
}

bool convertGrey(QImage &image, const IccProfile &icc, bool *changed, QString *reason)
{
    const auto profile = static_cast<cmsHPROFILE>(icc.handle());
    const std::vector<quint8> curve8 = lcms::greyToSrgb8(profile);
    if (curve8.empty()) {
        *reason = QStringLiteral("ICC プロファイルから sRGB への変換を作れません。");
        return false;
    }
    if (icc.isSrgbEquivalent()) {
        *changed = false;
        return true;
    }
    *changed = true;
    toWorkableFormat(image, true);
    auto grey8 = [&](QRgb c) {
        return qRgba(curve8[qRed(c)], curve8[qGreen(c)], curve8[qBlue(c)], qAlpha(c));
    };
    switch (image.format()) {
    case QImage::Format_Indexed8:
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB: image.setColorTable(convertedTable(image.colorTable(), grey8)); break;
    case QImage::Format_Grayscale8: applyCurve(image, curve8, 0, 1, 1); break;
    case QImage::Format_RGB888:
    case QImage::Format_BGR888: applyCurve(image, curve8, 0, 3, 3); break;
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888: applyCurve(image, curve8, 0, 3, 4); break;
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64: {
        const std::vector<quint16> curve16 = lcms::greyToSrgb16(profile);
        if (curve16.empty()) {
            *reason = QStringLiteral("ICC プロファイルから sRGB への変換を作れません。");
            return false;
        }
        if (image.format() == QImage::Format_Grayscale16)
            applyCurve(image, curve16, 0, 1, 1);
        else
            applyCurve(image, curve16, 0, 3, 4);
        break;
    }
    default: applyCurve(image, curve8, kLittleEndian ? 0 : 1, 3, 4); break; // (A)RGB32
    }
    return true;
}

// A profile describes pixels of its own colour space only: a grey curve laid
// on each channel of a colour picture, or red, green and blue read from a
// grey one, would give colours the file never meant.
bool convertPicture(QImage &image, const IccProfile &profile, bool greyPicture, bool *changed,
                    QString *reason)
{
    bool changedHere = false;
    QString reasonHere;
    if (!changed)
        changed = &changedHere;
    if (!reason)
        reason = &reasonHere;
    *changed = false;
    if (profile.isNull() || image.isNull())
        return !profile.isNull();
    const bool greyProfile = profile.space() == IccProfile::Space::Grey;
    if (greyProfile != greyPicture) {
        *reason = greyProfile
                      ? QStringLiteral("ICC プロファイルの色空間 (グレー) が画像 (RGB) と合いません。")
                      : QStringLiteral("ICC プロファイルの色空間 (RGB) が画像 (グレー) と合いません。");
        return false;
    }
    const bool ok = greyProfile ? convertGrey(image, profile, changed, reason)
                                : convertRgb(image, profile, changed, reason);
    if (ok && *changed)
        image.setColorSpace(QColorSpace(QColorSpace::SRgb));
    return ok;
}

} // namespace

bool convertToSrgb(QImage &image, const IccProfile &profile, bool *changed, QString *reason)
{
    return convertPicture(image, profile, isGreyFormat(image.format()), changed, reason);
}

bool keepsDecodedCopy(const EmbeddedProfile &embedded, bool decodedGrey, Colours colours)
{
    if (colours == Colours::AsStored || embedded.tag != EmbeddedProfile::Tag::Profile)
        return false;
    // As convertToSrgb tells a grey picture.
    const bool greyPicture = embedded.pixels == EmbeddedProfile::Pixels::Unknown
                                 ? decodedGrey
                                 : embedded.pixels == EmbeddedProfile::Pixels::Grey;
    if (greyPicture)
        return false;
    QString ignored;
    const IccProfile profile = IccProfile::fromBytes(embedded.icc, &ignored);
    return !profile.isNull() && profile.space() == IccProfile::Space::Rgb && !profile.isSrgbEquivalent();
}

PictureColours convertToSrgb(QImage &image, const EmbeddedProfile &embedded, Colours choice)
{
    if (choice == Colours::AsStored) {
        PictureColours colours;
        colours.convertible = embedded.tag == EmbeddedProfile::Tag::Profile;
        return colours;
    }
    return convertToSrgb(image, embedded);
}

PictureColours convertToSrgb(QImage &image, const EmbeddedProfile &embedded)
{
    PictureColours colours;
    switch (embedded.tag) {
    case EmbeddedProfile::Tag::None:
    case EmbeddedProfile::Tag::Srgb: return colours;
    case EmbeddedProfile::Tag::Damaged: colours.problem = embedded.reason; return colours;
    case EmbeddedProfile::Tag::Profile: break;
    }
    const IccProfile profile = IccProfile::fromBytes(embedded.icc, &colours.problem);
    if (profile.isNull())
        return colours;
    // The file's header knows a grey picture that decodes to colour pixels
    // (a grey PNG with alpha).
    const bool greyPicture = embedded.pixels == EmbeddedProfile::Pixels::Unknown
                                 ? isGreyFormat(image.format())
                                 : embedded.pixels == EmbeddedProfile::Pixels::Grey;
    bool changed = false;
    // Shares the pixels until the conversion writes them.
    const QImage stored = image;
    if (convertPicture(image, profile, greyPicture, &changed, &colours.problem) && changed) {
        colours.source = PictureColours::Source::Converted;
        if (!greyPicture)
            colours.unclipped = UnclippedColours::forPicture(profile, stored);
        colours.description = profile.description();
        colours.convertible = true;
    }
    return colours;
}

} // namespace pictures
