#include "recent/recentcolours.h"
#include "recent/recentrow.h"
#include "recent/recentswatch.h"
#include "recent/recenttool.h"

#include "desktop/settings.h"

#include <QAccessible>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <memory>

using recent::RecentColours;

namespace {

core::ColorValue code(std::uint32_t rrggbb)
{
    return core::MakeRgb(int(rrggbb >> 16), int((rrggbb >> 8) & 255), int(rrggbb & 255));
}

RecentColours listOf(std::initializer_list<std::uint32_t> codesOldestFirst)
{
    RecentColours list;
    for (std::uint32_t c : codesOldestFirst)
        list.add(code(c));
    return list;
}

class FakeHost final : public recent::RecentHost
{
public:
    QList<core::ColorValue> applied;
    void applyColor(core::ColorValue colour) override { applied.append(colour); }
};

} // namespace

class TestRecent : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newestFirstAndDistinct_data();
    void newestFirstAndDistinct();
    void atMostTwelve();
    void textRoundTrip();
    void damagedEntriesAreDropped_data();
    void damagedEntriesAreDropped();
    void swatchesNamedAndDescribed();
    void clickAppliesTheColour();
    void emptySwatchDoesNothing();
    void twoWindowsKeepEachOthersColours();
};

void TestRecent::newestFirstAndDistinct_data()
{
    QTest::addColumn<QList<core::ColorValue>>("applied");
    QTest::addColumn<QList<core::ColorValue>>("row");
    const auto r = code(0xFF0000), g = code(0x00FF00), b = code(0x0000FF);
    QTest::newRow("none") << QList<core::ColorValue>{} << QList<core::ColorValue>{};
    QTest::newRow("newest first") << QList{r, g, b} << QList{b, g, r};
    QTest::newRow("a repeat moves to the front") << QList{r, g, b, r} << QList{r, b, g};
    QTest::newRow("the first again changes nothing") << QList{r, g, g, g} << QList{g, r};
    QTest::newRow("only the low 24 bits count") << QList{r, g, 0x7F000000 | r} << QList{r, g};
}

void TestRecent::newestFirstAndDistinct()
{
    QFETCH(QList<core::ColorValue>, applied);
    QFETCH(QList<core::ColorValue>, row);
    RecentColours list;
    for (core::ColorValue c : applied)
        list.add(c);
    QCOMPARE(list.colours(), row);
}

void TestRecent::atMostTwelve()
{
    RecentColours list;
    for (int i = 1; i <= 20; ++i)
        QVERIFY(list.add(code(std::uint32_t(i))));
    QCOMPARE(list.colours().size(), 12);
    QCOMPARE(list.colours().front(), code(20));
    QCOMPARE(list.colours().back(), code(9));
    // The oldest kept comes to the front again, and none goes.
    QVERIFY(list.add(code(9)));
    QCOMPARE(list.colours().front(), code(9));
    QCOMPARE(list.colours().back(), code(10));
    QCOMPARE(list.colours().size(), 12);
    QVERIFY(!list.add(code(9)));
}

void TestRecent::textRoundTrip()
{
    const RecentColours list = listOf({0x0A0B0C, 0xFFFFFF, 0x000000});
    QCOMPARE(list.toText(), QStringLiteral("000000,FFFFFF,0A0B0C"));
    QCOMPARE(RecentColours::fromText(list.toText()), list);
    QVERIFY(RecentColours::fromText(QString()).isEmpty());
    RecentColours twelve;
    for (int i = 0; i < 12; ++i)
        twelve.add(code(std::uint32_t(i * 0x111111 % 0x1000000)));
    QCOMPARE(RecentColours::fromText(twelve.toText()), twelve);
}

