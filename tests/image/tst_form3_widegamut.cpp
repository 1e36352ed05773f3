// A Display P3 picture picked: the code is the clipped sRGB one, as shown,
// and the colour before it was clipped comes back as color(display-p3 …);
// an edit makes it its code again, and undo brings the original back.
#include "iccfixtures.h"
#include "imagefixture.h"

#include "core/copyformat.h"
#include "extended/colormanagementtool.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace {

// P3 red, green, blue and a grey, each a block of 20 × 20 pixels.
const QList<QRgb> kStored{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(128, 128, 128)};
constexpr int kBlock = 20;

QByteArray p3Picture()
{
    const QImage image = blockImage(QSize(kBlock * 4, kBlock), kStored, kBlock);
    return iccfixtures::addPngChunk(iccfixtures::encode(image, "png"), "iCCP",
                                    iccfixtures::iccpData(iccfixtures::displayP3()));
}

QPoint blockCentre(int i) { return QPoint(i * kBlock + kBlock / 2, kBlock / 2); }

std::optional<std::array<double, 3>> p3Numbers(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^color\\(display-p3 (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)\\)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return std::array<double, 3>{m.captured(1).toDouble(), m.captured(2).toDouble(),
                                 m.captured(3).toDouble()};
}

} // namespace

class TestForm3WideGamut : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { f.stopWindow(); }

    void pickedBackAsDisplayP3_data();
    void pickedBackAsDisplayP3();
    void anEditDropsItAndUndoBringsItBack();
    void webSafeDropsItWhereTheCodeStays();

private:
    QString p3Text() const
    {
        const mainwindow::ColorModel &model = f.form->colorModel();
        return core::CopyText(core::CopyFormat::DisplayP3, model.code(core::Target::Text),
                              core::SplitRgb(model.textColor()), model.original(core::Target::Text));
    }
    void pick(int block)
    {
        f.press(blockCentre(block));
        f.release(blockCentre(block));
    }

    ImageWindowFixture f;
};

void TestForm3WideGamut::init()
{
    f.startWindow();
    f.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"))->click();
    QVERIFY(writeFile(f.path(QStringLiteral("p3.png")), p3Picture()));
    f.open(f.path(QStringLiteral("p3.png")));
    QTRY_COMPARE(f.imageSize(), QSize(kBlock * 4, kBlock));
}

void TestForm3WideGamut::pickedBackAsDisplayP3_data()
{
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("outside");
    for (const int size : {1, 3}) {
        QTest::addRow("red, %d", size) << 0 << size << true;
        QTest::addRow("green, %d", size) << 1 << size << true;
        QTest::addRow("blue, %d", size) << 2 << size << true;
        QTest::addRow("grey, %d", size) << 3 << size << false;
    }
}

void TestForm3WideGamut::pickedBackAsDisplayP3()
{
    QFETCH(int, block);
    QFETCH(int, size);
    QFETCH(bool, outside);
    f.w->setSampling({size, core::SampleMethod::Mean});
    pick(block);
    const mainwindow::ColorModel &model = f.form->colorModel();
    // The code is the clipped one, as shown and as before.
    QCOMPARE(model.textColor(), f.w->PicBm->point(blockCentre(block).x(), blockCentre(block).y()));
    const QRgb expected = iccfixtures::expectedSrgb(iccfixtures::Space::DisplayP3, kStored[block]);
    const core::Rgb got = core::SplitRgb(model.textColor());
    QVERIFY(iccfixtures::channelDistance(qRgb(got.R, got.G, got.B), expected) <= 1);
    // The picture's own values come back.
    const auto p3 = p3Numbers(p3Text());
    QVERIFY2(p3, qPrintable(p3Text()));
    const QRgb stored = kStored[block];
    const double want[3] = {qRed(stored) / 255.0, qGreen(stored) / 255.0, qBlue(stored) / 255.0};
    for (int k = 0; k < 3; ++k)
        QVERIFY2(std::abs((*p3)[size_t(k)] - want[k]) <= 1e-4, qPrintable(p3Text()));
    QCOMPARE(model.original(core::Target::Text).has_value(), outside);
    // "色の管理" names what lay outside.
    auto *tool = f.form->findChild<extended::ColorManagementTool *>();
    QVERIFY(tool);
    QCOMPARE(tool->readOutText().contains(QStringLiteral("sRGBの範囲外: ") + p3Text()), outside);
}

void TestForm3WideGamut::anEditDropsItAndUndoBringsItBack()
{
    pick(0);
    QCOMPARE(p3Text(), QStringLiteral("color(display-p3 1 0 0)"));
    const core::ColorValue red = f.form->colorModel().textColor();
    // Green nudged up on its bar: an 8-bit colour, written from its code.
    f.ui->Scr[1]->setValue(10);
    QVERIFY(!f.form->colorModel().original(core::Target::Text));
    QVERIFY(p3Text() != QStringLiteral("color(display-p3 1 0 0)"));
    auto *undo = f.form->findChild<controls::Button *>(QStringLiteral("Undo"));
    auto *redo = f.form->findChild<controls::Button *>(QStringLiteral("Redo"));
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(f.form->colorModel().textColor(), red);
    QCOMPARE(p3Text(), QStringLiteral("color(display-p3 1 0 0)"));
    QTest::mouseClick(redo, Qt::LeftButton);
    QVERIFY(!f.form->colorModel().original(core::Target::Text));
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(p3Text(), QStringLiteral("color(display-p3 1 0 0)"));
    // The other colour is picked and edited without touching it.
    QTest::mouseClick(f.ui->Option1, Qt::LeftButton);
    pick(2);
    f.ui->Scr[0]->setValue(40);
    QTest::mouseClick(f.ui->Option2, Qt::LeftButton);
    QCOMPARE(p3Text(), QStringLiteral("color(display-p3 1 0 0)"));
}

void TestForm3WideGamut::webSafeDropsItWhereTheCodeStays()
{
    pick(0);
    const core::ColorValue red = f.form->colorModel().textColor();
    QVERIFY(f.form->colorModel().original(core::Target::Text));
    QTest::mouseClick(f.ui->Command1, Qt::LeftButton);
    // FF0000 is web-safe already: the code stays, the original goes.
    QCOMPARE(f.form->colorModel().textColor(), red);
    QVERIFY(!f.form->colorModel().original(core::Target::Text));
    QCOMPARE(p3Text(), core::DisplayP3Text(core::LinearSrgbOfCode(core::SplitRgb(red))));
}

QTEST_MAIN(TestForm3WideGamut)
#include "tst_form3_widegamut.moc"
