#include "contrasttable/contrasttablehost.h"
#include "contrasttable/contrasttablemodel.h"
#include "contrasttable/contrasttablewindow.h"
#include "contrasttable/contrastcelldelegate.h"

#include "core/contrast.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include <memory>
#include <utility>

using contrasttable::ContrastTableModel;
using contrasttable::ContrastTableWindow;
using Pair = std::pair<core::ColorValue, core::ColorValue>;

namespace {

// Colour values as their codes read, RRGGBB.
core::ColorValue code(std::uint32_t rrggbb)
{
    return core::MakeRgb(int(rrggbb >> 16), int((rrggbb >> 8) & 255), int(rrggbb & 255));
}

// Stands for the main window: a palette, and the pairs made current.
class FakeHost final : public contrasttable::ContrastTableHost
{
public:
    QList<core::ColorValue> palette;
    QList<Pair> pairs;
    mutable int reads = 0;

    QList<core::ColorValue> paletteColors() const override
    {
        ++reads;
        return palette;
    }
    void makeCurrentPair(core::ColorValue text, core::ColorValue back) override { pairs.append({text, back}); }
};

// A palette as the slots hold it: repeats, and a value beyond 24 bits that
// shows as white.
const QList<core::ColorValue> kRepeats{
    code(0xFFFFFF), code(0x000000), code(0xFFFFFF), code(0x777777), code(0x777777),
    code(0x767676), 0x1FFFFFF,      code(0x0000FF), code(0x000000), code(0xFFFF00),
};
const QList<core::ColorValue> kDistinct{code(0xFFFFFF), code(0x000000), code(0x777777),
                                        code(0x767676), code(0x0000FF), code(0xFFFF00)};

QString expectedLevel(double ratio)
{
    if (ratio >= 7.0)
        return QStringLiteral("AAA");
    if (ratio >= 4.5)
        return QStringLiteral("AA");
    if (ratio >= 3.0)
        return QStringLiteral("AA 大");
    return {};
}

} // namespace

class TestContrastTable : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void distinctColoursInFirstOrder_data();
    void distinctColoursInFirstOrder();
    void cellsAgreeWithTheContrastFunction();
    void publishedPairs_data();
    void publishedPairs();
    void headersNameTheColours();
    void filterHidesPairsBelowAa();
    void filterKeepsAPairOfTheLastColumn();
    void clickMakesThePairCurrent();
    void enterMakesThePairCurrent();
    void hiddenPairCannotBeChosen();
    void followsThePalette();
    void hiddenWindowCatchesUpWhenShown();
    void samePaletteResetsNothing();
    void accessibleTextOfEachCell();
    void everyControlHasAnAccessibleName();
    void selectedCellTextIsLegible_data();
    void selectedCellTextIsLegible();
    void escapeCloses();

private:
    QTableView *table() const { return m_window->findChild<QTableView *>(QStringLiteral("ContrastTable")); }
    QCheckBox *onlyAa() const { return m_window->findChild<QCheckBox *>(QStringLiteral("OnlyAA")); }
    ContrastTableModel *model() const { return m_window->model(); }
    void clickCell(int row, int column);

    std::unique_ptr<FakeHost> m_host;
    std::unique_ptr<ContrastTableWindow> m_window;
};

void TestContrastTable::init()
{
    m_host = std::make_unique<FakeHost>();
    m_host->palette = kRepeats;
    m_window = std::make_unique<ContrastTableWindow>(*m_host, nullptr);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestContrastTable::cleanup()
{
    m_window.reset();
    m_host.reset();
}

void TestContrastTable::clickCell(int row, int column)
{
    const QModelIndex index = model()->index(row, column);
    table()->scrollTo(index);
    const QRect rect = table()->visualRect(index);
    QVERIFY(rect.isValid());
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, rect.center());
}

void TestContrastTable::distinctColoursInFirstOrder_data()
{
    QTest::addColumn<QList<core::ColorValue>>("palette");
    QTest::addColumn<QList<core::ColorValue>>("distinct");
    QTest::newRow("repeats") << kRepeats << kDistinct;
    QTest::newRow("one colour forty times") << QList<core::ColorValue>(40, code(0x123456))
                                            << QList<core::ColorValue>{code(0x123456)};
    QTest::newRow("a high bit is not a colour of its own")
        << QList<core::ColorValue>{0x7F000000 | code(0xABCDEF), code(0xABCDEF), -1}
        << QList<core::ColorValue>{code(0xABCDEF), code(0xFFFFFF)};
}

