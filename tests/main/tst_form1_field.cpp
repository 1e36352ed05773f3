// The colour field and the hue bar: the hue picks with their arrow and swatch,
// the field painted at the release, and picks on the field that make the
// painted colour the editing target's.
#include "form1fixture.h"

#include "core/colorfield.h"
#include "controls/shape.h"
#include "controls/twips.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>

using core::ColorValue;
using controls::PictureBox;

namespace {

// The pixels of the field, 3560 x 1740 twips.
constexpr int kFieldWidth = 237;
constexpr int kFieldHeight = 116;

// The cell whose colour shows at a pixel of the field: the last box drawn
// over the pixel's centre. Boxes are 35 twips wide; row k spans 20 k to
// 20 k + 40 twips and covers the lower half of row k - 1. Column -1 stands
// for the strip right of the grid.
struct Cell
{
    int row;
    int column;
};
Cell cellAt(int px, int py)
{
    const double cx = (px + 0.5) * 15;
    const double cy = (py + 0.5) * 15;
    const int column = cx < 35 * core::kFieldColumns ? int(cx / 35) : -1;
    return {std::min(int(cy / 20), core::kFieldRows - 1), column};
}

QString code(ColorValue c) { return core::HexCode(core::SplitRgb(c)); }

// A drag step: a move with the button held, as the toolkit reports it.
void dragTo(QWidget *w, QPoint at, Qt::MouseButton held = Qt::LeftButton)
{
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, held,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

} // namespace

class TestForm1Field : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void startsWithTheHuePictureAndAWhiteField();
    void releaseOnTheBarPaintsTheField_data();
    void releaseOnTheBarPaintsTheField();
    void pickAnywhereGivesThePaintedColour();
    void pickRunsStepsInOrder();
    void everyButtonPicks_data();
    void everyButtonPicks();
    void pickForTheBackgroundColour();
    void sameCellTwiceChangesNothing();
    void smallComponentsKeepTheirLeadingZero();
    void movesWithoutAButtonOnlySetThePointer();
    void dragOffTheFieldEndsWhite();
    void markerInvertsAndIsNeverPicked();
    void arrowPositions_data();
    void arrowPositions();
    void dragOnTheBarRepaintsOnlyAtTheRelease();
    void releaseOffTheBarPaintsGreys();

private:
    // A press and release on the given row of the hue bar.
    void pickHueRow(int row, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(f.ui->Picture1, button, {}, QPoint(9, row));
        QTest::mouseRelease(f.ui->Picture1, button, {}, QPoint(9, row));
    }
    ColorValue painted(int px, int py) const
    {
        return controls::fromRgb(f.ui->Col->image().pixel(px, py));
    }
    // Every pixel of the field against the cells of the hue's gradient.
    QString fieldDifference(core::Rgb hue) const
    {
        const QImage &image = f.ui->Col->image();
        if (image.size() != QSize(kFieldWidth, kFieldHeight))
            return QStringLiteral("the field is %1 x %2").arg(image.width()).arg(image.height());
        for (int py = 0; py < kFieldHeight; ++py)
            for (int px = 0; px < kFieldWidth; ++px) {
                const Cell cell = cellAt(px, py);
                const ColorValue want = cell.column < 0
                                            ? core::kWhite
                                            : core::FieldCellColor(hue, cell.row, cell.column);
                if (painted(px, py) != want)
                    return QStringLiteral("pixel %1,%2 (row %3, column %4) is %5, not %6")
                        .arg(px)
                        .arg(py)
                        .arg(cell.row)
                        .arg(cell.column)
                        .arg(code(painted(px, py)), code(want));
            }
        return {};
    }
    Form1Fixture f;
};

void TestForm1Field::startsWithTheHuePictureAndAWhiteField()
{
    Form1Controls &w = *f.ui;
    QCOMPARE(w.Picture1->image().size(), QSize(18, 210));
    // The same pixels as Qt's own reading of the shipped picture.
    QCOMPARE(w.Picture1->image(),
             QImage(QStringLiteral(":/hue/hue.bmp")).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(w.Picture1->point(0, 0), core::MakeRgb(254, 3, 0));
    QCOMPARE(w.Picture1->point(269, 3149), core::MakeRgb(255, 0, 0));
    QCOMPARE(w.Picture1->point(135, 35 * 15), core::MakeRgb(252, 255, 0));
    QCOMPARE(w.Picture1->point(135, 3150), -1);
    for (int py = 0; py < kFieldHeight; ++py)
        for (int px = 0; px < kFieldWidth; ++px)
            if (painted(px, py) != core::kWhite)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is not white").arg(px).arg(py)));
    QCOMPARE(w.hue().BarColo, 0);
    // A pick before the first release gives white.
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(100, 50));
    QCOMPARE(w.Text1->text(), QStringLiteral("FFFFFF"));
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(100, 50));
}

