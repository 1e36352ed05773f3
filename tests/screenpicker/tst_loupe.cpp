// The loupe on its own: where it goes beside the pointer, and what it paints.
#include "iccfixtures.h"
#include "screenpicker/loupe.h"
#include "screenpicker/screencover.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>

#include <cmath>

using namespace screenpicker;

class TestLoupe : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void painting();
    void captionAndReadOut();
    void throughADisplayProfile();
    void sampledSquareAtEveryZoom_data();
    void sampledSquareAtEveryZoom();
    void zoomAndCellSteps();
};

void TestLoupe::placement_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QPointF>("pointer");
    QTest::addColumn<QPoint>("expected"); // the loupe's top left

    const QRect screen(0, 0, 1280, 1024);
    const QSize s = loupeSize();
    const int gap = kPointerGap;
    QTest::newRow("middle: below right") << screen << QPointF(600, 500) << QPoint(600 + gap, 500 + gap);
    QTest::newRow("top left corner") << screen << QPointF(0, 0) << QPoint(gap, gap);
    QTest::newRow("top right corner") << screen << QPointF(1279, 0) << QPoint(1279 - gap - s.width(), gap);
    QTest::newRow("bottom left corner") << screen << QPointF(0, 1023) << QPoint(gap, 1023 - gap - s.height());
    QTest::newRow("bottom right corner") << screen << QPointF(1279, 1023)
                                         << QPoint(1279 - gap - s.width(), 1023 - gap - s.height());
    QTest::newRow("half a pixel counts as its pixel") << screen << QPointF(600.5, 500.5)
                                                      << QPoint(600 + gap, 500 + gap);
    const QRect second(1280, 0, 800, 600);
    QTest::newRow("second screen, left edge") << second << QPointF(1280, 300) << QPoint(1280 + gap, 300 + gap);
    QTest::newRow("second screen, bottom right") << second << QPointF(2079, 599)
                                                 << QPoint(2079 - gap - s.width(), 599 - gap - s.height());
    const QRect tiny(0, 0, 100, 100);
    QTest::newRow("a screen smaller than the loupe") << tiny << QPointF(50, 50) << QPoint(0, 0);
}

void TestLoupe::placement()
{
    QFETCH(QRect, area);
    QFETCH(QPointF, pointer);
    QFETCH(QPoint, expected);
    const QRect loupe = placeLoupe(pointer, area);
    QCOMPARE(loupe.topLeft(), expected);
    QCOMPARE(loupe.size(), loupeSize());
    if (area.width() >= loupe.width() && area.height() >= loupe.height()) {
        QVERIFY(area.contains(loupe));
        QVERIFY(!loupe.contains(pointer.toPoint()));
    }
}

void TestLoupe::captionAndReadOut()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(0x12, 0x34, 0x56));
    picture.setPixel(2, 1, qRgb(0x78, 0x78, 0xC8));
    QCOMPARE(loupeCaption(picture, QPoint(2, 1), QPoint(1234, 567)), QStringLiteral("7878C8\n1234, 567"));
    QCOMPARE(loupeCaption(picture, QPoint(0, 0), QPoint(0, 0)), QStringLiteral("123456\n0, 0"));
    // Beyond the picture the loupe shows grey squares, and the code is white's.
    QCOMPARE(loupeCaption(picture, QPoint(9, 9), QPoint(9, 9)), QStringLiteral("FFFFFF\n9, 9"));

    // A screen reader reads the same off the cover, once the pointer is there.
    ScreenCover cover(desktop::ScreenPicture{QRect(100, 0, 4, 3), picture});
    QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(&cover);
    QVERIFY(readOut);
    QCOMPARE(readOut->text(QAccessible::Name), QStringLiteral("画面から取得"));
    QCOMPARE(readOut->text(QAccessible::Description), QString());
    cover.setPointer(QPoint(2, 1));
    QCOMPARE(readOut->text(QAccessible::Description), QStringLiteral("7878C8 102, 1"));
}

