// Picking colours from the image into the main window's editing target.
#include "imagefixture.h"

#include <QImageReader>

class TestForm3Pick : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.startWindow(); }
    void cleanup() { f.stopWindow(); }

    void pressPicksPixel_data();
    void pressPicksPixel();
    void pickGoesToCurrentTarget();
    void dragOutOfImageEndsWhite();
    void hiddenPixelIsRead();
    void withoutImageReadsWindowColour();
    void movementSetsPointerAndPicksOnlyWhileDragging();

private:
    // What the main window shows of the text colour, checked as a whole.
    void expectTextColour(core::ColorValue c);
    ImageWindowFixture f;
};

void TestForm3Pick::expectTextColour(core::ColorValue c)
{
    Form1Controls &m = *f.ui;
    const core::Rgb rgb = core::SplitRgb(c);
    QCOMPARE(m.model().textColor(), c);
    QCOMPARE(m.model().swatchColor(core::Target::Text), c);
    QCOMPARE(m.Text1->text(), core::HexCode(rgb));
    QCOMPARE(f.bars(), (QList<int>{rgb.R, rgb.G, rgb.B}));
    QCOMPARE(f.boxes(), (QStringList{QString::number(rgb.R), QString::number(rgb.G),
                                     QString::number(rgb.B)}));
    QCOMPARE(f.previewFore(), c);
    QCOMPARE(f.shown(m.Pic1), c);
}

void TestForm3Pick::pressPicksPixel_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("button");
    // Blocks of 16 px: black at the top left, then FF8000, then 12A4E6.
    const QPoint black(5, 5), orange(16 + 8, 8), blue(32 + 9, 7);
    for (const char *format : {"BMP", "GIF", "JPEG"}) {
        const QByteArray name(format);
        QTest::addRow("%s black, left button", format) << name << black << int(Qt::LeftButton);
        QTest::addRow("%s FF8000, right button", format) << name << orange << int(Qt::RightButton);
        QTest::addRow("%s 12A4E6, middle button", format) << name << blue << int(Qt::MiddleButton);
    }
}

void TestForm3Pick::pressPicksPixel()
{
    QFETCH(QByteArray, format);
    QFETCH(QPoint, at);
    QFETCH(int, button);
    const QList<QRgb> colours{qRgb(0, 0, 0), qRgb(255, 128, 0), qRgb(0x12, 0xA4, 0xE6)};
    const QImage image = blockImage(QSize(48, 32), colours, 16);
    const QString file = f.path(QStringLiteral("fixture.") + QString::fromLatin1(format).toLower());
    if (format == "GIF")
        QVERIFY(writeFile(file, gifData(image)));
    else
        QVERIFY(image.save(file, format.constData(), 95));
    f.open(file);
    QCOMPARE(f.imageSize(), image.size());

    // A lossy file gives what its decoder gives, not the colour it was made of.
    core::ColorValue expected = controls::fromRgb(image.pixel(at));
    if (format == "JPEG")
        expected = controls::fromRgb(QImageReader(file).read().pixel(at));

    f.press(at, Qt::MouseButton(button));
    QCOMPARE(f.w->ImgDD, 1);
    QCOMPARE(f.form->colorModel().state().DD, 0);
    expectTextColour(expected);
    // The other colour is untouched.
    QCOMPARE(f.ui->Text2->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.previewBack(), core::kWhite);

    f.release(at, Qt::MouseButton(button));
    QCOMPARE(f.w->ImgDD, 0);
    QCOMPARE(f.form->colorModel().state().DD, 0);
    // The deferred parse of the field finds everything in step.
    f.ui->Timer1->fire();
    expectTextColour(expected);
}

