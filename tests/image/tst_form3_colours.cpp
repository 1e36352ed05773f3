// Pictures with a colour profile, by every way into the image window: shown
// and picked converted to sRGB, as a browser shows them; a profile that
// cannot be used is told once, and the picture is shown as stored.
#include "iccfixtures.h"
#include "imagefixture.h"

#include <QMimeData>
#include <QUrl>

namespace {

constexpr QRgb kStored = qRgb(0xC8, 0x64, 0x32);
// What browsers show for kStored in a Display P3 picture.
constexpr QRgb kShown = qRgb(0xD7, 0x5D, 0x1F);

QImage stored() { return filled(QSize(120, 80), kStored); }

QByteArray taggedPng(const QByteArray &icc)
{
    return iccfixtures::addPngChunk(iccfixtures::encode(stored(), "png"), "iCCP",
                                    iccfixtures::iccpData(icc));
}

int distance(core::ColorValue c, QRgb expected)
{
    const core::Rgb rgb = core::SplitRgb(c);
    return iccfixtures::channelDistance(qRgb(rgb.R, rgb.G, rgb.B), expected);
}

} // namespace

class TestForm3Colours : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.startWindow(); }
    void cleanup() { f.stopWindow(); }

    void everyWayIn_data();
    void everyWayIn();
    void damagedProfileToldOnce_data();
    void damagedProfileToldOnce();
    void choiceOffShowsAsStored_data();
    void choiceOffShowsAsStored();

private:
    enum class Way { Open, Drop, Paste };
    void bringIn(Way way, const QByteArray &png);
    ImageWindowFixture f;
};

void TestForm3Colours::bringIn(Way way, const QByteArray &png)
{
    const QString file = f.path(QStringLiteral("tagged.png"));
    QVERIFY(writeFile(file, png));
    switch (way) {
    case Way::Open: f.open(file); break;
    case Way::Drop: {
        QMimeData local;
        local.setUrls({QUrl::fromLocalFile(file)});
        const QPoint at = f.w->PicA->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.w, &enter);
        QDropEvent drop(at, Qt::CopyAction, &local, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.w, &drop);
        QTRY_COMPARE(f.imageSize(), stored().size());
        break;
    }
    case Way::Paste: {
        auto *data = new QMimeData;
        data->setData(QStringLiteral("image/png"), png);
        QGuiApplication::clipboard()->setMimeData(data);
        QTest::mouseClick(f.w->Command3, Qt::LeftButton);
        break;
    }
    }
    QCOMPARE(f.imageSize(), stored().size());
}

void TestForm3Colours::everyWayIn_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QString>("description");
    for (const auto &[name, way] : {std::pair{"open", Way::Open}, std::pair{"drop", Way::Drop},
                                    std::pair{"paste", Way::Paste}}) {
        QTest::addRow("%s, matrix profile", name)
            << way << iccfixtures::displayP3() << QStringLiteral("Display P3");
        QTest::addRow("%s, table profile", name)
            << way << iccfixtures::p3Table(17) << QStringLiteral("P3 table");
    }
}

void TestForm3Colours::everyWayIn()
{
    QFETCH(Way, way);
    QFETCH(QByteArray, icc);
    QFETCH(QString, description);
    bringIn(way, taggedPng(icc));
    QCOMPARE(f.messages->count(), 0);
    // The table profile's white is D50, Display P3's D65: they differ a little.
    const QRgb expected = description == QLatin1String("Display P3")
                              ? kShown
                              : iccfixtures::expectedSrgb(iccfixtures::Space::P3Table, kStored);
    QVERIFY(distance(f.w->PicBm->point(10, 10), expected) <= 1);
    QCOMPARE(f.w->pictureColours().source, pictures::PictureColours::Source::Converted);
    QCOMPARE(f.w->pictureColours().description, description);
    // What is picked is what is shown.
    f.press(QPoint(30, 20));
    f.release(QPoint(30, 20));
    QCOMPARE(f.form->colorModel().textColor(), f.w->PicBm->point(30, 20));
    QVERIFY(distance(f.form->colorModel().textColor(), expected) <= 1);
}

void TestForm3Colours::damagedProfileToldOnce_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<QString>("opening");
    QTest::newRow("open") << Way::Open << QStringLiteral("「");
    QTest::newRow("paste") << Way::Paste << QStringLiteral("クリップボードの画像の色の情報");
}

void TestForm3Colours::damagedProfileToldOnce()
{
    QFETCH(Way, way);
    QFETCH(QString, opening);
    QByteArray hostile = iccfixtures::displayP3();
    hostile[128] = char(0x80); // a tag count of 2^31 and more
    bringIn(way, taggedPng(hostile));
    QCOMPARE(f.messages->count(), 1);
    const QString text = f.messages->texts().first();
    QVERIFY2(text.startsWith(opening), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("色を sRGB として表示します。")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("ICC プロファイルのタグの数")), qPrintable(text));
    // Shown and picked as stored: nothing lost.
    QCOMPARE(f.w->PicBm->point(10, 10), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(f.w->pictureColours().source, pictures::PictureColours::Source::Srgb);
}

void TestForm3Colours::choiceOffShowsAsStored_data()
{
    QTest::addColumn<Way>("way");
    QTest::newRow("opened") << Way::Open;
    QTest::newRow("pasted") << Way::Paste;
}

// Turned off, the picture shown is loaded again as stored and picks its
// stored values; turned on again, converted; the place in the view is kept.
void TestForm3Colours::choiceOffShowsAsStored()
{
    QFETCH(Way, way);
    bringIn(way, taggedPng(iccfixtures::displayP3()));
    QVERIFY(distance(f.w->PicBm->point(10, 10), kShown) <= 1);
    const QPoint place = f.place();

    f.w->setConvertColours(false);
    QCOMPARE(f.w->PicBm->point(10, 10), core::MakeRgb(0xC8, 0x64, 0x32));
    QCOMPARE(f.w->pictureColours().source, pictures::PictureColours::Source::Srgb);
    QVERIFY(f.w->pictureColours().convertible);
    f.press(QPoint(30, 20));
    f.release(QPoint(30, 20));
    QCOMPARE(f.form->colorModel().textColor(), core::MakeRgb(0xC8, 0x64, 0x32));
    // Pictures that come in now are shown as stored too.
    bringIn(way, taggedPng(iccfixtures::displayP3()));
    QCOMPARE(f.w->PicBm->point(10, 10), core::MakeRgb(0xC8, 0x64, 0x32));

    f.w->setConvertColours(true);
    QVERIFY(distance(f.w->PicBm->point(10, 10), kShown) <= 1);
    QCOMPARE(f.w->pictureColours().description, QStringLiteral("Display P3"));
    QCOMPARE(f.place(), place);
    QCOMPARE(f.messages->count(), 0);
}

QTEST_MAIN(TestForm3Colours)
#include "tst_form3_colours.moc"
