// Reading ICC profiles: what passes, what a damaged or hostile one is told
// as, and the description the read-out shows.
#include "iccfixtures.h"
#include "pictures/iccprofile.h"

#include <QTest>
#include <QtEndian>

using pictures::IccProfile;

namespace {

QByteArray withBe32(QByteArray icc, qsizetype at, quint32 value)
{
    qToBigEndian(value, icc.data() + at);
    return icc;
}

} // namespace

class TestIccProfile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void accepted_data();
    void accepted();
    void rejected_data();
    void rejected();
    void description_data();
    void description();
    void onlyDeclaredBytesAreKept();
};

void TestIccProfile::accepted_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<IccProfile::Space>("space");
    QTest::newRow("Display P3 (matrix)") << iccfixtures::displayP3() << IccProfile::Space::Rgb;
    QTest::newRow("P3 in a table") << iccfixtures::p3Table() << IccProfile::Space::Rgb;
    QTest::newRow("grey") << iccfixtures::greyGamma(1.8) << IccProfile::Space::Grey;
    QTest::newRow("AdobeRGB1998.icc") << iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc"))
                                      << IccProfile::Space::Rgb;
    QTest::newRow("SwappedRedAndGreen.icc")
        << iccfixtures::colord(QStringLiteral("SwappedRedAndGreen.icc")) << IccProfile::Space::Rgb;
}

void TestIccProfile::accepted()
{
    QFETCH(QByteArray, icc);
    QFETCH(IccProfile::Space, space);
    QVERIFY2(!icc.isEmpty(), "the profile is there (colord-data installed)");
    QString reason;
    const IccProfile profile = IccProfile::fromBytes(icc, &reason);
    QVERIFY2(!profile.isNull(), qPrintable(reason));
    QVERIFY(reason.isEmpty());
    QCOMPARE(profile.space(), space);
    QVERIFY(profile.handle());
}

void TestIccProfile::rejected_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QString>("reason");
    const QByteArray p3 = iccfixtures::displayP3();
    const quint32 tags = qFromBigEndian<quint32>(p3.constData() + 128);
    QTest::newRow("empty") << QByteArray() << QStringLiteral("ICC プロファイルが短すぎます。");
    QTest::newRow("header only") << p3.first(100) << QStringLiteral("ICC プロファイルが短すぎます。");
    QTest::newRow("truncated") << p3.first(p3.size() - 40)
                               << QStringLiteral("ICC プロファイルが途中で切れています。");
    QTest::newRow("size field past the end")
        << withBe32(p3, 0, quint32(p3.size()) + 1)
        << QStringLiteral("ICC プロファイルが途中で切れています。");
    QTest::newRow("size field 4 GB") << withBe32(p3, 0, 0xFFFFFFFFu)
                                     << QStringLiteral("ICC プロファイルが途中で切れています。");
    QTest::newRow("size field too small") << withBe32(p3, 0, 20)
                                          << QStringLiteral("ICC プロファイルの見出しが壊れています。");
    QTest::newRow("no acsp") << withBe32(p3, 36, 0x41424344)
                             << QStringLiteral("ICC プロファイルの見出しが壊れています。");
    QTest::newRow("tag count 2^31") << withBe32(p3, 128, 0x80000000u)
                                    << QStringLiteral("ICC プロファイルのタグの数 (2147483648) が大きさに合いません。");
    QTest::newRow("tag count one too many")
        << withBe32(p3, 128, quint32((p3.size() - 132) / 12 + 1))
        << QStringLiteral("ICC プロファイルのタグの数 (%1) が大きさに合いません。")
               .arg((p3.size() - 132) / 12 + 1);
    QTest::newRow("tag offset past the end")
        << withBe32(p3, 132 + 4, quint32(p3.size()))
        << QStringLiteral("ICC プロファイルのタグがプロファイルの外を指しています。");
    QTest::newRow("tag size past the end")
        << withBe32(p3, 132 + 12 * (tags - 1) + 8, 0xFFFFFFF0u)
        << QStringLiteral("ICC プロファイルのタグがプロファイルの外を指しています。");
    QTest::newRow("tag inside the header")
        << withBe32(p3, 132 + 4, 64)
        << QStringLiteral("ICC プロファイルのタグがプロファイルの外を指しています。");
    QTest::newRow("CMYK") << withBe32(p3, 16, 0x434D594B)
                          << QStringLiteral("ICC プロファイルの色空間 (CMYK) には対応していません。");
    QTest::newRow("device link") << withBe32(p3, 12, 0x6C696E6B)
                                 << QStringLiteral("この種類の ICC プロファイル (link) では画像の色を変換できません。");
    QTest::newRow("PCS neither XYZ nor Lab")
        << withBe32(p3, 20, 0x52474220)
        << QStringLiteral("ICC プロファイルの接続色空間 (RGB) が正しくありません。");
    // The description's record count past its tag's end.
    const qsizetype tagTable = 132;
    qsizetype descAt = -1;
    for (quint32 i = 0; i < tags; ++i) {
        if (p3.mid(tagTable + 12 * i, 4) == "desc")
            descAt = qFromBigEndian<quint32>(p3.constData() + tagTable + 12 * i + 4);
    }
    QVERIFY(descAt > 0 && p3.mid(descAt, 4) == "mluc");
    QTest::newRow("text records past the tag's end")
        << withBe32(p3, descAt + 8, 0x01090001)
        << QStringLiteral("ICC プロファイルの文字列のタグが壊れています。");
    QByteArray hugeButTrue(17 << 20, '\0');
    hugeButTrue.replace(0, p3.size(), p3);
    QTest::newRow("larger than 16 MB")
        << withBe32(hugeButTrue, 0, quint32(hugeButTrue.size()))
        << QStringLiteral("ICC プロファイルが大きすぎます (16 MB まで)。");
}