void TestRecent::damagedEntriesAreDropped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<core::ColorValue>>("row");
    const auto r = code(0xFF0000), g = code(0x00FF00);
    const QList<core::ColorValue> none;
    QTest::newRow("lower case") << QStringLiteral("ff0000") << none;
    QTest::newRow("short code") << QStringLiteral("FF000") << none;
    QTest::newRow("long code") << QStringLiteral("FF00000") << none;
    QTest::newRow("not hexadecimal") << QStringLiteral("FF00G0") << none;
    QTest::newRow("a sign") << QStringLiteral("+F0000") << none;
    QTest::newRow("other digits") << QStringLiteral("١٢٣٤٥٦") << none;
    QTest::newRow("a hash") << QStringLiteral("#FF000") << none;
    QTest::newRow("a list of the settings file") << QStringLiteral("@Invalid()") << none;
    QTest::newRow("one good, one damaged") << QStringLiteral("FF0000,00FF0X") << QList{r};
    QTest::newRow("damaged first") << QStringLiteral("00FF0X,FF0000,00FF00") << QList{r, g};
    QTest::newRow("an empty entry") << QStringLiteral("FF0000,,00FF00") << QList{r, g};
    QTest::newRow("a trailing comma") << QStringLiteral("FF0000,") << QList{r};
    QTest::newRow("spaces") << QStringLiteral("FF0000, 00FF00") << QList{r};
    QTest::newRow("a repeat") << QStringLiteral("FF0000,00FF00,FF0000") << QList{r, g};
    QList<core::ColorValue> twelve;
    for (std::uint32_t i = 1; i <= 12; ++i)
        twelve << code(i);
    QTest::newRow("thirteen")
        << QStringLiteral("000001,000002,000003,000004,000005,000006,000007,000008,000009,00000A,00000B,00000C,00000D")
        << twelve;
    QTest::newRow("thirteen, one damaged")
        << QStringLiteral("000001,000002,000003,000004,000005,000006,00000?,000007,000008,000009,00000A,00000B,00000C")
        << twelve;
}

void TestRecent::damagedEntriesAreDropped()
{
    QFETCH(QString, text);
    QFETCH(QList<core::ColorValue>, row);
    QCOMPARE(RecentColours::fromText(text).colours(), row);
}

void TestRecent::swatchesNamedAndDescribed()
{
    FakeHost host;
    recent::RecentRow row(host, nullptr);
    row.showColours(listOf({0x123456, 0xABCDEF}));
    QCOMPARE(row.accessibleName(), QStringLiteral("最近の色"));
    QCOMPARE(row.title(), QStringLiteral("最近の色"));
    for (int i = 0; i < RecentColours::kMax; ++i) {
        recent::RecentSwatch *s = row.findChild<recent::RecentSwatch *>(QStringLiteral("Recent(%1)").arg(i));
        QVERIFY(s);
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(s);
        QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("最近の色 %1").arg(i + 1));
        const QString expected = i == 0 ? QStringLiteral("ABCDEF") : i == 1 ? QStringLiteral("123456") : QStringLiteral("空き");
        QCOMPARE(iface->text(QAccessible::Description), expected);
        QCOMPARE(s->isEnabled(), i < 2);
    }
}

void TestRecent::clickAppliesTheColour()
{
    FakeHost host;
    recent::RecentRow row(host, nullptr);
    row.showColours(listOf({0x123456, 0xABCDEF}));
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTest::mouseClick(row.findChild<recent::RecentSwatch *>(QStringLiteral("Recent(1)")), Qt::LeftButton);
    auto *first = row.findChild<recent::RecentSwatch *>(QStringLiteral("Recent(0)"));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    QCOMPARE(host.applied, (QList<core::ColorValue>{code(0x123456), code(0xABCDEF)}));
}

void TestRecent::emptySwatchDoesNothing()
{
    FakeHost host;
    recent::RecentRow row(host, nullptr);
    row.showColours(listOf({0x123456}));
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    QTest::mouseClick(row.findChild<recent::RecentSwatch *>(QStringLiteral("Recent(5)")), Qt::LeftButton);
    QVERIFY(host.applied.isEmpty());
    // A shorter list empties the swatches beyond it.
    row.showColours(RecentColours{});
    QVERIFY(!row.findChild<recent::RecentSwatch *>(QStringLiteral("Recent(0)"))->isEnabled());
}

void TestRecent::twoWindowsKeepEachOthersColours()
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.path()));
    FakeHost host;
    QWidget firstWindow, secondWindow;
    recent::RecentTool first(host, &firstWindow), second(host, &secondWindow);
    first.startUp();
    second.startUp();
    // Each window applies text colours in turn; each save is queued.
    auto apply = [](recent::RecentTool &tool, std::uint32_t rrggbb) {
        history::PairState before;
        history::PairState after = before;
        after.text = code(rrggbb);
        tool.stepRecorded(before, after);
        QCoreApplication::processEvents();
    };
    apply(first, 0xFF0000);
    apply(second, 0x00FF00);
    apply(first, 0x0000FF);
    apply(second, 0xFF0000); // already the first's: it moves to the front
    const QList<core::ColorValue> all{code(0xFF0000), code(0x0000FF), code(0x00FF00)};
    QCOMPARE(RecentColours::fromText(desktop::readSetting(recent::RecentTool::kSettingKey)).colours(), all);
    QCOMPARE(second.colours().colours(), all);
    // The next start of either window shows all of them.
    first.startUp();
    QCOMPARE(first.colours().colours(), all);
    qunsetenv("XDG_CONFIG_HOME");
}

QTEST_MAIN(TestRecent)
#include "tst_recent.moc"
