#include "loupe.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace screenpicker {

namespace {

constexpr int kBorder = 1;
const QColor kOutside(128, 128, 128);
const QColor kDark(0, 0, 0);
const QColor kLight(255, 255, 255);

} // namespace

QSize loupeSize()
{
    const int side = kCells * kZoom + 2 * kBorder;
    return QSize(side, side + kCaptionHeight);
}

QRect placeLoupe(QPointF pointer, QRect area)
{
    const QSize size = loupeSize();
    const int px = int(std::floor(pointer.x()));
    const int py = int(std::floor(pointer.y()));
    int x = px + kPointerGap;
    if (x + size.width() > area.right() + 1)
        x = px - kPointerGap - size.width();
    int y = py + kPointerGap;
    if (y + size.height() > area.bottom() + 1)
        y = py - kPointerGap - size.height();
    // An area too small for both sides still keeps the loupe on it.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

core::ColorValue pixelColour(const QImage &picture, QPoint at)
{
    if (!picture.valid(at))
        return core::kWhite;
    const QRgb rgb = picture.pixel(at);
    return core::MakeRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

void paintLoupe(QPainter &painter, QRect rect, const QImage &picture, QPoint centre,
                QPoint screenPosition)
{
    constexpr int half = kCells / 2;
    QImage cells(kCells, kCells, QImage::Format_RGB32);
    for (int y = 0; y < kCells; ++y) {
        auto *line = reinterpret_cast<QRgb *>(cells.scanLine(y));
        for (int x = 0; x < kCells; ++x) {
            const QPoint at = centre + QPoint(x - half, y - half);
            line[x] = picture.valid(at) ? picture.pixel(at) : kOutside.rgb();
        }
    }

    painter.save();
    // Magnified square by square, never blended between pixels.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QRect grid(rect.topLeft() + QPoint(kBorder, kBorder), QSize(kCells, kCells) * kZoom);
    painter.drawImage(grid, cells);

    // A fine grid between the pixels: one device pixel wide, half transparent.
    painter.setPen(QPen(QColor(128, 128, 128, 110), 0));
    for (int i = 1; i < kCells; ++i) {
        const int x = grid.left() + i * kZoom;
        const int y = grid.top() + i * kZoom;
        painter.drawLine(x, grid.top(), x, grid.bottom());
        painter.drawLine(grid.left(), y, grid.right(), y);
    }

    // The centre pixel, outlined dark outside and light inside so that the
    // outline shows on any colour.
    const QRect middle(grid.topLeft() + QPoint(half, half) * kZoom, QSize(kZoom, kZoom));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kDark, 1));
    painter.drawRect(middle.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(kLight, 1));
    painter.drawRect(middle.adjusted(0, 0, -1, -1));

    // Border and caption: the code and the screen position.
    const QRect caption(rect.left(), grid.bottom() + 1, rect.width(), rect.bottom() - grid.bottom());
    painter.fillRect(caption, QColor(32, 32, 32));
    painter.setPen(QPen(kDark, 1));
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    const core::Rgb c = core::SplitRgb(pixelColour(picture, centre));
    painter.setPen(kLight);
    const QString text = core::HexCode(c) + QLatin1Char('\n')
                         + QStringLiteral("%1, %2").arg(screenPosition.x()).arg(screenPosition.y());
    painter.drawText(caption, Qt::AlignCenter, text);
    painter.restore();
}

} // namespace screenpicker
