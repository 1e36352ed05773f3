#include "pictures/picturefile.h"

#include "pictures/embeddedprofile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QWidget>

#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

void allowLargePictures() { QImageReader::setAllocationLimit(int(kMaxPictureBytes >> 20)); }

namespace {

// A field of a kernel file such as /proc/meminfo, in bytes, or -1.
qint64 kernelFigure(const QString &file, QByteArrayView field)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return -1;
    // Read whole: the kernel's files report no size, so atEnd() is no guide.
    for (const QByteArray &line : in.readAll().split('\n')) {
        if (!line.startsWith(field))
            continue;
        bool ok = false;
        const qint64 kib = line.simplified().split(' ').value(1).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
}

} // namespace

qint64 availableMemoryBytes()
{
    if (const AvailableMemoryStandIn::Handler &standIn = AvailableMemoryStandIn::current())
        return standIn();
    qint64 available = kernelFigure(QStringLiteral("/proc/meminfo"), "MemAvailable:");
    // An address-space limit (ulimit -v) refuses allocations long before the
    // machine runs short.
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) {
        const qint64 used = kernelFigure(QStringLiteral("/proc/self/status"), "VmSize:");
        if (used >= 0) {
            const qint64 left = std::max<qint64>(0, qint64(limit.rlim_cur) - used);
            available = available < 0 ? left : std::min(available, left);
        }
    }
    return available;
}

QByteArray pictureFormatOf(QByteArrayView head)
{
    auto starts = [head](QByteArrayView magic, qsizetype at = 0) {
        return head.size() >= at + magic.size() && head.sliced(at, magic.size()) == magic;
    };
    if (starts("BM"))
        return "bmp";
    if (starts("GIF87a") || starts("GIF89a"))
        return "gif";
    if (starts("\xFF\xD8\xFF"))
        return "jpeg";
    if (starts("\x89PNG\r\n\x1A\n"))
        return "png";
    if (starts("RIFF") && starts("WEBP", 8))
        return "webp";
    if (starts(QByteArrayView("II*\0", 4)) || starts(QByteArrayView("MM\0*", 4)))
        return "tiff";
    return {};
}

const QList<PictureFileType> &pictureFileTypes()
{
    static const QList<PictureFileType> types{
        {"bmp", QStringLiteral("BMP 画像"), {QStringLiteral("bmp"), QStringLiteral("dib")}},
        {"gif", QStringLiteral("GIF 画像"), {QStringLiteral("gif")}},
        {"jpeg", QStringLiteral("JPEG 画像"),
         {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("jpe"), QStringLiteral("jfif")}},
        {"png", QStringLiteral("PNG 画像"), {QStringLiteral("png")}},
        {"webp", QStringLiteral("WebP 画像"), {QStringLiteral("webp")}},
        {"tiff", QStringLiteral("TIFF 画像"), {QStringLiteral("tif"), QStringLiteral("tiff")}},
    };
    return types;
}

PictureError openRegularFile(const QString &path, QFile *file)
{
    const QByteArray name = QFile::encodeName(path);
    // Non-blocking, so that a FIFO or a device cannot hold the program up
    // before it is found to be no file.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? PictureError::NotFound
                                                   : PictureError::Unreadable;
    struct stat st{};
    if (fstat(fd, &st) != 0) {
        ::close(fd);
        return PictureError::Unreadable;
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        return PictureError::Unreadable;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return PictureError::NotAPicture;
    }
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0
        || !file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return PictureError::Unreadable;
    }
    return PictureError::None;
}

namespace {

PictureFile failed(PictureError error, QSize size = {}, qint64 needed = 0, qint64 available = 0)
{
    PictureFile result;
    result.error = error;
    result.size = size;
    result.bytesNeeded = needed;
    result.bytesAvailable = available;
    return result;
}

// The picture in the format it decodes to; four bytes a pixel where the
// reader does not say.
qint64 decodedBytes(QSize size, QImage::Format decoded)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    if (decoded == QImage::Format_Invalid)
        return pixels * 4;
    return (pixels * QImage::toPixelFormat(decoded).bitsPerPixel() + 7) / 8;
}

// The shown picture takes four bytes a pixel; a reader that decodes into
// another format needs that image beside it while it is converted.
qint64 bytesNeeded(QSize size, QImage::Format decoded)
{
    const qint64 pixels = qint64(size.width()) * size.height();
    qint64 bytes = pixels * 4;
    if (decoded != QImage::Format_Invalid && decoded != QImage::Format_RGB32
        && decoded != QImage::Format_ARGB32)
        bytes += pixels * QImage::toPixelFormat(decoded).bitsPerPixel() / 8;
    return bytes;
}

// The size the decoder will really give. A GIF decodes to its logical screen,
// which the reader's size() leaves out when the first frame is smaller: 35
// bytes can ask for a screen of 16000 x 16000.
QSize decodedSize(QByteArrayView head, const QByteArray &format, QSize reported)
{
    if (format != "gif" || head.size() < 10)
        return reported;
    auto le16 = [head](int at) { return int(uchar(head[at])) | int(uchar(head[at + 1])) << 8; };
    const QSize screen(le16(6), le16(8));
    // A screen of no width or height takes the frame's.
    if (screen.isEmpty())
        return reported;
    return reported.isValid() ? reported.expandedTo(screen) : screen;
}

