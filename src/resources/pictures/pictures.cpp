#include "pictures.h"

#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace pictures {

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
    QIcon icon;
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QImage image = programIconImage(QSize(side, side));
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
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

} // namespace pictures