void TestIccProfile::rejected()
{
    QFETCH(QByteArray, icc);
    QFETCH(QString, reason);
    QString told;
    const IccProfile profile = IccProfile::fromBytes(icc, &told);
    QVERIFY(profile.isNull());
    QCOMPARE(told, reason);
}

void TestIccProfile::description_data()
{
    QTest::addColumn<QByteArray>("icc");
    QTest::addColumn<QString>("description");
    QTest::newRow("English only") << iccfixtures::describedP3(QStringLiteral("Display P3"))
                                  << QStringLiteral("Display P3");
    QTest::newRow("Japanese preferred")
        << iccfixtures::describedP3(QStringLiteral("Wide"), QStringLiteral("広色域ディスプレイ"))
        << QStringLiteral("広色域ディスプレイ");
    QTest::newRow("control characters become spaces")
        << iccfixtures::describedP3(QStringLiteral("Line\none\ttwo\x1b[31m"))
        << QStringLiteral("Line one two [31m");
    QTest::newRow("empty") << iccfixtures::describedP3(QString())
                           << QStringLiteral("名前のないプロファイル");
    QTest::newRow("very long") << iccfixtures::describedP3(QString(200, u'x'))
                               << QString(79, u'x') + QChar(u'…');
    QTest::newRow("colord's Adobe RGB") << iccfixtures::colord(QStringLiteral("AdobeRGB1998.icc"))
                                        << QStringLiteral("Adobe RGB (1998) 互換");
}

void TestIccProfile::description()
{
    QFETCH(QByteArray, icc);
    QFETCH(QString, description);
    QString reason;
    const IccProfile profile = IccProfile::fromBytes(icc, &reason);
    QVERIFY2(!profile.isNull(), qPrintable(reason));
    QCOMPARE(profile.description(), description);
}

void TestIccProfile::onlyDeclaredBytesAreKept()
{
    const QByteArray p3 = iccfixtures::displayP3();
    QString reason;
    const IccProfile profile = IccProfile::fromBytes(p3 + QByteArray(100, 'z'), &reason);
    QVERIFY2(!profile.isNull(), qPrintable(reason));
    QCOMPARE(profile.bytes(), p3);
}

QTEST_GUILESS_MAIN(TestIccProfile)
#include "tst_iccprofile.moc"
