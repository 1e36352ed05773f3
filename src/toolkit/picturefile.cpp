#include "picturefile.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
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

} // namespace toolkit