void TestForm1Field::releaseOnTheBarPaintsTheField_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<QString>("topRight");
    QTest::newRow("last row, pure red") << 209 << 255 << 0 << 0 << "FF5757";
    QTest::newRow("first row") << 0 << 254 << 3 << 0 << "FE5957";
    QTest::newRow("pure green") << 69 << 0 << 255 << 0 << "57FF57";
    QTest::newRow("within the blue ramp") << 120 << 0 << 145 << 255 << "57B6FF";
}

void TestForm1Field::releaseOnTheBarPaintsTheField()
{
    QFETCH(int, row);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(QString, topRight);
    Form1Controls &w = *f.ui;
    QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(9, row));
    QCOMPARE(w.hue().BarDD, 1);
    QCOMPARE(w.hue().BarColo, core::MakeRgb(red, green, blue));
    QCOMPARE((QList<int>{w.hue().BarR, w.hue().BarG, w.hue().BarB}), (QList<int>{red, green, blue}));
    QCOMPARE(f.shown(w.PicGr), w.hue().BarColo);
    QCOMPARE(painted(236, 0), core::kWhite); // not yet painted
    QCOMPARE(painted(0, 115), core::kWhite);

    QTest::mouseRelease(w.Picture1, Qt::LeftButton, {}, QPoint(9, row));
    QCOMPARE(w.hue().BarDD, 0);
    const QString diff = fieldDifference({red, green, blue});
    QVERIFY2(diff.isEmpty(), qPrintable(diff));
    const ColorValue last = core::FieldCellColor({red, green, blue}, 85, 100);
    QCOMPARE(w.Col->foreColor(), last);
    QCOMPARE(w.Col->fillColor(), last);
    // The strip right of the grid stays white; the last pixel column is its.
    QCOMPARE(painted(236, 0), core::kWhite);
    QCOMPARE(code(painted(235, 0)), topRight);
    // The target's colour has not changed.
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
}

void TestForm1Field::pickAnywhereGivesThePaintedColour()
{
    Form1Controls &w = *f.ui;
    pickHueRow(150); // a magenta ramp hue
    QVERIFY(w.hue().BarR > 0 && w.hue().BarR < 255);
    for (int py = 0; py < kFieldHeight; ++py)
        for (int px = 0; px < kFieldWidth; ++px) {
            const ColorValue want = painted(px, py);
            const double x = px * 15 + 7, y = py * 15 + 14;
            Q_EMIT w.Col->mouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
            Q_EMIT w.Col->mouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
            const core::Rgb c = core::SplitRgb(want);
            if (w.model().textColor() != want || w.Text1->text() != code(want)
                || f.bars() != QList<int>{c.R, c.G, c.B} || f.previewFore() != want
                || f.shown(w.Pic1) != want)
                QFAIL(qPrintable(QStringLiteral("pick at %1,%2: %3, painted %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(w.Text1->text(), code(want))));
        }
}

void TestForm1Field::pickRunsStepsInOrder()
{
    // The hex field is written first, then the bars one by one, each with its
    // nested rewrite of the field from the bars.
    Form1Controls &w = *f.ui;
    pickHueRow(209);
    QStringList texts;
    connect(w.Text1, &controls::TextBox::changed, this, [&] { texts << w.Text1->text(); });
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(234, 0));
    QCOMPARE(texts, (QStringList{"FF5757", "000000", "FF0000", "FF5700", "FF5757"}));
    QCOMPARE(w.model().textColor(), 5724159);
    QCOMPARE(w.model().swatchColor(core::Target::Text), 5724159);
    QCOMPARE(f.bars(), (QList<int>{255, 87, 87}));
    QCOMPARE(w.state().DD, 1);
    QCOMPARE(f.previewFore(), core::MakeRgb(255, 87, 87));
    QCOMPARE(f.shown(w.Pic1), core::MakeRgb(255, 87, 87));
    QCOMPARE(f.boxes(), (QStringList{"255", "87", "87"}));
    QVERIFY(w.Timer1->isRunning());
    w.Timer1->fire();
    QVERIFY(!w.Timer1->isRunning());
    QCOMPARE(w.Text1->text(), QStringLiteral("FF5757"));
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(234, 0));
    QCOMPARE(w.state().DD, 0);
    // The marker's 135-twip circle sits 65 twips up and left of the pointer.
    QCOMPARE(w.Mxy->box(), controls::twipsRect(234 * 15 - 65, -65, 135, 135));
}

void TestForm1Field::everyButtonPicks_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("left") << Qt::LeftButton;
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestForm1Field::everyButtonPicks()
{
    QFETCH(Qt::MouseButton, button);
    Form1Controls &w = *f.ui;
    pickHueRow(60, button);
    const core::Rgb hue{w.hue().BarR, w.hue().BarG, w.hue().BarB};
    QCOMPARE(w.hue().BarColo, w.Picture1->point(0, 60 * 15));
    QVERIFY2(fieldDifference(hue).isEmpty(), qPrintable(fieldDifference(hue)));

    QTest::mousePress(w.Col, button, {}, QPoint(120, 40));
    QCOMPARE(w.state().DD, 1);
    QCOMPARE(w.Text1->text(), code(painted(120, 40)));
    dragTo(w.Col, QPoint(30, 90), button);
    QCOMPARE(w.Text1->text(), code(painted(30, 90)));
    QTest::mouseRelease(w.Col, button, {}, QPoint(30, 90));
    QCOMPARE(w.state().DD, 0);
    QCOMPARE(f.bars(), (QList<int>{core::SplitRgb(painted(30, 90)).R,
                                   core::SplitRgb(painted(30, 90)).G,
                                   core::SplitRgb(painted(30, 90)).B}));
}

void TestForm1Field::pickForTheBackgroundColour()
{
    Form1Controls &w = *f.ui;
    pickHueRow(100);
    QTest::mouseClick(w.Option1, Qt::LeftButton);
    QCOMPARE(w.model().target(), core::Target::Background);
    w.Timer2->fire();
    const ColorValue foreBefore = f.previewFore();
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(200, 30));
    const ColorValue want = painted(200, 30);
    QCOMPARE(w.Text2->text(), code(want));
    QCOMPARE(f.previewBack(), want);
    QCOMPARE(f.shown(w.Pic2), want);
    QVERIFY(w.Timer2->isRunning());
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(f.previewFore(), foreBefore);
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(200, 30));
}