PictureError readerError(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::FileNotFoundError: return PictureError::NotFound;
    case QImageReader::DeviceError: return PictureError::Unreadable;
    case QImageReader::UnsupportedFormatError: return PictureError::NotAPicture;
    default: return PictureError::Damaged;
    }
}

} // namespace

PictureHeader readPictureHeader(QIODevice *device, Colours colours)
{
    allowLargePictures();
    PictureHeader header;
    const QByteArray head = device->peek(16);
    header.format = pictureFormatOf(head);
    if (header.format.isEmpty()) {
        header.error = PictureError::NotAPicture;
        return header;
    }
    const qint64 start = device->pos();
    QImageReader reader(device, header.format);
    reader.setAutoTransform(true);
    const bool readable = reader.canRead();
    header.size = readable ? decodedSize(head, header.format, reader.size()) : QSize();
    const QImage::Format decoded = readable ? reader.imageFormat() : QImage::Format_Invalid;
    device->seek(start);
    if (!readable) {
        // Its first bytes name the format, so it is a damaged one.
        header.error = PictureError::Damaged;
        return header;
    }
    if (header.size.isValid()) {
        header.bytesNeeded = bytesNeeded(header.size, decoded);
        // A widget cannot be wider or higher than this, whatever the memory.
        constexpr int kMaxSide = QWIDGETSIZE_MAX;
        if (header.bytesNeeded > kMaxPictureBytes || header.size.width() > kMaxSide
            || header.size.height() > kMaxSide) {
            header.error = PictureError::TooLarge;
            return header;
        }
        // The picture as decoded, kept for the colours a pick had before they
        // were fitted into sRGB; the largest picture taken stays as it was.
        if (keepsDecodedCopy(readEmbeddedProfile(device, header.format),
                             decoded == QImage::Format_Grayscale8 || decoded == QImage::Format_Grayscale16,
                             colours))
            header.bytesNeeded += decodedBytes(header.size, decoded);
        header.bytesAvailable = availableMemoryBytes();
        // A picture with transparent parts is shown from a copy drawn over the
        // box's colour, made beside the decoded one.
        const qint64 shownCopy = decoded != QImage::Format_Invalid
                                         && QImage::toPixelFormat(decoded).alphaUsage()
                                                == QPixelFormat::UsesAlpha
                                     ? qint64(header.size.width()) * header.size.height() * 4
                                     : 0;
        if (header.bytesAvailable >= 0
            && header.bytesNeeded + shownCopy > header.bytesAvailable) {
            header.error = PictureError::OutOfMemory;
            header.bytesNeeded += shownCopy;
        }
    }
    return header;
}

PictureFile decodePicture(QIODevice *device, const PictureHeader &header, Colours colours)
{
    if (header.error != PictureError::None)
        return failed(header.error, header.size, header.bytesNeeded, header.bytesAvailable);
    allowLargePictures();
    // Read before the decoder moves on; the device is left where it was.
    const EmbeddedProfile embedded = readEmbeddedProfile(device, header.format);
    QImageReader reader(device, header.format);
    reader.setAutoTransform(true);
    PictureFile result;
    const bool read = reader.read(&result.image);
    if (read && !result.image.isNull()) {
        result.size = result.image.size();
        result.colours = convertToSrgb(result.image, embedded, colours);
        return result;
    }
    result.image = QImage();
    PictureError error = read ? PictureError::Damaged : readerError(reader.error());
    if (error == PictureError::NotAPicture)
        error = PictureError::Damaged;
    // A decoder says no more than that it failed: where the picture's memory
    // cannot be had now, that is the reason.
    if (header.size.isValid() && error == PictureError::Damaged
        && QImage(header.size, QImage::Format_ARGB32).isNull())
        error = PictureError::OutOfMemory;
    return failed(error, header.size, header.bytesNeeded, availableMemoryBytes());
}

PictureFile loadPictureFile(const QString &path, Colours colours)
{
    QFile file;
    if (const PictureError error = openRegularFile(path, &file); error != PictureError::None)
        return failed(error);
    return decodePicture(&file, readPictureHeader(&file, colours), colours);
}

QImage resourcePicture(const QString &path)
{
    const QByteArray bmp = QResource(path).uncompressedData();
    const auto *bytes = reinterpret_cast<const uchar *>(bmp.constData());
    auto le = [&](int at, int size) {
        quint32 v = 0;
        for (int i = size - 1; i >= 0; --i)
            v = v << 8 | bytes[at + i];
        return v;
    };
    if (bmp.size() < 54 || !bmp.startsWith("BM") || le(14, 4) < 40 || le(26, 2) != 1
        || le(28, 2) != 24 || le(30, 4) != 0)
        return QImage(path);
    const quint32 width = le(18, 4);
    const quint32 height = le(22, 4); // rows stored bottom-up; top-down is negative
    const quint32 offset = le(10, 4);
    const qsizetype stride = (qsizetype(width) * 3 + 3) / 4 * 4;
    if (width == 0 || height == 0 || width > 4096 || height > 4096
        || quint64(offset) + quint64(stride) * height > quint64(bmp.size()))
        return QImage(path);
    QImage image(int(width), int(height), QImage::Format_RGB32);
    for (int y = 0; y < int(height); ++y) {
        const uchar *in = bytes + offset + (int(height) - 1 - y) * stride;
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < int(width); ++x, in += 3)
            out[x] = qRgb(in[2], in[1], in[0]);
    }
    return image;
}

} // namespace pictures