void TestForm3Pick::pickGoesToCurrentTarget()
{
    Form1Controls &m = *f.ui;
    f.paste(blockImage(QSize(40, 20), {qRgb(255, 128, 0), qRgb(0, 64, 32)}, 20));
    // The image window is modeless: the target is switched in the main window
    // between two picks, and each pick reads it anew.
    QTest::mouseClick(m.Text2, Qt::LeftButton);
    QCOMPARE(m.model().target(), core::Target::Background);
    f.press(QPoint(3, 3));
    f.release(QPoint(3, 3));
    QCOMPARE(m.Text2->text(), QStringLiteral("FF8000"));
    QCOMPARE(f.previewBack(), core::MakeRgb(255, 128, 0));
    QCOMPARE(f.shown(m.Pic2), core::MakeRgb(255, 128, 0));
    QCOMPARE(m.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(f.shown(m.Pic1), core::ColorValue(0xC0C0C0));

    QTest::mouseClick(m.Text1, Qt::LeftButton);
    QCOMPARE(m.model().target(), core::Target::Text);
    f.press(QPoint(30, 10));
    f.release(QPoint(30, 10));
    expectTextColour(core::MakeRgb(0, 64, 32));
    QCOMPARE(m.Text2->text(), QStringLiteral("FF8000"));
    QCOMPARE(f.previewBack(), core::MakeRgb(255, 128, 0));
}

void TestForm3Pick::dragOutOfImageEndsWhite()
{
    Form1Controls &m = *f.ui;
    f.paste(filled(QSize(30, 20), qRgb(0, 0, 0)));
    m.Scr[0]->setValue(7);
    f.press(QPoint(10, 10));
    expectTextColour(0);

    struct Step
    {
        QPoint at;
        core::ColorValue colo;
    };
    // Inside, then past each edge of the image box; the grab sends the moves
    // to the box with positions outside it.
    for (const Step &step : {Step{QPoint(12, 10), 0}, Step{QPoint(30, 5), -1},
                             Step{QPoint(15, -1), -1}, Step{QPoint(29, 19), 0},
                             Step{QPoint(-4, 25), -1}}) {
        f.move(step.at);
        QCOMPARE(m.state().DD, 1);
        const QString code = step.colo == -1 ? QStringLiteral("FFFFFF") : QStringLiteral("000000");
        QCOMPARE(m.Text1->text(), code);
        const int component = step.colo == -1 ? 255 : 0;
        QCOMPARE(f.bars(), (QList<int>{component, component, component}));
        QCOMPARE(m.model().textColor(), core::MakeRgb(component, component, component));
    }
    f.release(QPoint(-4, 25));
    QCOMPARE(f.w->ImgDD, 0);
    QCOMPARE(m.state().DD, 0);
    QCOMPARE(m.Text1->text(), QStringLiteral("FFFFFF"));
    // The bars' own handling shows their white in the preview and swatch.
    QCOMPARE(f.previewFore(), core::kWhite);
    QCOMPARE(f.shown(m.Pic1), core::kWhite);
}

void TestForm3Pick::hiddenPixelIsRead()
{
    QImage image = filled(QSize(900, 700), qRgb(50, 50, 50));
    image.setPixel(10, 12, qRgb(1, 2, 3));
    image.setPixel(890, 690, qRgb(4, 5, 6));
    f.paste(image);
    f.w->HS->setValue(100);
    f.w->VS->setValue(100);
    // Both pixels lie outside the viewport: one scrolled out at the top left,
    // one not yet scrolled in at the bottom right.
    const QRect viewport(QPoint(0, 0), f.w->PicA->interiorSize());
    for (const QPoint at : {QPoint(10, 12), QPoint(890, 690)}) {
        QVERIFY(!viewport.contains(f.place() + at));
        f.press(at);
        f.release(at);
        expectTextColour(controls::fromRgb(image.pixel(at)));
    }
}

void TestForm3Pick::withoutImageReadsWindowColour()
{
    const core::ColorValue window = controls::fromQColor(*controls::toQColor(controls::kSysWindow));
    f.press(QPoint(100, 100));
    f.release(QPoint(100, 100));
    expectTextColour(window);
}

void TestForm3Pick::movementSetsPointerAndPicksOnlyWhileDragging()
{
    Form1Controls &m = *f.ui;
    f.paste(filled(QSize(60, 60), qRgb(0x20, 0x40, 0x60)));
    QCOMPARE(f.w->PicBm->cursor().shape(), Qt::ArrowCursor);
    f.move(QPoint(5, 5), Qt::NoButton);
    QCOMPARE(f.w->PicBm->cursor().shape(), Qt::UpArrowCursor);
    QCOMPARE(m.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(m.state().DD, 0);

    // A release that never reached the box (another window took the mouse)
    // leaves the drag on: plain movements go on picking until a release.
    f.press(QPoint(5, 5));
    f.move(QPoint(6, 6), Qt::NoButton);
    QCOMPARE(m.Text1->text(), QStringLiteral("204060"));
    QCOMPARE(m.state().DD, 1);
    f.release(QPoint(6, 6));
    m.Scr[0]->setValue(0);
    f.move(QPoint(7, 7), Qt::NoButton);
    QCOMPARE(m.Scr[0]->value(), 0);
    QCOMPARE(f.w->PicBm->cursor().shape(), Qt::UpArrowCursor);
}

QTEST_MAIN(TestForm3Pick)
#include "tst_form3_pick.moc"