void TestContrastTable::distinctColoursInFirstOrder()
{
    QFETCH(QList<core::ColorValue>, palette);
    QFETCH(QList<core::ColorValue>, distinct);
    m_host->palette = palette;
    m_window->paletteChanged();
    QCOMPARE(model()->colours(), distinct);
    QCOMPARE(model()->rowCount(), distinct.size());
    QCOMPARE(model()->columnCount(), distinct.size());
}

void TestContrastTable::cellsAgreeWithTheContrastFunction()
{
    const int n = int(kDistinct.size());
    QCOMPARE(model()->rowCount(), n);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const QModelIndex i = model()->index(r, c);
            const double ratio = core::ContrastRatio(kDistinct[r], kDistinct[c]);
            QCOMPARE(i.data(ContrastTableModel::TextColorRole).toInt(), kDistinct[r]);
            QCOMPARE(i.data(ContrastTableModel::BackColorRole).toInt(), kDistinct[c]);
            QCOMPARE(i.data(ContrastTableModel::RatioRole).toDouble(), ratio);
            // "4.47 : 1" as the contrast row shows it, less its " : 1".
            QCOMPARE(i.data(ContrastTableModel::RatioTextRole).toString() + QStringLiteral(" : 1"),
                     core::RatioText(ratio));
            QCOMPARE(i.data(ContrastTableModel::LevelRole).toString(), expectedLevel(ratio));
        }
    }
}

void TestContrastTable::publishedPairs_data()
{
    QTest::addColumn<std::uint32_t>("text");
    QTest::addColumn<std::uint32_t>("back");
    QTest::addColumn<QString>("shown");
    QTest::newRow("black on white") << 0x000000u << 0xFFFFFFu << QStringLiteral("21.00 AAA");
    QTest::newRow("white on black, the same") << 0xFFFFFFu << 0x000000u << QStringLiteral("21.00 AAA");
    QTest::newRow("777777 just misses AA") << 0x777777u << 0xFFFFFFu << QStringLiteral("4.47 AA 大");
    QTest::newRow("767676 meets it") << 0x767676u << 0xFFFFFFu << QStringLiteral("4.54 AA");
    QTest::newRow("blue on black, below 3") << 0x0000FFu << 0x000000u << QStringLiteral("2.44");
    QTest::newRow("a colour on itself") << 0xFFFF00u << 0xFFFF00u << QStringLiteral("1.00");
    QTest::newRow("yellow on blue") << 0xFFFF00u << 0x0000FFu << QStringLiteral("8.00 AAA");
}

void TestContrastTable::publishedPairs()
{
    QFETCH(std::uint32_t, text);
    QFETCH(std::uint32_t, back);
    QFETCH(QString, shown);
    const int r = int(kDistinct.indexOf(code(text)));
    const int c = int(kDistinct.indexOf(code(back)));
    QCOMPARE(model()->index(r, c).data().toString(), shown);
}

void TestContrastTable::headersNameTheColours()
{
    QCOMPARE(model()->headerData(2, Qt::Vertical).toString(), QStringLiteral("777777"));
    QCOMPARE(model()->headerData(2, Qt::Vertical, Qt::AccessibleTextRole).toString(),
             QStringLiteral("文字 777777"));
    QCOMPARE(model()->headerData(4, Qt::Horizontal, Qt::AccessibleTextRole).toString(),
             QStringLiteral("背景 0000FF"));
    // A swatch of the colour beside its code.
    const QPixmap swatch = model()->headerData(5, Qt::Horizontal, Qt::DecorationRole).value<QPixmap>();
    QVERIFY(!swatch.isNull());
    QCOMPARE(swatch.toImage().pixelColor(swatch.width() / 2, swatch.height() / 2), QColor(255, 255, 0));
    QVERIFY(table()->horizontalHeader()->isVisible());
    QVERIFY(table()->verticalHeader()->isVisible());
}

