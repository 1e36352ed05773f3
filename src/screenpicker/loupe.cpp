/*
 * Works out the size, place and contents of a magnifier over a screen picture, and the colour a
 * pick takes from it. The functions keep nothing between calls: the picture, the position, the
 * look and the optional conversion come in as arguments. paintLoupe has renderLoupe build the
 * whole loupe as an image in device pixels and then draws that image. The caption gets its codes
 * from sampledColour, so it agrees with a pick made with the same arguments. placeLoupe and
 * renderLoupe both measure with loupeSize, so they need the same look and the same answer on
 * whether the conversion converts.
 */
#include "screenpicker/loupe.h"

#include "core/component.h"

#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>

namespace screenpicker {

namespace {

// In logical pixels; renderLoupe scales it and keeps it at least one device pixel wide.
constexpr int kBorder = 1;
const QColor kOutside(128, 128, 128);
const QColor kDark(0, 0, 0);
const QColor kLight(255, 255, 255);

} // namespace

int steppedZoom(int zoom, int steps)
{
    // The nearest of the steps first, then as many steps as asked.
    std::size_t at = 0;
    // The strict comparison leaves a tie with the smaller zoom: 5 is as far from 4 as from 6 and
    // counts as 4, so one step up gives 6.
    for (std::size_t i = 1; i < kZooms.size(); ++i)
        if (std::abs(kZooms[i] - zoom) < std::abs(kZooms[at] - zoom))
            at = i;
    // Steps past an end stop there: from 20, three steps up would be index 8 and become index 6,
    // which is 28.
    const int to = std::clamp(int(at) + steps, 0, int(kZooms.size()) - 1);
    return kZooms[std::size_t(to)];
}

int steppedCells(int cells, int steps)
{
    // An even count goes up to the next odd one, so that there is a centre cell: 10 with one step
    // up is 11 + 2 = 13. Both limits are odd, so clamping keeps the result odd.
    const int odd = cells % 2 == 0 ? cells + 1 : cells;
    return std::clamp(odd + 2 * steps, kMinCells, kMaxCells);
}

QSize loupeSize(bool screenValue, const LoupeLook &look)
{
    // The defaults give 15 * 10 + 2 = 152 wide and 152 + 34 = 186 high, or 202 with the screen's
    // own value.
    const int side = look.cells * look.zoom + 2 * kBorder;
    return QSize(side, side + kCaptionHeight + (screenValue ? kScreenValueHeight : 0));
}

QRect placeLoupe(QPointF pointer, QRect area, bool screenValue, const LoupeLook &look)
{
    const QSize size = loupeSize(screenValue, look);
    const int px = int(std::floor(pointer.x()));
    const int py = int(std::floor(pointer.y()));
    int x = px + kPointerGap;
    // QRect::right() is the last column inside, hence the + 1. On an area 1920 wide starting at 0,
    // a pointer at 1800 would put a loupe of 152 at 1816 to 1968, so it flips to 1800 - 16 - 152 =
    // 1632.
    if (x + size.width() > area.right() + 1)
        x = px - kPointerGap - size.width();
    int y = py + kPointerGap;
    if (y + size.height() > area.bottom() + 1)
        y = py - kPointerGap - size.height();
    // An area too small for both sides still keeps the loupe on it.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - size.width()));
    // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
    // not allow. A loupe larger than the area then starts at its top left edge.
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - size.height()));
    return QRect(QPoint(x, y), size);
}

core::ColorValue pixelColour(const QImage &picture, QPoint at)
{
    // QImage::pixel must not be asked for a place outside the picture; a null picture has no valid
    // place and so gives white too.
    if (!picture.valid(at))
        return core::kWhite;
    const QRgb rgb = picture.pixel(at);
    return core::MakeRgb(qRed(rgb), qGreen(rgb), qBlue(rgb));
}

