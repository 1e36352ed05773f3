// Picks that read a square of the picture: "取得範囲" and "取得方法" chosen in
// the extended view, applied to presses and drags on the image window, and
// kept between runs. The expected colours are worked out here from the sRGB
// formulas, not through the program's own functions.
#include "iccfixtures.h"
#include "imagefixture.h"

#include "controls/accessible.h"
#include "core/srgb_reference.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>

namespace {

using srgbref::fromLinear;
using srgbref::toLinear;

core::ColorValue grey(int v) { return core::MakeRgb(v, v, v); }

// Black where x + y is even, white elsewhere.
QImage checkerboard(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, (x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// Black left of column 10, white from it on.
QImage edge()
{
    QImage image(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            image.setPixel(x, y, x < 10 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

// Opaque red with the top left 3 × 3 transparent.
QImage transparentCorner()
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(qRgb(255, 0, 0));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, 0));
    return image;
}

} // namespace

class TestForm3Sampling : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void choicesAreNamedAndPlaced();
    void picksReadTheSquare_data();
    void picksReadTheSquare();
    void tintedPictureIsConvertedBeforeTheMean();
    void choiceRememberedAcrossARestart();

private:
    template<typename T>
    T *tool(const char *name) const
    {
        return control<T>(*f.form, QLatin1String(name));
    }
    // Chooses as the user does: the view opened, then from the keyboard.
    void choose(const char *name, int index)
    {
        auto *view = tool<QCheckBox>("CKExtended");
        if (!view->isChecked())
            view->click();
        auto *combo = tool<QComboBox>(name);
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), index);
    }
    void openPicture(const QImage &image)
    {
        const QString file = f.path(QStringLiteral("picture.png"));
        QVERIFY(image.save(file, "PNG"));
        f.open(file);
        QCOMPARE(f.imageSize(), image.size());
    }

    ImageWindowFixture f;
    std::unique_ptr<QTemporaryDir> settings;
};

void TestForm3Sampling::init()
{
    // A settings folder of each case's own, before the window reads it.
    settings = std::make_unique<QTemporaryDir>();
    QVERIFY(settings->isValid());
    qputenv("XDG_CONFIG_HOME", settings->path().toLocal8Bit());
    f.startWindow();
}

void TestForm3Sampling::cleanup()
{
    f.stopWindow();
    settings.reset();
}

void TestForm3Sampling::choicesAreNamedAndPlaced()
{
    const struct {
        const char *objectName;
        QString name;
        QStringList items;
    } choices[] = {
        {"SampleSize", QStringLiteral("取得範囲"), {"1ピクセル", "3×3", "5×5", "11×11"}},
        {"SampleMethod", QStringLiteral("取得方法"), {"平均", "中央値"}},
    };
    tool<QCheckBox>("CKExtended")->click();
    auto *row = control<QWidget>(*f.form, QStringLiteral("ToolsRow"));
    for (const auto &c : choices) {
        auto *combo = tool<QComboBox>(c.objectName);
        QCOMPARE(combo->parentWidget(), row);
        QVERIFY(combo->isVisible());
        QVERIFY(QRect(QPoint(0, 0), row->size()).contains(combo->geometry()));
        // Wide enough for its longest item, and over no other control.
        QVERIFY(combo->width() >= combo->sizeHint().width());
        for (QWidget *other : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (other != combo && other->isVisible())
                QVERIFY2(!other->geometry().intersects(combo->geometry()), qPrintable(other->objectName()));
        QCOMPARE(combo->currentIndex(), 0);
        // A screen reader hears what the list is for, then its item, and
        // finds every item in its list.
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(combo);
        QCOMPARE(a->role(), QAccessible::ComboBox);
        QCOMPARE(a->text(QAccessible::Name), c.name);
        QCOMPARE(a->text(QAccessible::Value), c.items.front());
        QCOMPARE(a->childCount(), 1);
        QAccessibleInterface *list = a->child(0);
        QStringList read;
        for (int i = 0; i < list->childCount(); ++i)
            read << list->child(i)->text(QAccessible::Name);
        QCOMPARE(read, c.items);
    }
}

void TestForm3Sampling::picksReadTheSquare_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<int>("size");   // index of "取得範囲"
    QTest::addColumn<int>("method"); // index of "取得方法"
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<core::ColorValue>("expected");

    const QImage board = checkerboard(QSize(30, 20));
    QTest::newRow("1 pixel: the pixel itself") << board << 0 << 0 << QPoint(10, 11) << grey(255);
    QTest::newRow("checkerboard 3x3, mean") << board << 1 << 0 << QPoint(10, 10) << grey(fromLinear(4.0 / 9));
    QTest::newRow("checkerboard 5x5, mean") << board << 2 << 0 << QPoint(10, 10) << grey(fromLinear(12.0 / 25));
    QTest::newRow("checkerboard 11x11, mean")
        << board << 3 << 0 << QPoint(10, 10) << grey(fromLinear(60.0 / 121));
    QTest::newRow("checkerboard 5x5, median") << board << 2 << 1 << QPoint(10, 10) << grey(0);
    // Only the 2 x 2 inside the picture count: two black, two white.
    QTest::newRow("the picture's corner") << board << 1 << 0 << QPoint(0, 0) << grey(fromLinear(0.5));
    // 11 x 11 at the bottom right: 6 x 6 inside, 18 white of 36.
    QTest::newRow("the picture's far corner, 11x11")
        << board << 3 << 0 << QPoint(29, 19) << grey(fromLinear(18.0 / 36));
    // Columns 7 .. 9 black, 10 and 11 white.
    QTest::newRow("an edge, mean") << edge() << 2 << 0 << QPoint(9, 5) << grey(fromLinear(2.0 / 5));
    QTest::newRow("an edge, median") << edge() << 2 << 1 << QPoint(9, 5) << grey(0);
    // 4 x 4 inside: 9 transparent pixels, shown white, and 7 red.
    QTest::newRow("a transparent corner")
        << transparentCorner() << 2 << 0 << QPoint(1, 1)
        << core::MakeRgb(255, fromLinear(9.0 / 16), fromLinear(9.0 / 16));
    // Off the picture a pick gives what the plain pick gives, whatever the square.
    QTest::newRow("off the picture") << board << 2 << 0 << QPoint(40, 5) << core::kWhite;
}

