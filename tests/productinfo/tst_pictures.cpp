#include "resources/pictures/addresses.h"
#include "resources/pictures/drawing.h"
#include "resources/pictures/pictures.h"

#include <QDir>
#include <QTest>

// The kept pictures are what their drawing makes, so they can be made again;
// the program's resources carry them as kept.
class TestPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void keptPicturesMatchTheirDrawing_data();
    void keptPicturesMatchTheirDrawing();
    void addressesFitTheirPictures();
    void programIcon();

private:
    static QImage kept(const char *file)
    {
        return QImage(QDir(QStringLiteral(TINTELO_PICTURES_DIR)).filePath(QLatin1String(file)));
    }
};

void TestPictures::initTestCase()
{
    QString why;
    QVERIFY2(resources::loadDrawingFonts(&why), qPrintable(why));
}

void TestPictures::keptPicturesMatchTheirDrawing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QImage>("drawn");
    QTest::addColumn<QImage>("resource");
    QString why;
    QTest::newRow("logo") << "logo.png" << resources::drawLogo() << resources::makerLogo();
    QTest::newRow("link 1") << "link1.png"
                            << resources::drawLinkPicture(QLatin1String(resources::kMakerAddress),
                                                         resources::kLink1Size, &why)
                            << resources::linkPicture(1);
    QTest::newRow("link 2") << "link2.png"
                            << resources::drawLinkPicture(QLatin1String(resources::kProgramAddress),
                                                         resources::kLink2Size, &why)
                            << resources::linkPicture(2);
}

void TestPictures::keptPicturesMatchTheirDrawing()
{
    QFETCH(QString, file);
    QFETCH(QImage, drawn);
    QFETCH(QImage, resource);
    const QImage onDisk = kept(qPrintable(file));
    QVERIFY2(!onDisk.isNull(), qPrintable(file));
    QVERIFY(!drawn.isNull());
    const auto format = QImage::Format_ARGB32;
    QVERIFY2(onDisk.convertToFormat(format) == drawn.convertToFormat(format),
             qPrintable(file + QStringLiteral(" differs from its drawing: make the pictures again "
                                              "(target tintelo_remake_pictures)")));
    QCOMPARE(resource.convertToFormat(format), onDisk.convertToFormat(format));
}

void TestPictures::addressesFitTheirPictures()
{
    // A longer address than its picture takes is refused, not clipped.
    QString why;
    QVERIFY(resources::drawLinkPicture(QStringLiteral("https://www.example.org/tintelo/"),
                                      resources::kLink1Size, &why)
                .isNull());
    QVERIFY(why.contains(QLatin1String("208")));
    const QImage fits = resources::drawLinkPicture(QLatin1String(resources::kMakerAddress),
                                                  resources::kLink1Size, &why);
    QCOMPARE(fits.size(), QSize(208, 16));
    // The text is drawn: a good part of the picture differs from its ground.
    int inked = 0;
    for (int y = 0; y < fits.height(); ++y)
        for (int x = 0; x < fits.width(); ++x)
            inked += fits.pixel(x, y) != fits.pixel(0, 0);
    QVERIFY(inked > 100);
}

void TestPictures::programIcon()
{
    const QIcon icon = resources::programIcon();
    QVERIFY(!icon.isNull());
    for (int side : {16, 32, 48})
        QVERIFY(icon.availableSizes().contains(QSize(side, side)));
    const QImage stretched = resources::programIconImage(QSize(51, 51));
    QCOMPARE(stretched.size(), QSize(51, 51));
    // A rounded tile: transparent in the corners, opaque within.
    for (QPoint corner : {QPoint(0, 0), QPoint(50, 0), QPoint(0, 50), QPoint(50, 50)})
        QCOMPARE(qAlpha(stretched.pixel(corner)), 0);
    for (QPoint within : {QPoint(25, 25), QPoint(3, 25), QPoint(25, 47)})
        QCOMPARE(qAlpha(stretched.pixel(within)), 255);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