void TestForm1Field::sameCellTwiceChangesNothing()
{
    Form1Controls &w = *f.ui;
    pickHueRow(30);
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(150, 60));
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(150, 60));
    w.Timer1->fire();
    QSignalSpy field(w.Text1, &controls::TextBox::changed);
    QSignalSpy red(w.Scr[0], &controls::ScrollBar::changed);
    QSignalSpy green(w.Scr[1], &controls::ScrollBar::changed);
    QSignalSpy blue(w.Scr[2], &controls::ScrollBar::changed);
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(150, 60));
    QCOMPARE(field.count() + red.count() + green.count() + blue.count(), 0);
    QVERIFY(!w.Timer1->isRunning());
    QCOMPARE(w.state().DD, 1);
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(150, 60));
}

void TestForm1Field::smallComponentsKeepTheirLeadingZero()
{
    // Pure green's darkest rows hold cells of column 2 with every component
    // below 16 (pixel column 5 lies in column 2).
    Form1Controls &w = *f.ui;
    pickHueRow(69);
    for (int py = 108; py < kFieldHeight; ++py) {
        const core::Rgb c = core::SplitRgb(painted(5, py));
        QVERIFY(c.R < 16 && c.G < 16 && c.B < 16);
        QVERIFY(c.G > c.R);
        QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(5, py));
        QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(5, py));
        QCOMPARE(w.Text1->text(), QString::asprintf("%02X%02X%02X", c.R, c.G, c.B));
    }
    // Row 83 (grey 6): 5.96, 7.66 and 5.96 round to 6, 8 and 6.
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(5, 111));
    QCOMPARE(w.Text1->text(), QStringLiteral("060806"));
    QCOMPARE(w.RgbCNo[1]->text(), QStringLiteral("8"));
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(5, 111));
}