void TestContrastTable::filterHidesPairsBelowAa()
{
    onlyAa()->click();
    QVERIFY(model()->onlyAa());
    const int n = int(kDistinct.size());
    for (int r = 0; r < n; ++r) {
        bool rowHasOne = false;
        for (int c = 0; c < n; ++c) {
            const QModelIndex i = model()->index(r, c);
            const bool passes = core::ContrastRatio(kDistinct[r], kDistinct[c]) >= 4.5;
            rowHasOne |= passes;
            QCOMPARE(i.data(ContrastTableModel::ShownRole).toBool(), passes);
            QCOMPARE(i.data().toString().isEmpty(), !passes);
            QCOMPARE(bool(i.flags() & Qt::ItemIsEnabled), passes);
        }
        QCOMPARE(table()->isRowHidden(r), !rowHasOne);
    }
    // Without black, 777777 meets AA with nothing: its row and column go.
    m_host->palette = {code(0xFFFFFF), code(0x777777), code(0x767676), code(0xFFFF00)};
    m_window->paletteChanged();
    QVERIFY(table()->isRowHidden(1));
    QVERIFY(table()->isColumnHidden(1));
    QVERIFY(!table()->isRowHidden(2));
    QVERIFY(!table()->isColumnHidden(0));
    m_host->palette = kRepeats;
    m_window->paletteChanged();
    onlyAa()->click();
    for (int r = 0; r < n; ++r) {
        QVERIFY(!table()->isRowHidden(r));
        QVERIFY(!table()->isColumnHidden(r));
        QVERIFY(!model()->index(r, r).data().toString().isEmpty());
    }
}

void TestContrastTable::filterKeepsAPairOfTheLastColumn()
{
    onlyAa()->click();
    // White meets AA with 767676 alone, the last colour; 999999 with nothing.
    m_host->palette = {code(0xFFFFFF), code(0x999999), code(0x767676)};
    m_window->paletteChanged();
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(table()->isRowHidden(i), i == 1);
        QCOMPARE(table()->isColumnHidden(i), i == 1);
    }
    QCOMPARE(model()->index(0, 2).data(ContrastTableModel::LevelRole).toString(), QStringLiteral("AA"));
    clickCell(0, 2);
    QCOMPARE(m_host->pairs, (QList<Pair>{{code(0xFFFFFF), code(0x767676)}}));
}

void TestContrastTable::clickMakesThePairCurrent()
{
    clickCell(1, 0);
    clickCell(5, 4);
    const QList<Pair> expected{{code(0x000000), code(0xFFFFFF)}, {code(0xFFFF00), code(0x0000FF)}};
    QCOMPARE(m_host->pairs, expected);
}

void TestContrastTable::enterMakesThePairCurrent()
{
    table()->setFocus();
    table()->setCurrentIndex(model()->index(3, 0));
    QTest::keyClick(table(), Qt::Key_Right);
    QTest::keyClick(table(), Qt::Key_Left);
    QTest::keyClick(table(), Qt::Key_Return);
    QCOMPARE(m_host->pairs, (QList<Pair>{{code(0x767676), code(0xFFFFFF)}}));
}

void TestContrastTable::hiddenPairCannotBeChosen()
{
    onlyAa()->click();
    // 767676 on white passes, on 777777 it does not.
    clickCell(3, 2);
    QVERIFY(m_host->pairs.isEmpty());
    clickCell(3, 0);
    QCOMPARE(m_host->pairs, (QList<Pair>{{code(0x767676), code(0xFFFFFF)}}));
}

void TestContrastTable::followsThePalette()
{
    m_host->palette[0] = code(0x336699);
    m_window->paletteChanged();
    QCOMPARE(model()->colours().first(), code(0x336699));
    QCOMPARE(model()->colours().size(), kDistinct.size() + 1); // white is still in slot 6
    const double ratio = core::ContrastRatio(code(0x336699), code(0x000000));
    QCOMPARE(model()->index(0, 1).data(ContrastTableModel::RatioRole).toDouble(), ratio);
}

void TestContrastTable::hiddenWindowCatchesUpWhenShown()
{
    m_window->hide();
    const int before = m_host->reads;
    m_host->palette = {code(0x112233), code(0x445566)};
    m_window->paletteChanged();
    m_window->paletteChanged();
    QCOMPARE(m_host->reads, before);
    m_window->show();
    QCOMPARE(m_host->reads, before + 1);
    QCOMPARE(model()->colours(), m_host->palette);
}