void TestForm3Sampling::picksReadTheSquare()
{
    QFETCH(QImage, image);
    QFETCH(int, size);
    QFETCH(int, method);
    QFETCH(QPoint, at);
    QFETCH(core::ColorValue, expected);
    choose("SampleSize", size);
    choose("SampleMethod", method);
    openPicture(image);
    // A press and a drag alike.
    f.press(QPoint(15, 15));
    f.move(at);
    QCOMPARE(f.form->colorModel().textColor(), expected);
    f.release(at);
    f.press(at);
    QCOMPARE(f.form->colorModel().textColor(), expected);
    f.release(at);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm3Sampling::tintedPictureIsConvertedBeforeTheMean()
{
    // A Display P3 picture of two colours in columns: each pixel is shown
    // converted, and the mean is of what is shown.
    QImage stored(20, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            stored.setPixel(x, y, x % 2 ? qRgb(0xC8, 0x64, 0x32) : qRgb(0x20, 0xA0, 0x40));
    const QByteArray png = iccfixtures::addPngChunk(iccfixtures::encode(stored, "png"), "iCCP",
                                                    iccfixtures::iccpData(iccfixtures::displayP3()));
    const QString file = f.path(QStringLiteral("p3.png"));
    QVERIFY(writeFile(file, png));
    choose("SampleSize", 1);
    f.open(file);
    QCOMPARE(f.w->pictureColours().source, pictures::PictureColours::Source::Converted);
    // Centre at an even column: 3 of its colour, 6 of the odd columns'.
    const core::Rgb a = core::SplitRgb(f.w->PicBm->point(10, 10));
    const core::Rgb b = core::SplitRgb(f.w->PicBm->point(11, 10));
    QVERIFY(a != core::Rgb({0x20, 0xA0, 0x40})); // converted indeed
    auto mix = [](int x, int y) { return fromLinear((3 * toLinear(x) + 6 * toLinear(y)) / 9); };
    f.press(QPoint(10, 10));
    QCOMPARE(core::SplitRgb(f.form->colorModel().textColor()),
             core::Rgb({mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B)}));
}

void TestForm3Sampling::choiceRememberedAcrossARestart()
{
    choose("SampleSize", 2);
    choose("SampleMethod", 1);
    f.stopWindow();
    f.startWindow();
    auto *size = tool<QComboBox>("SampleSize");
    auto *method = tool<QComboBox>("SampleMethod");
    QCOMPARE(size->currentText(), QStringLiteral("5×5"));
    QCOMPARE(method->currentText(), QStringLiteral("中央値"));
    // It holds with the view closed: the 5 x 5 median of an edge.
    tool<QCheckBox>("CKExtended")->click();
    QVERIFY(!size->isVisibleTo(f.form.get()));
    openPicture(edge());
    f.press(QPoint(10, 5));
    QCOMPARE(f.form->colorModel().textColor(), grey(255));
    f.release(QPoint(10, 5));
    f.press(QPoint(8, 5)); // columns 6 .. 10: four black, one white
    QCOMPARE(f.form->colorModel().textColor(), grey(0));
    QCOMPARE(f.messages->count(), 0);
}

QTEST_MAIN(TestForm3Sampling)
#include "tst_form3_sampling.moc"