void TestForm1Field::movesWithoutAButtonOnlySetThePointer()
{
    Form1Controls &w = *f.ui;
    pickHueRow(209);
    w.Col->setCursor(Qt::ArrowCursor);
    w.Picture1->setCursor(Qt::ArrowCursor);
    const QRect marker = w.Mxy->box();
    QTest::mouseMove(w.Col, QPoint(100, 50));
    dragTo(w.Col, QPoint(120, 60), Qt::NoButton);
    QCOMPARE(w.Col->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
    QCOMPARE(w.Mxy->box(), marker);
    QCOMPARE(w.state().DD, 0);
    const ColorValue hueBefore = w.hue().BarColo;
    const QImage arrowBefore = w.Picture2->image().copy();
    dragTo(w.Picture1, QPoint(9, 20), Qt::NoButton);
    QCOMPARE(w.Picture1->cursor().shape(), Qt::CrossCursor);
    QCOMPARE(w.hue().BarColo, hueBefore);
    QCOMPARE(w.Picture2->image(), arrowBefore);
    QCOMPARE(w.hue().BarY, 209 * 15);
}

void TestForm1Field::dragOffTheFieldEndsWhite()
{
    Form1Controls &w = *f.ui;
    pickHueRow(209);
    QTest::mousePress(w.Col, Qt::LeftButton, {}, QPoint(234, 0));
    QCOMPARE(w.Text1->text(), QStringLiteral("FF5757"));
    // Beyond the right edge: -1, read as white, and the marker follows.
    const QPoint outside(kFieldWidth + 3, 40);
    dragTo(w.Col, outside);
    QCOMPARE(w.Text1->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(w.model().textColor(), core::kWhite);
    QCOMPARE(f.bars(), (QList<int>{255, 255, 255}));
    QCOMPARE(f.previewFore(), core::kWhite);
    QCOMPARE(f.shown(w.Pic1), core::kWhite);
    QCOMPARE(w.Mxy->box(), controls::twipsRect(outside.x() * 15 - 65, outside.y() * 15 - 65, 135,
                                             135));
    // The part of the marker beyond the field is cut off: the window's grey
    // shows there, not inverted.
    const QImage shot = w.form->grab().toImage();
    const QPoint beyond = w.Col->mapTo(w.form, QPoint(kFieldWidth + 3, 40 - 4));
    QCOMPARE(QColor(shot.pixel(beyond)), QColor(0xE0, 0xE0, 0xE0));
    // Moving back onto the field picks again.
    dragTo(w.Col, QPoint(0, 115));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    dragTo(w.Col, QPoint(10, -30));
    QCOMPARE(w.Text1->text(), QStringLiteral("FFFFFF"));
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, QPoint(10, -30));
    QCOMPARE(w.state().DD, 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("FFFFFF"));
    dragTo(w.Col, QPoint(100, 50), Qt::NoButton);
    QCOMPARE(w.Text1->text(), QStringLiteral("FFFFFF"));
}

void TestForm1Field::markerInvertsAndIsNeverPicked()
{
    Form1Controls &w = *f.ui;
    pickHueRow(120);
    const QPoint at(60, 50);
    QTest::mousePress(w.Col, Qt::LeftButton, {}, at);
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, at);
    const QRect marker = w.Mxy->geometry();
    QVERIFY(marker.contains(at));
    // On screen each pixel under the outline is inverted; the drawing is not.
    const QImage shot = w.Col->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inverted = 0;
    for (int py = 0; py < kFieldHeight; ++py)
        for (int px = 0; px < kFieldWidth; ++px) {
            const QRgb drawn = w.Col->image().pixel(px, py) & 0xFFFFFF;
            const QRgb shown = shot.pixel(px, py) & 0xFFFFFF;
            if (shown == drawn)
                continue;
            QVERIFY2(shown == (~drawn & 0xFFFFFF) && marker.contains(px, py),
                     qPrintable(QStringLiteral("pixel %1,%2").arg(px).arg(py)));
            ++inverted;
            // A pick there reads the field's colour, not the marker's.
            Q_EMIT w.Col->mouseDown(Qt::LeftButton, Qt::NoModifier, px * 15, py * 15);
            Q_EMIT w.Col->mouseUp(Qt::LeftButton, Qt::NoModifier, px * 15, py * 15);
            QCOMPARE(w.Text1->text(), code(controls::fromRgb(drawn)));
            Q_EMIT w.Col->mouseDown(Qt::LeftButton, Qt::NoModifier, at.x() * 15, at.y() * 15);
            Q_EMIT w.Col->mouseUp(Qt::LeftButton, Qt::NoModifier, at.x() * 15, at.y() * 15);
        }
    QVERIFY(inverted >= 16); // the whole outline of a 9-pixel circle
}