void TestContrastTable::samePaletteResetsNothing()
{
    QSignalSpy resets(model(), &QAbstractItemModel::modelReset);
    m_host->palette[2] = code(0x000000); // a repeat for a repeat: the same distinct colours
    m_window->paletteChanged();
    m_window->paletteChanged();
    QCOMPARE(resets.count(), 0);
    m_host->palette.swapItemsAt(0, 1); // black first now
    m_window->paletteChanged();
    QCOMPARE(resets.count(), 1);
    QCOMPARE(model()->colours().first(), code(0x000000));
}

void TestContrastTable::accessibleTextOfEachCell()
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(table());
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("文字色と背景色の組み合わせ"));
    QAccessibleTableInterface *grid = iface->tableInterface();
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), int(kDistinct.size()));
    QCOMPARE(grid->columnCount(), int(kDistinct.size()));
    QCOMPARE(grid->cellAt(2, 0)->text(QAccessible::Name),
             QStringLiteral("文字 777777、背景 FFFFFF、4.47 : 1、AA 大"));
    QCOMPARE(grid->cellAt(1, 0)->text(QAccessible::Name),
             QStringLiteral("文字 000000、背景 FFFFFF、21.00 : 1、AAA"));
    QCOMPARE(grid->cellAt(4, 1)->text(QAccessible::Name),
             QStringLiteral("文字 0000FF、背景 000000、2.44 : 1、レベルなし"));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(m_window.get());
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("コントラスト表"));
    QCOMPARE(m_window->windowTitle(), QStringLiteral("コントラスト表"));
}

void TestContrastTable::everyControlHasAnAccessibleName()
{
    for (QWidget *w : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(iface && !iface->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
    }
    // The button where the headers meet is a control of the table's own.
    auto *corner = table()->findChild<QAbstractButton *>();
    QVERIFY(corner);
    QVERIFY(!QAccessible::queryAccessibleInterface(corner)->text(QAccessible::Name).isEmpty());
}

void TestContrastTable::selectedCellTextIsLegible_data()
{
    QTest::addColumn<QColor>("highlight");
    QTest::addColumn<QColor>("highlightedText");
    QTest::addColumn<QColor>("shown");
    // White on the usual mid blue reads 3.7 : 1; black reads 5.7 : 1.
    QTest::newRow("white on 308CC6") << QColor(0x30, 0x8C, 0xC6) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("white on navy stays") << QColor(0, 0, 0x80) << QColor(Qt::white) << QColor(Qt::white);
    QTest::newRow("black on pale yellow stays") << QColor(0xFF, 0xFF, 0xC0) << QColor(Qt::black) << QColor(Qt::black);
    QTest::newRow("grey on grey") << QColor(0x60, 0x60, 0x60) << QColor(0x90, 0x90, 0x90) << QColor(Qt::white);
}

void TestContrastTable::selectedCellTextIsLegible()
{
    QFETCH(QColor, highlight);
    QFETCH(QColor, highlightedText);
    QFETCH(QColor, shown);
    QPalette palette = table()->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, highlight);
        palette.setColor(group, QPalette::HighlightedText, highlightedText);
    }
    table()->setPalette(palette);
    clickCell(1, 2);
    QStyleOptionViewItem option;
    option.initFrom(table());
    option.state |= QStyle::State_Selected;
    QCOMPARE(contrasttable::ContrastCellDelegate::selectedTextColor(option), shown);

    // What the table paints in the selected cell's lower part: the text
    // (smoothed, on the style's shaded highlight) lies on the side of the
    // colour chosen, darker or lighter than the highlight.
    const QModelIndex cell = model()->index(1, 2);
    QVERIFY(table()->selectionModel()->isSelected(cell));
    const QImage shot = table()->viewport()->grab(table()->visualRect(cell)).toImage();
    const int highlightGrey = qGray(highlight.rgb());
    int farthest = 0;
    for (int y = shot.height() * 3 / 5 + 3; y < shot.height() - 3; ++y) {
        for (int x = 3; x < shot.width() - 3; ++x) {
            const int off = qGray(shot.pixel(x, y)) - highlightGrey;
            if (std::abs(off) > std::abs(farthest))
                farthest = off;
        }
    }
    QVERIFY2(std::abs(farthest) > 40, qPrintable(QString::number(farthest)));
    QCOMPARE(farthest > 0, qGray(shown.rgb()) > highlightGrey);
}

void TestContrastTable::escapeCloses()
{
    table()->setFocus();
    QTest::keyClick(table(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
}

QTEST_MAIN(TestContrastTable)
#include "tst_contrasttable.moc"
