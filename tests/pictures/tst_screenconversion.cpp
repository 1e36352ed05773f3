// One screen pixel at a time through the display's profile.
#include "iccfixtures.h"
#include "pictures/screenconversion.h"
#include "widegamut_reference.h"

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
    void greyDisplayIsNotUsed();
    void otherSrgbDisplayIsSrgb();
    void movingBetweenScreens();
    void unclippedIsTheScreensP3();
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
    // A profile the display could not hand over is told as the display says.
    conversion.setProfile(QByteArray(), QStringLiteral("ICC プロファイルが空です。"));
    QVERIFY(!conversion.converts());
    QCOMPARE(conversion.problem(), QStringLiteral("ICC プロファイルが空です。"));
    conversion.setProfile(p3);
    QVERIFY(conversion.converts());
    QVERIFY(conversion.problem().isEmpty());
}

// A screen's pixels are RGB: a grey profile says nothing of its colours, and
// no channel of a pixel may be taken through it or from another channel.
void TestScreenConversion::greyDisplayIsNotUsed()
{
    ScreenConversion conversion;
    conversion.setProfile(iccfixtures::greyGamma(1.8));
    QVERIFY(!conversion.converts());
    QVERIFY(conversion.description().isEmpty());
    QCOMPARE(conversion.problem(),
             QStringLiteral("ICC プロファイルの色空間 (グレー) が画面 (RGB) と合いません。"));
    for (int r = 0; r <= 255; r += 51) {
        for (int g = 0; g <= 255; g += 17) {
            for (int b = 0; b <= 255; b += 85) {
                const QRgb screen = qRgba(r, g, b, 0xFF);
                QCOMPARE(conversion.toSrgb(screen), screen);
            }
        }
    }
    QCOMPARE(conversion.toSrgb(qRgb(0xC8, 0x64, 0x32)), qRgb(0xC8, 0x64, 0x32));
}

// Another maker's sRGB profile on the display: the screen's values are sRGB.
void TestScreenConversion::otherSrgbDisplayIsSrgb()
{
    ScreenConversion conversion;
    conversion.setProfile(iccfixtures::otherSrgb(iccfixtures::SrgbCurve::Parametric));
    QVERIFY(conversion.problem().isEmpty());
    QVERIFY(!conversion.converts());
    QCOMPARE(conversion.toSrgb(qRgb(0, 255, 0)), qRgb(0, 255, 0));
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

// Under Display P3 a screen value's components over 255 are its P3 colour,
// read red, green, blue in that order.
void TestScreenConversion::unclippedIsTheScreensP3()
{
    ScreenConversion conversion;
    conversion.setProfile(iccfixtures::displayP3());
    for (const QRgb screen : {qRgb(0x80, 0x80, 0x80), qRgb(0x33, 0x66, 0x99), qRgb(0xFF, 0, 0),
                              qRgb(0x12, 0xC0, 0xE4)}) {
        const std::optional<core::Vec3> unclipped = conversion.unclipped(screen);
        QVERIFY(unclipped);
        const widegamut::V expected = widegamut::linearSrgbOfP3(
            {qRed(screen) / 255.0, qGreen(screen) / 255.0, qBlue(screen) / 255.0});
        for (size_t k = 0; k < 3; ++k)
            QVERIFY2(std::abs((*unclipped)[k] - expected[k]) < 1e-5,
                     qPrintable(QStringLiteral("%1 %2: %3, not %4")
                                    .arg(screen, 6, 16).arg(k).arg((*unclipped)[k]).arg(expected[k])));
    }
}

QTEST_GUILESS_MAIN(TestScreenConversion)
#include "tst_screenconversion.moc"
