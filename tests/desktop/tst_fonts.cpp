// The design's two Japanese faces resolve to one installed family each, so
// that Qt does not work out a fallback chain for every font at start-up, and
// the face drawn is the one the longer list would have chosen.
#include "desktop/fonts.h"

#include <QFontInfo>
#include <QTest>

class TestFonts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void oneInstalledFamily_data();
    void oneInstalledFamily();
};

void TestFonts::oneInstalledFamily_data()
{
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");

    QTest::newRow("gothic") << desktop::kGothic << QStringLiteral("IPAGothic");
    QTest::newRow("proportional gothic") << desktop::kPGothic << QStringLiteral("IPAPGothic");
}

void TestFonts::oneInstalledFamily()
{
    QFETCH(QString, face);
    QFETCH(QString, family);

    for (const bool bold : {false, true}) {
        const QFont font = desktop::designFont(face, 11.25, bold);
        QCOMPARE(font.families(), QStringList{family});
        const QFontInfo drawn(font);
        QCOMPARE(drawn.family(), family);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.pointSizeF(), 11.25);
    }
}

QTEST_MAIN(TestFonts)
#include "tst_fonts.moc"
