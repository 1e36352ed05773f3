#include "screenpicker/loupe.h"

#include "core/component.h"

#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace screenpicker {

namespace {

constexpr int kBorder = 1;
const QColor kOutside(128, 128, 128);
const QColor kDark(0, 0, 0);
const QColor kLight(255, 255, 255);

} // namespace

QSize loupeSize(bool screenValue)
{
    const int side = kCells * kZoom + 2 * kBorder;
    return QSize(side, side + kCaptionHeight + (screenValue ? kScreenValueHeight : 0));
}

QRect placeLoupe(QPointF pointer, QRect area, bool screenValue)
{
    const QSize size = loupeSize(screenValue);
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

static QImage renderLoupe(const QImage &picture, QPoint centre, QPoint screenPosition, qreal ratio,
                          const pictures::ScreenConversion *conversion)
{
    // Built pixel by pixel rather than with a painter: the painter hands each
    // tall fill to its thread pool, and the loupe's dozens of small fills
    // would each wait for that hand-over, on every pointer move.
    constexpr int half = kCells / 2;
    const QSize logical = loupeSize(conversion && conversion->converts());
    const int width = int(std::lround(logical.width() * ratio));
    const int height = int(std::lround(logical.height() * ratio));
    const int border = std::max(1, int(std::lround(kBorder * ratio)));
    const int side = int(std::lround(kCells * kZoom * ratio)); // the squares, in device pixels
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kDark);

    // The device pixel of the grid at which square i starts.
    auto start = [side](int i) { return int(std::lround(double(i) * side / kCells)); };
    const QRgb outside = kOutside.rgb();
    auto blendGrid = [](QRgb c) {
        // The grid: grey over the colour at 110/255, so it shows without hiding it.
        constexpr int a = 110;
        auto mix = [](int v) { return core::RoundComponent((v * (255 - a) + 128 * a) / 255.0); };
        return qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
    };
    const int cellStart = start(half), cellEnd = start(half + 1); // the centre square
    for (int cy = 0; cy < kCells; ++cy) {
        const int y0 = start(cy), y1 = start(cy + 1);
        for (int cx = 0; cx < kCells; ++cx) {
            const QPoint at = centre + QPoint(cx - half, cy - half);
            const QRgb colour = picture.valid(at) ? picture.pixel(at) : outside;
            const QRgb grid = blendGrid(colour);
            const int x0 = start(cx), x1 = start(cx + 1);
            for (int y = y0; y < y1; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(border + y)) + border;
                for (int x = x0; x < x1; ++x)
                    line[x] = (x == x0 && cx > 0) || (y == y0 && cy > 0) ? grid : colour;
            }
        }
    }
    // The centre square, outlined dark outside and light inside so that the
    // outline shows on any colour.
    auto ring = [&](int from, int to, QRgb colour) {
        for (int y = from; y < to; ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(border + y)) + border;
            if (y == from || y == to - 1) {
                for (int x = from; x < to; ++x)
                    line[x] = colour;
            } else {
                line[from] = colour;
                line[to - 1] = colour;
            }
        }
    };
    ring(std::max(0, cellStart - 1), std::min(side, cellEnd + 1), kDark.rgb());
    ring(cellStart, cellEnd, kLight.rgb());

    // The caption under the squares: the code and the screen position.
    image.setDevicePixelRatio(ratio);
    const int captionTop = border + side;
    QPainter painter(&image);
    const QRectF caption(0, captionTop / ratio, logical.width(), logical.height() - captionTop / ratio);
    painter.fillRect(caption.adjusted(kBorder, 0, -kBorder, -kBorder), QColor(32, 32, 32));
    painter.setPen(kLight);
    painter.drawText(caption, Qt::AlignCenter,
                     loupeCaption(picture, centre, screenPosition, conversion));
    return image;
}

QString loupeCaption(const QImage &picture, QPoint centre, QPoint screenPosition,
                     const pictures::ScreenConversion *conversion)
{
    const core::ColorValue screen = pixelColour(picture, centre);
    const QString place = QStringLiteral("%1, %2").arg(screenPosition.x()).arg(screenPosition.y());
    if (!conversion || !conversion->converts())
        return core::HexCode(core::SplitRgb(screen)) + QLatin1Char('\n') + place;
    const core::Rgb raw = core::SplitRgb(screen);
    const QRgb srgb = conversion->toSrgb(qRgb(raw.R, raw.G, raw.B));
    return core::HexCode(core::SplitRgb(core::MakeRgb(qRed(srgb), qGreen(srgb), qBlue(srgb))))
           + QLatin1Char('\n') + QStringLiteral("画面の値 ") + core::HexCode(raw)
           + QLatin1Char('\n') + place;
}

void paintLoupe(QPainter &painter, QRect rect, const QImage &picture, QPoint centre,
                QPoint screenPosition, const pictures::ScreenConversion *conversion)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    painter.drawImage(rect.topLeft(),
                      renderLoupe(picture, centre, screenPosition, ratio, conversion));
}

} // namespace screenpicker
