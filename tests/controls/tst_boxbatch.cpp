// Filled boxes, one at a time and in batches: every pixel against the rule
// that a pixel is covered when its centre lies in [min, max) on both axes,
// boxes drawn later covering earlier ones.
#include "controls/picturebox.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

using controls::PictureBox;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Box
{
    double x1, y1, x2, y2;
    QRgb colour;
};

// The drawing the rule gives, on an image of the box's size.
QImage expectedDrawing(QSize size, double unit, const std::vector<Box> &boxes)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 255, 255));
    for (const Box &b : boxes) {
        const double left = std::min(b.x1, b.x2), right = std::max(b.x1, b.x2);
        const double top = std::min(b.y1, b.y2), bottom = std::max(b.y1, b.y2);
        for (int y = 0; y < size.height(); ++y) {
            const double cy = (y + 0.5) * unit;
            if (!(cy >= top && cy < bottom))
                continue;
            for (int x = 0; x < size.width(); ++x) {
                const double cx = (x + 0.5) * unit;
                if (cx >= left && cx < right)
                    image.setPixel(x, y, b.colour);
            }
        }
    }
    return image;
}

QString firstDifference(const QImage &got, const QImage &want)
{
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x)
            if (got.pixel(x, y) != want.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(got.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                    .arg(want.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
    return {};
}

core::ColorValue colourValue(QRgb rgb) { return controls::fromRgb(rgb); }

} // namespace

class TestBoxBatch : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void singleBoxes_data();
    void singleBoxes();
    void batchesOfSharedEdges_data();
    void batchesOfSharedEdges();
};

void TestBoxBatch::singleBoxes_data()
{
    QTest::addColumn<bool>("twips");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y1");
    QTest::addColumn<double>("x2");
    QTest::addColumn<double>("y2");
    // Edges on a pixel's centre (7.5 twips, 0.5 pixels), just either side of
    // it, reversed corners, boxes beyond the drawing and without area.
    QTest::newRow("twips, edges on centres") << true << 7.5 << 22.5 << 52.5 << 67.5;
    QTest::newRow("twips, just past centres") << true << 7.5000001 << 22.4999999 << 52.4999999
                                              << 67.5000001;
    QTest::newRow("twips, reversed corners") << true << 100.0 << 80.0 << -20.0 << 3.0;
    QTest::newRow("twips, field-like row") << true << 35.0 << -20.0 << 70.0 << 20.0;
    QTest::newRow("twips, beyond every edge") << true << -kInf << -1e12 << kInf << 1e12;
    QTest::newRow("twips, empty") << true << 40.0 << 40.0 << 40.0 << 90.0;
    QTest::newRow("twips, outside") << true << 500.0 << 10.0 << 900.0 << 90.0;
    QTest::newRow("pixels, edges on centres") << false << 0.5 << 1.5 << 4.5 << 3.5;
    QTest::newRow("pixels, fractions") << false << 0.49 << 1.51 << 9.99 << 10.5;
    QTest::newRow("pixels, negative") << false << -3.7 << -0.5 << 2.2 << 0.5;
}

void TestBoxBatch::singleBoxes()
{
    QFETCH(bool, twips);
    QFETCH(double, x1);
    QFETCH(double, y1);
    QFETCH(double, x2);
    QFETCH(double, y2);
    PictureBox box(nullptr, PictureBox::Border::None);
    box.setScale(twips ? PictureBox::Scale::Twips : PictureBox::Scale::Pixels);
    box.resize(12, 9);
    QVERIFY(box.setBackColor(0xFFFFFF));
    const QRgb colour = qRgb(0x12, 0x34, 0x56);
    QVERIFY(box.setForeColor(colourValue(colour)));
    box.fillBox(x1, y1, x2, y2);
    const QImage want = expectedDrawing(box.image().size(), twips ? 15 : 1,
                                        {{x1, y1, x2, y2, colour}});
    const QString diff = firstDifference(box.image(), want);
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
}

void TestBoxBatch::batchesOfSharedEdges_data()
{
    QTest::addColumn<bool>("twips");
    QTest::addColumn<quint32>("seed");
    for (quint32 seed : {1u, 2u, 3u, 4u}) {
        QTest::addRow("twips, seed %u", seed) << true << seed;
        QTest::addRow("pixels, seed %u", seed) << false << seed;
    }
}

void TestBoxBatch::batchesOfSharedEdges()
{
    // Corners drawn from a few values, so that most boxes share edges with
    // the one before (as the rows of a gradient do) and some repeat the
    // previous box's edges in the other order or on the other axis.
    QFETCH(bool, twips);
    QFETCH(quint32, seed);
    const double unit = twips ? 15 : 1;
    QRandomGenerator random(seed);
    const double values[] = {-20, -7.5, 0, 7.5, 20, 35, 37.5, 40, 52.5, 70, 105, 119.99, 120,
                             135.000001, 200, 262.5, 400};
    auto pick = [&] { return values[random.bounded(int(std::size(values)))] / 15 * unit; };
    std::vector<Box> boxes;
    for (int n = 0; n < 300; ++n) {
        const QRgb colour = qRgb(random.bounded(256), random.bounded(256), random.bounded(256));
        if (!boxes.empty() && random.bounded(2)) {
            const Box &before = boxes.back();
            boxes.push_back({before.x2, before.y1, pick(), before.y2, colour});
        } else {
            boxes.push_back({pick(), pick(), pick(), pick(), colour});
        }
    }

    PictureBox box(nullptr, PictureBox::Border::None);
    box.setScale(twips ? PictureBox::Scale::Twips : PictureBox::Scale::Pixels);
    box.resize(17, 11);
    QVERIFY(box.setBackColor(0xFFFFFF));
    PictureBox single(nullptr, PictureBox::Border::None);
    single.setScale(box.scale());
    single.resize(box.size());
    QVERIFY(single.setBackColor(0xFFFFFF));
    {
        PictureBox::BoxBatch batch(box);
        for (const Box &b : boxes) {
            QVERIFY(box.setForeColor(colourValue(b.colour)));
            batch.fillBox(b.x1, b.y1, b.x2, b.y2);
            QVERIFY(single.setForeColor(colourValue(b.colour)));
            single.fillBox(b.x1, b.y1, b.x2, b.y2);
        }
    }
    const QImage want = expectedDrawing(box.image().size(), unit, boxes);
    QString diff = firstDifference(box.image(), want);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("batch: ") + diff));
    diff = firstDifference(single.image(), want);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("one by one: ") + diff));
}

QTEST_MAIN(TestBoxBatch)
#include "tst_boxbatch.moc"