core::ColorValue sampledColour(const QImage &picture, QPoint centre, core::Sampling sampling,
                               const pictures::ScreenConversion *conversion)
{
    const bool converts = conversion && conversion->converts();
    // Each pixel is converted before the block is made one colour, not the result afterwards. The
    // pointer is used only when converts is set, which includes the check for null.
    auto srgb = [&](QRgb screen) {
        const QRgb c = converts ? conversion->toSrgb(screen) : screen;
        return core::Rgb{qRed(c), qGreen(c), qBlue(c)};
    };
    const QRect square = core::SampleSquare(centre.x(), centre.y(), sampling.size, picture.rect());
    if (square.isEmpty())
        return core::kWhite;
    if (square.width() == 1 && square.height() == 1) {
        const core::Rgb c = srgb(picture.pixel(centre));
        return core::MakeRgb(c.R, c.G, c.B);
    }
    // At most 11 × 11: on the stack, as the loupe asks on every step.
    std::array<core::Rgb, 121> pixels;
    std::size_t n = 0;
    // The test on n keeps the writes inside the array whatever size is asked for: pixels past the
    // 121st are left out.
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right() && n < pixels.size(); ++x)
            pixels[n++] = srgb(picture.pixel(x, y));
    const core::Rgb c = core::SampleBlock(std::span(pixels.data(), n), sampling.method);
    return core::MakeRgb(c.R, c.G, c.B);
}

std::optional<core::WideColor> sampledOriginal(const QImage &picture, QPoint centre,
                                               core::Sampling sampling,
                                               const pictures::ScreenConversion *conversion,
                                               core::ColorValue code)
{
    // A negative code stands for no plain RGB colour here, so there is nothing to split and
    // compare with.
    if (!conversion || !conversion->converts() || code < 0)
        return std::nullopt;
    // The same square as in sampledColour; the two must stay alike, or the original would belong
    // to other pixels than the code.
    const QRect square = core::SampleSquare(centre.x(), centre.y(), sampling.size, picture.rect());
    std::array<core::Vec3, 121> colours;
    std::size_t n = 0;
    for (int y = square.top(); y <= square.bottom(); ++y) {
        for (int x = square.left(); x <= square.right() && n < colours.size(); ++x) {
            // One pixel without an unclipped value gives up the whole result rather than blending
            // the rest.
            const std::optional<core::Vec3> c = conversion->unclipped(picture.pixel(x, y));
            if (!c)
                return std::nullopt;
            colours[n++] = *c;
        }
    }
    // An empty square runs through the loops without adding a pixel and ends here.
    if (n == 0)
        return std::nullopt;
    return core::KeptOriginal(core::SampleLinearBlock(std::span(colours.data(), n), sampling.method),
                              core::SplitRgb(code));
}