void TestForm1Field::arrowPositions_data()
{
    QTest::addColumn<double>("press");
    QTest::addColumn<double>("drag"); // NaN: no drag
    QTest::addColumn<int>("barY");
    QTest::addColumn<int>("printedAt");
    const double none = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("press at the top") << 0.0 << none << 0 << 170;
    QTest::newRow("dragged to the bottom edge") << 0.0 << 3150.0 << 3150 << 3320;
    QTest::newRow("dragged above") << 0.0 << -400.0 << -400 << 170;
    QTest::newRow("just above") << 1500.0 << -0.5 << 0 << 170;
    QTest::newRow("just below") << 0.0 << 3151.0 << 3151 << 3300;
    QTest::newRow("far below") << 0.0 << 9000.0 << 9000 << 3300;
    QTest::newRow("a half goes to the even neighbour") << 1500.5 << none << 1500 << 1670;
    QTest::newRow("and upward from an odd one") << 1501.5 << none << 1502 << 1672;
    QTest::newRow("press then drag inside") << 600.0 << 2000.0 << 2000 << 2170;
}

void TestForm1Field::arrowPositions()
{
    QFETCH(double, press);
    QFETCH(double, drag);
    QFETCH(int, barY);
    QFETCH(int, printedAt);
    Form1Controls &w = *f.ui;
    Q_EMIT w.Picture1->mouseDown(Qt::LeftButton, Qt::NoModifier, 100, press);
    if (!std::isnan(drag))
        Q_EMIT w.Picture1->mouseMove(Qt::LeftButton, Qt::NoModifier, 100, drag);
    QCOMPARE(w.hue().BarY, barY);

    // What a single arrow printed at that place looks like on a clear strip.
    PictureBox reference(nullptr, PictureBox::Border::None);
    reference.setFont(w.Picture2->font());
    reference.resize(w.Picture2->size());
    QVERIFY(reference.setBackColor(w.Picture2->backColor()));
    QVERIFY(reference.setForeColor(w.Picture2->foreColor()));
    reference.setCurrentX(10);
    reference.setCurrentY(printedAt);
    reference.print(QStringLiteral("←"));
    QVERIFY(reference.image() != PictureBox().image());
    QCOMPARE(w.Picture2->image(), reference.image());
    Q_EMIT w.Picture1->mouseUp(Qt::LeftButton, Qt::NoModifier, 100, std::isnan(drag) ? press : drag);
}

void TestForm1Field::dragOnTheBarRepaintsOnlyAtTheRelease()
{
    Form1Controls &w = *f.ui;
    pickHueRow(209);
    const QImage red = w.Col->image().copy();
    QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(9, 10));
    const QImage arrowAt10 = w.Picture2->image().copy();
    QCOMPARE(f.shown(w.PicGr), w.Picture1->point(0, 150));
    for (int row : {40, 80, 120}) {
        dragTo(w.Picture1, QPoint(9, row));
        QCOMPARE(f.shown(w.PicGr), w.Picture1->point(0, row * 15));
        QCOMPARE(w.hue().BarColo, w.Picture1->point(0, row * 15));
        QVERIFY(w.Picture2->image() != arrowAt10);
        QCOMPARE(w.Col->image(), red);
    }
    QTest::mouseRelease(w.Picture1, Qt::LeftButton, {}, QPoint(9, 120));
    const core::Rgb hue = core::SplitRgb(w.Picture1->point(0, 120 * 15));
    QVERIFY2(fieldDifference(hue).isEmpty(), qPrintable(fieldDifference(hue)));
    // The target's colour and the marker wait for the next pick on the field.
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
}

void TestForm1Field::releaseOffTheBarPaintsGreys()
{
    Form1Controls &w = *f.ui;
    QTest::mousePress(w.Picture1, Qt::LeftButton, {}, QPoint(9, 100));
    const ColorValue swatch = f.shown(w.PicGr);
    dragTo(w.Picture1, QPoint(30, 100)); // right of the bar
    QCOMPARE(f.shown(w.PicGr), swatch);
    QCOMPARE(w.hue().BarColo, -1);
    QCOMPARE((QList<int>{w.hue().BarR, w.hue().BarG, w.hue().BarB}), (QList<int>{255, 255, 255}));
    QTest::mouseRelease(w.Picture1, Qt::LeftButton, {}, QPoint(30, 100));
    QVERIFY2(fieldDifference({255, 255, 255}).isEmpty(),
             qPrintable(fieldDifference({255, 255, 255})));
    for (int py = 0; py < kFieldHeight; ++py)
        for (int px = 0; px < kFieldWidth; ++px) {
            const core::Rgb c = core::SplitRgb(painted(px, py));
            QVERIFY(c.R == c.G && c.G == c.B);
        }
    QCOMPARE(painted(0, 115), 0);
}

QTEST_MAIN(TestForm1Field)
#include "tst_form1_field.moc"