// Under a display profile: the sRGB code, the screen's own value under it;
// the loupe a line taller; the cover's pick in sRGB. Beside that screen, one
// without a profile is as ever.
void TestLoupe::throughADisplayProfile()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(0xC8, 0x64, 0x32));
    ScreenCover cover(desktop::ScreenPicture{QRect(100, 0, 4, 3), picture});
    cover.setDisplayProfiles({{QRect(100, 0, 4, 3), iccfixtures::displayP3()},
                              {QRect(104, 0, 4, 3), QByteArray()}});
    cover.setPointer(QPoint(2, 1));
    QVERIFY(cover.conversion().converts());
    const QString caption = loupeCaption(picture, QPoint(2, 1), QPoint(102, 1), &cover.conversion());
    QCOMPARE(caption, QStringLiteral("D75D1F\n画面の値 C86432\n102, 1"));
    QAccessibleInterface *readOut = QAccessible::queryAccessibleInterface(&cover);
    QCOMPARE(readOut->text(QAccessible::Description),
             QStringLiteral("D75D1F 画面の値 C86432 102, 1"));
    QCOMPARE(cover.loupeRect().size(), loupeSize(true));
    QCOMPARE(loupeSize(true).height(), loupeSize().height() + kScreenValueHeight);
    QCOMPARE(cover.colourAt(QPoint(2, 1)), core::MakeRgb(0xD7, 0x5D, 0x1F));
    QCOMPARE(cover.screenColourAt(QPoint(2, 1)), core::MakeRgb(0xC8, 0x64, 0x32));

    ScreenCover plain(desktop::ScreenPicture{QRect(104, 0, 4, 3), picture});
    plain.setDisplayProfiles({{QRect(100, 0, 4, 3), iccfixtures::displayP3()},
                              {QRect(104, 0, 4, 3), QByteArray()}});
    plain.setPointer(QPoint(2, 1));
    QVERIFY(!plain.conversion().converts());
    QCOMPARE(plain.colourAt(QPoint(2, 1)), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(plain.loupeRect().size(), loupeSize());
}

void TestLoupe::painting()
{
    // A picture whose every pixel differs from its neighbours.
    QImage picture(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 6, y * 8, (x + y) % 2 ? 200 : 40));

    auto paintAt = [&](QPoint centre) {
        QImage out(loupeSize(), QImage::Format_RGB32);
        out.fill(Qt::magenta);
        QPainter p(&out);
        paintLoupe(p, out.rect(), picture, centre, centre + QPoint(1000, 0));
        return out;
    };
    // The middle of the square of cell (cx, cy).
    auto cellMiddle = [](int cx, int cy) { return QPoint(1 + cx * kZoom + kZoom / 2, 1 + cy * kZoom + kZoom / 2); };

    const QPoint centre(20, 15);
    const QImage out = paintAt(centre);
    const int half = kCells / 2;
    // Each square is one pixel, unblended: every corner of every square is it too.
    for (int cy = 0; cy < kCells; ++cy) {
        for (int cx = 0; cx < kCells; ++cx) {
            const QRgb expected = picture.pixel(centre + QPoint(cx - half, cy - half));
            const QPoint m = cellMiddle(cx, cy);
            QCOMPARE(out.pixel(m), expected);
            QCOMPARE(out.pixel(m + QPoint(3, 3)), expected);
            QCOMPARE(out.pixel(m - QPoint(3, 3)), expected);
        }
    }
    // The centre square is outlined dark outside and light inside.
    const QPoint middleTopLeft(1 + half * kZoom, 1 + half * kZoom);
    QCOMPARE(out.pixel(middleTopLeft + QPoint(kZoom / 2, -1)), qRgb(0, 0, 0));
    QCOMPARE(out.pixel(middleTopLeft + QPoint(kZoom / 2, 0)), qRgb(255, 255, 255));
    // Nothing is left unpainted, caption included.
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            QVERIFY(out.pixel(x, y) != qRgb(255, 0, 255));

    // Past the picture's edge the squares are grey.
    const QImage corner = paintAt(QPoint(0, 0));
    QCOMPARE(corner.pixel(cellMiddle(0, 0)), qRgb(128, 128, 128));
    QCOMPARE(corner.pixel(cellMiddle(half, half)), picture.pixel(0, 0));
    QCOMPARE(pixelColour(picture, QPoint(-1, 0)), core::kWhite);
    QCOMPARE(pixelColour(picture, QPoint(3, 2)), core::MakeRgb(18, 16, 200));
}

void TestLoupe::sampledSquareAtEveryZoom_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("sample");
    QTest::addColumn<qreal>("ratio");
    for (const qreal ratio : {1.0, 2.0}) {
        QTest::addRow("x4, 9 cells, 3x3, ratio %g", ratio) << 4 << 9 << 3 << ratio;
        QTest::addRow("x10, 15 cells, 5x5, ratio %g", ratio) << 10 << 15 << 5 << ratio;
        QTest::addRow("x28, 31 cells, 11x11, ratio %g", ratio) << 28 << 31 << 11 << ratio;
    }
}

