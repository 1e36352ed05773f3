// The hue bar's picture as the program ships it: its format, every pixel
// against the bar's colour table, and that its generator still makes it.
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <array>

namespace {

const QString kPicture = QStringLiteral(":/hue/hue.bmp");

// The bar's two ramps of one component, 35 values each.
constexpr std::array<int, 35> S = {3,   3,   10,  18,  26,  33,  41,  48,  56,  64,  71,  79,
                                   87,  94,  102, 110, 117, 125, 133, 140, 148, 156, 163, 171,
                                   178, 186, 194, 201, 209, 217, 224, 232, 240, 247, 255};
constexpr std::array<int, 35> D = {252, 252, 245, 237, 229, 222, 214, 207, 199, 191, 184, 176,
                                   168, 161, 153, 145, 138, 130, 122, 115, 107, 99,  92,  84,
                                   76,  69,  61,  54,  46,  38,  31,  23,  15,  8,   0};

// What a component of a ramp is: a constant, or S or D at the row's place.
enum Source { Rise = -1, Fall = -2 };

int component(int source, int j)
{
    if (source == Rise)
        return S[j];
    if (source == Fall)
        return D[j];
    return source;
}

quint32 le32(const QByteArray &bytes, int at)
{
    return quint32(quint8(bytes[at])) | quint32(quint8(bytes[at + 1])) << 8
           | quint32(quint8(bytes[at + 2])) << 16 | quint32(quint8(bytes[at + 3])) << 24;
}

QByteArray shippedBytes()
{
    QFile file(kPicture);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

class TestHuePicture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void isAn18By210PictureOf24Bits();
    void rampRows_data();
    void rampRows();
    void endsOfTheBar();
    void generatorRemakesTheShippedPicture();
};

void TestHuePicture::isAn18By210PictureOf24Bits()
{
    const QByteArray bytes = shippedBytes();
    QVERIFY2(bytes.size() > 54, "the picture is not in the program's resources");
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(le32(bytes, 18), 18u);           // width
    QCOMPARE(le32(bytes, 22), 210u);          // height, rows bottom-up
    QCOMPARE(le32(bytes, 28) & 0xFFFF, 24u);  // bits a pixel
    QCOMPARE(le32(bytes, 30), 0u);            // uncompressed
    const QImage image(kPicture);
    QCOMPARE(image.size(), QSize(18, 210));
}

void TestHuePicture::rampRows_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    // Red of the first ramp is 254 in rows 0 to 17 and 255 below: checked
    // apart, the constant here stands for rows 18 to 34.
    QTest::newRow("red to yellow") << 0 << 255 << int(Rise) << 0;
    QTest::newRow("yellow to green") << 35 << int(Fall) << 255 << 0;
    QTest::newRow("green to cyan") << 70 << 0 << 255 << int(Rise);
    QTest::newRow("cyan to blue") << 105 << 0 << int(Fall) << 255;
    QTest::newRow("blue to magenta") << 140 << int(Rise) << 0 << 255;
    QTest::newRow("magenta to red") << 175 << 255 << 0 << int(Fall);
}

void TestHuePicture::rampRows()
{
    QFETCH(int, first);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    const QImage image(kPicture);
    QVERIFY(!image.isNull());
    for (int j = 0; j < 35; ++j) {
        const int row = first + j;
        const int r = (row < 18) ? 254 : component(red, j);
        const QColor expected(r, component(green, j), component(blue, j));
        for (int x = 0; x < 18; ++x) {
            const QColor got = image.pixelColor(x, row);
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x)
                                     .arg(row)
                                     .arg(got.name(), expected.name())));
        }
    }
}

void TestHuePicture::endsOfTheBar()
{
    const QImage image(kPicture);
    QCOMPARE(image.pixelColor(0, 0), QColor(254, 3, 0));
    QCOMPARE(image.pixelColor(17, 17), QColor(254, 125, 0));
    QCOMPARE(image.pixelColor(17, 18), QColor(255, 133, 0));
    const std::pair<int, QColor> lastRows[] = {
        {34, QColor(255, 255, 0)}, {69, QColor(0, 255, 0)},   {104, QColor(0, 255, 255)},
        {139, QColor(0, 0, 255)},  {174, QColor(255, 0, 255)}, {209, QColor(255, 0, 0)}};
    for (const auto &[row, colour] : lastRows)
        QCOMPARE(image.pixelColor(9, row), colour);
}

void TestHuePicture::generatorRemakesTheShippedPicture()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("hue.bmp"));
    QCOMPARE(QProcess::execute(QStringLiteral(TINTELO_HUE_GENERATOR), {out}), 0);
    QFile made(out);
    QVERIFY(made.open(QIODevice::ReadOnly));
    QCOMPARE(made.readAll(), shippedBytes());
}

QTEST_MAIN(TestHuePicture)
#include "tst_hue_picture.moc"
