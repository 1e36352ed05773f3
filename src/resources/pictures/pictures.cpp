#include "resources/pictures/pictures.h"

#include <QFile>

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace resources {

namespace {
const QString kIconFile = QStringLiteral(":/pictures/tintelo.svg");
} // namespace

QImage programIconImage(QSize size)
{
    QSvgRenderer renderer(kIconFile);
    if (!renderer.isValid() || size.isEmpty())
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    renderer.render(&p);
    return image;
}

QIcon programIcon()
{
    // The pixels were rendered from the SVG when the program was built and are
    // kept raw: the icon is needed before the first window shows, and any
    // decoding through Qt's image readers first scans all their plugins.
    QIcon icon;
    for (int side : {16, 24, 32, 48, 64, 128}) {
        QFile raw(QStringLiteral(":/icons/%1.argb32").arg(side));
        if (!raw.open(QIODevice::ReadOnly) || raw.size() != qint64(side) * side * 4)
            continue;
        const QByteArray pixels = raw.readAll();
        const QImage view(reinterpret_cast<const uchar *>(pixels.constData()), side, side,
                          side * 4, QImage::Format_ARGB32_Premultiplied);
        // A pixmap may share the image's memory, so it gets a copy that owns it.
        icon.addPixmap(QPixmap::fromImage(view.copy()));
    }
    return icon;
}

QImage makerLogo() { return QImage(QStringLiteral(":/pictures/logo.png")); }

QImage linkPicture(int link)
{
    switch (link) {
    case 1: return QImage(QStringLiteral(":/pictures/link1.png"));
    case 2: return QImage(QStringLiteral(":/pictures/link2.png"));
    default: return {};
    }
}

} // namespace resources
