#include "picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QResource>
#include <QWidget>

namespace toolkit {

void allowLargePictures() { QImageReader::setAllocationLimit(int(kMaxPictureBytes >> 20)); }

qint64 availableMemoryBytes()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (!meminfo.open(QIODevice::ReadOnly))
        return -1;
    // Read whole: the kernel's files report no size, so atEnd() is no guide.
    for (const QByteArray &line : meminfo.readAll().split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        bool ok = false;
        const qint64 kib = line.simplified().split(' ').value(1).toLongLong(&ok);
        return ok ? kib * 1024 : -1;
    }
    return -1;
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

PictureFile loadPictureFile(const QString &path)
{
    allowLargePictures();
    const QFileInfo info(path);
    if (!info.exists())
        return failed(PictureError::NotFound);
    if (info.isDir() || !info.isReadable())
        return failed(PictureError::Unreadable);

    QImageReader reader(path);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failed(readerError(reader.error()));

    const QSize size = reader.size();
    if (size.isValid()) {
        const qint64 needed = bytesNeeded(size, reader.imageFormat());
        // A widget cannot be wider or higher than this, whatever the memory.
        constexpr int kMaxSide = QWIDGETSIZE_MAX;
        if (needed > kMaxPictureBytes || size.width() > kMaxSide || size.height() > kMaxSide)
            return failed(PictureError::TooLarge, size, needed);
        const qint64 available = availableMemoryBytes();
        if (available >= 0 && needed > available)
            return failed(PictureError::OutOfMemory, size, needed, available);
    }

    PictureFile result;
    if (!reader.read(&result.image)) {
        const PictureError error = readerError(reader.error());
        return failed(error == PictureError::NotAPicture ? PictureError::Damaged : error, size);
    }
    result.size = result.image.size();
    return result;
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
        || offset + stride * height > quint64(bmp.size()))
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

} // namespace toolkit