// The cells, the centre cell's and the sampled square's outlines fall on whole
// device pixels where the loupe says, and the read-out is the square's mean.
void TestLoupe::sampledSquareAtEveryZoom()
{
    QFETCH(int, zoom);
    QFETCH(int, cells);
    QFETCH(int, sample);
    QFETCH(qreal, ratio);
    // Fine black and white columns: the mean in linear light is far from
    // the centre pixel and from the codes' mean.
    QImage picture(60, 50, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const LoupeLook look{cells, zoom, {sample, core::SampleMethod::Mean}};
    const QSize logical = loupeSize(false, look);
    QCOMPARE(logical.width(), cells * zoom + 2);
    QImage out((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::magenta);
    const QPoint centre(30, 25); // a black column
    {
        QPainter p(&out);
        paintLoupe(p, QRect(QPoint(0, 0), logical), picture, centre, centre, nullptr, look);
    }
    const int cell = int(zoom * ratio); // device pixels
    const int border = int(ratio);
    const int half = cells / 2;
    auto cellOrigin = [&](int c) { return border + c * cell; };
    // Every cell's middle is its pixel.
    for (int c = 0; c < cells; ++c) {
        const int m = cellOrigin(c) + cell / 2;
        QCOMPARE(out.pixel(m, cellOrigin(half) + cell / 2), picture.pixel(centre + QPoint(c - half, 0)));
    }
    // The square: light on its first row and column of pixels, dark just outside.
    const int reach = sample / 2;
    const int from = cellOrigin(half - reach), to = cellOrigin(half + reach + 1);
    const int middle = cellOrigin(half) + cell / 2;
    QCOMPARE(out.pixel(from, middle), qRgb(255, 255, 255));
    QCOMPARE(out.pixel(from - 1, middle), qRgb(0, 0, 0));
    QCOMPARE(out.pixel(to - 1, middle), qRgb(255, 255, 255));
    QCOMPARE(out.pixel(to, middle), qRgb(0, 0, 0));
    QCOMPARE(out.pixel(middle, from), qRgb(255, 255, 255));
    QCOMPARE(out.pixel(middle, to - 1), qRgb(255, 255, 255));
    // The centre cell's own outline, inside the square.
    QCOMPARE(out.pixel(cellOrigin(half), middle), qRgb(255, 255, 255));
    QCOMPARE(out.pixel(cellOrigin(half) - 1, middle), qRgb(0, 0, 0));
    QCOMPARE(out.pixel(cellOrigin(half) + 1 + cell / 4, middle), qRgb(0, 0, 0)); // the black pixel shows
    // The read-out: the mean in linear light of the square's columns.
    int whites = 0;
    for (int dx = -reach; dx <= reach; ++dx)
        whites += (centre.x() + dx) % 2;
    const double light = double(whites) / sample;
    const double encoded = light <= 0.0031308 ? light * 12.92 : 1.055 * std::pow(light, 1 / 2.4) - 0.055;
    const int v = int(std::floor(encoded * 255 + 0.5));
    QCOMPARE(loupeCaption(picture, centre, centre, nullptr, look.sampling),
             core::HexCode(v, v, v) + QStringLiteral("\n30, 25"));
    QCOMPARE(sampledColour(picture, centre, look.sampling), core::MakeRgb(v, v, v));
}

void TestLoupe::zoomAndCellSteps()
{
    const struct {
        int from, steps, zoom;
    } zooms[] = {{10, 1, 14}, {10, -1, 8}, {4, -1, 4}, {28, 1, 28}, {10, 3, 28}, {12, 0, 10}, {5, 1, 6}};
    for (const auto &z : zooms)
        QCOMPARE(steppedZoom(z.from, z.steps), z.zoom);
    const struct {
        int from, steps, cells;
    } counts[] = {{15, 1, 17}, {15, -1, 13}, {9, -1, 9}, {31, 1, 31}, {29, 5, 31}, {16, 0, 17}};
    for (const auto &c : counts)
        QCOMPARE(steppedCells(c.from, c.steps), c.cells);
}

QTEST_MAIN(TestLoupe)
#include "tst_loupe.moc"