static QImage renderLoupe(const QImage &picture, QPoint centre, QPoint screenPosition, qreal ratio,
                          const pictures::ScreenConversion *conversion, const LoupeLook &look)
{
    // Built pixel by pixel rather than with a painter: the painter hands each
    // tall fill to its thread pool, and the loupe's dozens of small fills
    // would each wait for that hand-over, on every pointer move.
    const int cells = look.cells;
    // With 15 cells half is 7: cells 0 to 6 lie before the centre and 8 to 14 after it.
    const int half = cells / 2;
    const QSize logical = loupeSize(conversion && conversion->converts(), look);
    const int width = int(std::lround(logical.width() * ratio));
    const int height = int(std::lround(logical.height() * ratio));
    const int border = std::max(1, int(std::lround(kBorder * ratio)));
    const int side = int(std::lround(cells * look.zoom * ratio)); // the squares, in device pixels
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kDark);

    // The device pixel of the grid at which square i starts.
    auto start = [side, cells](int i) { return int(std::lround(double(i) * side / cells)); };
    const QRgb outside = kOutside.rgb();
    auto blendGrid = [](QRgb c) {
        // The grid: grey over the colour at 110/255, so it shows without hiding it.
        constexpr int a = 110;
        // White becomes (255 * 145 + 128 * 110) / 255, about 200, and black about 55, so the line
        // stands out on both.
        auto mix = [](int v) { return core::RoundComponent((v * (255 - a) + 128 * a) / 255.0); };
        return qRgb(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)));
    };
    const int cellStart = start(half), cellEnd = start(half + 1); // the centre square
    for (int cy = 0; cy < cells; ++cy) {
        const int y0 = start(cy), y1 = start(cy + 1);
        for (int cx = 0; cx < cells; ++cx) {
            const QPoint at = centre + QPoint(cx - half, cy - half);
            const QRgb colour = picture.valid(at) ? picture.pixel(at) : outside;
            const QRgb grid = blendGrid(colour);
            const int x0 = start(cx), x1 = start(cx + 1);
            for (int y = y0; y < y1; ++y) {
                // Grid coordinates start inside the border, so it is added to the row and to the
                // column. The cast relies on Format_RGB32 holding one QRgb per pixel.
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
    // The dark ring lies one pixel further out and is held within the grid, as ring itself checks
    // no bounds. The light one comes second and wins where the two meet at an edge.
    ring(std::max(0, cellStart - 1), std::min(side, cellEnd + 1), kDark.rgb());
    ring(cellStart, cellEnd, kLight.rgb());
    // The sampled square, outlined alike; where it is larger than the cells
    // shown, along the grid's edge.
    if (const int reach = look.sampling.size / 2; reach > 0) {
        // A sampling size of 5 reaches 2 cells each way, framing cells 5 to 9 of 15. Size 11 on 9
        // cells would start at -1 and end at 10, and is cut to 0 and 9.
        const int from = start(std::max(0, half - reach));
        const int to = start(std::min(cells, half + reach + 1));
        ring(std::max(0, from - 1), std::min(side, to + 1), kDark.rgb());
        ring(from, to, kLight.rgb());
    }

    // The caption under the squares: the code and the screen position.
    image.setDevicePixelRatio(ratio);
    const int captionTop = border + side;
    // Opened after the ratio is set, so the painter works in logical pixels while the loops above
    // counted device pixels; captionTop is divided by the ratio for that reason.
    QPainter painter(&image);
    const QRectF caption(0, captionTop / ratio, logical.width(), logical.height() - captionTop / ratio);
    // Leaves one logical pixel of the dark fill at the left, right and bottom as the border.
    painter.fillRect(caption.adjusted(kBorder, 0, -kBorder, -kBorder), QColor(32, 32, 32));
    painter.setPen(kLight);
    painter.drawText(caption, Qt::AlignCenter,
                     loupeCaption(picture, centre, screenPosition, conversion, look.sampling));
    return image;
}

QString loupeCaption(const QImage &picture, QPoint centre, QPoint screenPosition,
                     const pictures::ScreenConversion *conversion, core::Sampling sampling)
{
    const core::ColorValue screen = sampledColour(picture, centre, sampling);
    const QString place = QStringLiteral("%1, %2").arg(screenPosition.x()).arg(screenPosition.y());
    // The same test decides the height in renderLoupe, so the third line appears just when
    // loupeSize has made room for it.
    if (!conversion || !conversion->converts())
        return core::HexCode(core::SplitRgb(screen)) + QLatin1Char('\n') + place;
    const core::ColorValue srgb = sampledColour(picture, centre, sampling, conversion);
    return core::HexCode(core::SplitRgb(srgb)) + QLatin1Char('\n') + QStringLiteral("画面の値 ")
           + core::HexCode(core::SplitRgb(screen)) + QLatin1Char('\n') + place;
}

void paintLoupe(QPainter &painter, QRect rect, const QImage &picture, QPoint centre,
                QPoint screenPosition, const pictures::ScreenConversion *conversion,
                const LoupeLook &look)
{
    // The image is built at the target's own ratio, so its pixels go one to one onto the device.
    // Only the corner of rect is used: the image is not scaled to fit it.
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    painter.drawImage(rect.topLeft(),
                      renderLoupe(picture, centre, screenPosition, ratio, conversion, look));
}

} // namespace screenpicker
