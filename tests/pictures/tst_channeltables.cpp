// The per-channel tables that stand in for Little CMS on 8-bit pixels of a
// matrix profile: for which profiles they are made, and what they give.
#include "iccfixtures.h"
#include "pictures/channeltables.h"
#include "pictures/iccprofile.h"

#include <QTest>

using iccfixtures::Space;
using pictures::ChannelTables;
using pictures::IccProfile;

class TestChannelTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void madeFor_data();
    void madeFor();
    void everyColourOfAGrid_data();
    void everyColourOfAGrid();
};

void TestChannelTables::madeFor_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<bool>("made");
    QTest::newRow("Display P3") << iccfixtures::displayP3() << true;
    QTest::newRow("Adobe RGB") << iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc")) << true;
    QTest::newRow("swapped red and green")
        << iccfixtures::colord(QStringLiteral("SwappedRedAndGreen.icc")) << true;
    QTest::newRow("a profile with tables") << iccfixtures::p3Table(9) << false;
    QTest::newRow("grey") << iccfixtures::greyGamma(2.2) << false;
}

void TestChannelTables::madeFor()
{
    QFETCH(QByteArray, icc);
    QFETCH(bool, made);
    QString reason;
    const IccProfile profile = IccProfile::fromBytes(icc, &reason);
    QVERIFY2(!profile.isNull(), qPrintable(reason));
    QCOMPARE(bool(profile.channelTables()), made);
}

void TestChannelTables::everyColourOfAGrid_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<Space>("space");
    QTest::newRow("Display P3") << iccfixtures::displayP3() << Space::DisplayP3;
    QTest::newRow("Adobe RGB") << iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc"))
                               << Space::AdobeRgb;
}

// Every third level of each channel, out-of-gamut colours included, and
// the alpha of each kept.
void TestChannelTables::everyColourOfAGrid()
{
    QFETCH(QByteArray, icc);
    QFETCH(Space, space);
    QString reason;
    const IccProfile profile = IccProfile::fromBytes(icc, &reason);
    const ChannelTables *tables = profile.channelTables();
    QVERIFY(tables);
    int worst = 0;
    QRgb worstAt = 0;
    for (int r = 0; r < 256; r += 3) {
        for (int g = 0; g < 256; g += 3) {
            for (int b = 0; b < 256; b += 3) {
                const QRgb in = qRgba(r, g, b, (r + g + b) & 0xFF);
                const int d = iccfixtures::channelDistance(tables->convert(in),
                                                           iccfixtures::expectedSrgb(space, in));
                if (d > worst) {
                    worst = d;
                    worstAt = in;
                }
            }
        }
    }
    QVERIFY2(worst <= 1, qPrintable(QString::number(worstAt, 16)));
}

QTEST_GUILESS_MAIN(TestChannelTables)
#include "tst_channeltables.moc"
