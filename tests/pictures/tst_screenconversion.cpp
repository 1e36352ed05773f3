// One screen pixel at a time through the display's profile.
#include "iccfixtures.h"
#include "pictures/screenconversion.h"

#include <QTest>

using iccfixtures::Space;
using pictures::ScreenConversion;

class TestScreenConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void displayProfiles_data();
    void displayProfiles();
    void noProfileKeepsPixels();
    void unusableProfileIsTold();
    void greyDisplay();
    void movingBetweenScreens();
};

void TestScreenConversion::displayProfiles_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<Space>("space");
    QTest::newRow("Display P3") << iccfixtures::displayP3() << Space::DisplayP3;
    QTest::newRow("a calibrated display's table") << iccfixtures::p3Table(17) << Space::P3Table;
    QTest::newRow("Adobe RGB") << iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc"))
                               << Space::AdobeRgb;
}

void TestScreenConversion::displayProfiles()
{
    QFETCH(QByteArray, icc);
    QFETCH(Space, space);
    ScreenConversion conversion;
    conversion.setProfile(icc);
    QVERIFY2(conversion.converts(), qPrintable(conversion.problem()));
    QVERIFY(conversion.problem().isEmpty());
    int worst = 0;
    for (int r = 0; r <= 255; r += 15) {
        for (int g = 0; g <= 255; g += 15) {
            for (int b = 0; b <= 255; b += 15) {
                const QRgb screen = qRgb(r, g, b);
                worst = std::max(worst, iccfixtures::channelDistance(
                                            conversion.toSrgb(screen),
                                            iccfixtures::expectedSrgb(space, screen)));
            }
        }
    }
    QVERIFY2(worst <= 1, qPrintable(QString::number(worst)));
}

void TestScreenConversion::noProfileKeepsPixels()
{
    ScreenConversion conversion;
    QVERIFY(!conversion.converts());
    QCOMPARE(conversion.toSrgb(qRgb(0xC8, 0x64, 0x32)), qRgb(0xC8, 0x64, 0x32));
    conversion.setProfile(iccfixtures::displayP3());
    conversion.setProfile(QByteArray());
    QVERIFY(!conversion.converts());
    QVERIFY(conversion.description().isEmpty());
    QCOMPARE(conversion.toSrgb(qRgb(0xC8, 0x64, 0x32)), qRgb(0xC8, 0x64, 0x32));
}

void TestScreenConversion::unusableProfileIsTold()
{
    ScreenConversion conversion;
    const QByteArray p3 = iccfixtures::displayP3();
    conversion.setProfile(p3.first(p3.size() / 2));
    QVERIFY(!conversion.converts());
    QCOMPARE(conversion.problem(), QStringLiteral("ICC プロファイルが途中で切れています。"));
    QCOMPARE(conversion.toSrgb(qRgb(1, 2, 3)), qRgb(1, 2, 3));
}

void TestScreenConversion::greyDisplay()
{
    ScreenConversion conversion;
    conversion.setProfile(iccfixtures::greyGamma(1.8));
    QVERIFY(conversion.converts());
    for (int v = 0; v < 256; v += 3) {
        const QRgb out = conversion.toSrgb(qRgb(v, v, v));
        const int expected = iccfixtures::expectedGrey(1.8, v);
        QVERIFY(std::abs(qRed(out) - expected) <= 1);
        QCOMPARE(qRed(out), qGreen(out));
        QCOMPARE(qGreen(out), qBlue(out));
    }
}

// Two screens with profiles of their own, in turn: each keeps its colours
// and its name.
void TestScreenConversion::movingBetweenScreens()
{
    ScreenConversion conversion;
    const QByteArray p3 = iccfixtures::displayP3();
    const QByteArray adobe = iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc"));
    const QRgb screen = qRgb(0xC8, 0x64, 0x32);
    for (int round = 0; round < 3; ++round) {
        conversion.setProfile(p3);
        QCOMPARE(conversion.description(), QStringLiteral("Display P3"));
        QVERIFY(iccfixtures::channelDistance(conversion.toSrgb(screen), qRgb(0xD7, 0x5D, 0x1F)) <= 1);
        conversion.setProfile(adobe);
        QCOMPARE(conversion.description(), QStringLiteral("Adobe RGB (1998) 互換"));
        QVERIFY(iccfixtures::channelDistance(conversion.toSrgb(screen),
                                             iccfixtures::expectedSrgb(Space::AdobeRgb, screen))
                <= 1);
    }
}

QTEST_GUILESS_MAIN(TestScreenConversion)
#include "tst_screenconversion.moc"
