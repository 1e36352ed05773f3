// The extended view's everyday moves through the running main window: undo
// and redo, the swap, the recent colours, the contrast table, the keys, and
// the window's place on the screen.
#include "form1fixture.h"

#include "contrasttable/contrasttablemodel.h"
#include "contrasttable/contrasttablewindow.h"
#include "desktop/settings.h"
#include "extended/extendedview.h"
#include "extended/namereadout.h"
#include "recent/recentswatch.h"
#include "recent/recenttool.h"

#include <QAccessible>
#include <QFile>
#include <QScreen>
#include <QTableView>

using core::ColorValue;
using core::Target;

namespace {

ColorValue rgb(std::uint32_t rrggbb)
{
    return core::MakeRgb(int(rrggbb >> 16), int((rrggbb >> 8) & 255), int(rrggbb & 255));
}

// The palette the cases start from: six colours, grey after them.
const std::array<std::uint32_t, 6> kSlots{0xFF0000, 0x0000FF, 0x777777, 0xFFFF00, 0x123456, 0xFFFFFF};

struct Pair
{
    ColorValue text;
    ColorValue back;
    Target target;
    friend bool operator==(const Pair &, const Pair &) = default;
};

char *toString(const Pair &p)
{
    return QTest::toString(QStringLiteral("{%1 on %2, %3}")
                               .arg(core::HexCode(core::SplitRgb(p.text)), core::HexCode(core::SplitRgb(p.back)),
                                    p.target == Target::Text ? QStringLiteral("text") : QStringLiteral("background")));
}

} // namespace

class TestForm1Everyday : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void undoAndRedo_data();
    void undoAndRedo();
    void oneDragIsOneStep();
    void stepsRecordedWithTheViewClosed();
    void undoKeysInAHexFieldAreItsOwn();
    void swapKeepsTheTarget();
    void recentColoursNewestFirst();
    void recentColoursRemembered();
    void damagedRecentEntryIsDropped();
    void contrastTableMakesThePairInOneStep();
    void contrastTableFollowsThePalette();
    void cssNameOfTheEditedColour();
    void screenPickKeyDoesWhatTheButtonDoes();
    void shortcutsInToolTips();
    void everyNewControlNamed();
    void wholeWindowFitsA1366x768WorkArea();
    void grownWindowMovesUpIntoTheWorkArea();

private:
    Pair pair() const;
    void act(const QString &action);
    void settle();
    void openView();
    extended::ExtendedView *panel() const { return control<extended::ExtendedView>(*f.form, QStringLiteral("ExtendedView")); }
    template<typename T>
    T *find(const QString &name) const
    {
        auto *w = f.form->findChild<T *>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }

    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

void TestForm1Everyday::init()
{
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
    QFile file(m_folders->program.filePath(QStringLiteral("colplt.qcp")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    for (int i = 0; i < palette::kSlots; ++i) {
        const ColorValue v = i < int(kSlots.size()) ? rgb(kSlots[size_t(i)]) : palette::kSlotGrey;
        file.write(QByteArray::number(v) + "\r\n");
    }
    file.close();
    f.start();
    settle();
}

void TestForm1Everyday::cleanup()
{
    f.stop();
    m_folders.reset();
}

Pair TestForm1Everyday::pair() const
{
    const mainwindow::ColorModel &m = f.ui->model();
    return {m.textColor(), m.backgroundColor(), m.target()};
}

void TestForm1Everyday::settle()
{
    for (desktop::Timer *timer : {f.ui->Timer1, f.ui->Timer2}) {
        if (timer->isRunning())
            timer->fire();
    }
}

void TestForm1Everyday::openView()
{
    if (!panel()->isVisible())
        find<QCheckBox>(QStringLiteral("CKExtended"))->click();
    QVERIFY(panel()->isVisible());
}

// One user action, as the table names it.
void TestForm1Everyday::act(const QString &action)
{
    Form1Controls &w = *f.ui;
    const QStringList words = action.split(QLatin1Char(' '));
    const QString &verb = words[0];
    if (verb == QLatin1String("slot")) {
        // QTest's double-click ends on the second press; a hand lets go.
        QTest::mouseDClick(w.ColPlt[words[1].toInt()], Qt::LeftButton);
        QTest::mouseRelease(w.ColPlt[words[1].toInt()], Qt::LeftButton);
    } else if (verb == QLatin1String("edit")) {
        QTest::mouseClick(words[1] == QLatin1String("text") ? w.Option2 : w.Option1, Qt::LeftButton);
    } else if (verb == QLatin1String("swap")) {
        QTest::mouseClick(find<controls::Button>(QStringLiteral("Swap")), Qt::LeftButton);
    } else if (verb == QLatin1String("aa")) {
        QTest::mouseClick(find<controls::Button>(QStringLiteral("AdjustAA")), Qt::LeftButton);
    } else if (verb == QLatin1String("websafe")) {
        QTest::mouseClick(w.Command1, Qt::LeftButton);
    } else if (verb == QLatin1String("css")) {
        // Typed into "CSSの色" and applied with Enter.
        auto *field = find<controls::TextBox>(QStringLiteral("CssColor"));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, words.mid(1).join(QLatin1Char(' ')));
        QTest::keyClick(field, Qt::Key_Return);
    } else if (verb == QLatin1String("drag")) {
        QTest::mousePress(w.Col, Qt::LeftButton, {}, {5, 5});
        for (int x = 10; x < 60; x += 10)
            QTest::mouseMove(w.Col, {x, x});
        QTest::mouseRelease(w.Col, Qt::LeftButton, {}, {60, 40});
    } else if (verb == QLatin1String("undo")) {
        // The keys are the history's while the focus is outside a text box.
        w.Command1->setFocus();
        if (words.value(1) == QLatin1String("button"))
            QTest::mouseClick(find<controls::Button>(QStringLiteral("Undo")), Qt::LeftButton);
        else
            QTest::keyClick(w.form, Qt::Key_Z, Qt::ControlModifier);
    } else if (verb == QLatin1String("redo")) {
        w.Command1->setFocus();
        if (words.value(1) == QLatin1String("button"))
            QTest::mouseClick(find<controls::Button>(QStringLiteral("Redo")), Qt::LeftButton);
        else if (words.value(1) == QLatin1String("y"))
            QTest::keyClick(w.form, Qt::Key_Y, Qt::ControlModifier);
        else
            QTest::keyClick(w.form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        QFAIL(qPrintable(QStringLiteral("no action ") + action));
    }
    settle();
}

void TestForm1Everyday::undoAndRedo_data()
{
    // Each action, and for undo and redo the action after which the pair was
    // as it is again ("0" is the start: black on white, the text edited).
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QList<int>>("expected"); // for each action; -1 where not checked
    QTest::newRow("a slot, undone and redone")
        << QStringList{"slot 0", "undo", "redo"} << QList<int>{-1, 0, 1};
    QTest::newRow("slots on both colours, back one by one")
        << QStringList{"slot 0", "edit background", "slot 3", "undo", "undo", "redo button", "redo button"}
        << QList<int>{-1, -1, -1, 2, 0, 1, 3};
    QTest::newRow("the target alone is no step")
        << QStringList{"edit background", "edit text", "slot 1", "undo"} << QList<int>{-1, -1, -1, 2};
    QTest::newRow("swap and the adjust, undone")
        << QStringList{"slot 2", "edit background", "slot 3", "swap", "aa", "undo", "undo", "redo y"}
        << QList<int>{-1, -1, -1, -1, -1, 4, 3, 4};
    QTest::newRow("web-safe rounding is one step")
        << QStringList{"slot 4", "websafe", "undo button", "redo"} << QList<int>{-1, -1, 1, 2};
    QTest::newRow("a new step drops the redo steps")
        << QStringList{"slot 0", "slot 1", "undo", "slot 2", "redo", "undo", "undo"}
        << QList<int>{-1, -1, 1, -1, 4, 1, 0};
    QTest::newRow("a CSS colour is one step, typed key by key")
        << QStringList{"slot 0", "css rebeccapurple", "css oklch(70% 0.25 145)", "undo", "undo", "redo"}
        << QList<int>{-1, -1, -1, 2, 1, 2};
    QTest::newRow("a drag, then a slot")
        << QStringList{"drag", "slot 1", "undo", "undo", "redo", "redo"} << QList<int>{-1, -1, 1, 0, 1, 2};
}

void TestForm1Everyday::undoAndRedo()
{
    QFETCH(QStringList, actions);
    QFETCH(QList<int>, expected);
    openView();
    f.form->activateWindow();
    QList<Pair> after{pair()};
    for (qsizetype i = 0; i < actions.size(); ++i) {
        act(actions[i]);
        // Every action but undo and redo changes the pair (or, "edit", the target).
        if (expected[i] < 0)
            QVERIFY2(pair() != after.back(), qPrintable(actions[i]));
        after << pair();
        if (expected[i] >= 0)
            QCOMPARE(pair(), after[expected[i]]);
        // The screen shows what the model holds.
        QCOMPARE(f.ui->Text1->text(), core::HexCode(core::SplitRgb(pair().text)));
        QCOMPARE(f.ui->Text2->text(), core::HexCode(core::SplitRgb(pair().back)));
        QCOMPARE(f.previewFore(), pair().text);
        QCOMPARE(f.previewBack(), pair().back);
        const Target t = pair().target;
        const core::Rgb bars = core::SplitRgb(t == Target::Text ? pair().text : pair().back);
        QCOMPARE(f.bars(), (QList<int>{bars.R, bars.G, bars.B}));
    }
    QCOMPARE(after.first(), (Pair{rgb(0x000000), rgb(0xFFFFFF), Target::Text}));
}

void TestForm1Everyday::oneDragIsOneStep()
{
    openView();
    const Pair start = pair();
    act("drag");
    QVERIFY(pair() != start);
    auto *undo = find<controls::Button>(QStringLiteral("Undo"));
    QVERIFY(undo->isEnabled());
    act("undo");
    QCOMPARE(pair(), start);
    QVERIFY(!undo->isEnabled());
    QVERIFY(find<controls::Button>(QStringLiteral("Redo"))->isEnabled());
}

void TestForm1Everyday::stepsRecordedWithTheViewClosed()
{
    QVERIFY(!panel()->isVisible());
    const Pair start = pair();
    act("slot 0");
    act("slot 1");
    openView();
    QVERIFY(find<controls::Button>(QStringLiteral("Undo"))->isEnabled());
    act("undo button");
    act("undo button");
    QCOMPARE(pair(), start);
}

void TestForm1Everyday::undoKeysInAHexFieldAreItsOwn()
{
    act("slot 0");
    const Pair applied = pair();
    f.ui->Text2->setFocus();
    QTest::keyClick(f.ui->Text2, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(f.ui->Text2, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(f.ui->Text2, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    QCOMPARE(pair(), applied);
    f.ui->Command1->setFocus(); // a button: the keys are the history's again
    QTest::keyClick(f.ui->Command1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(pair().text, rgb(0x000000));
}

void TestForm1Everyday::swapKeepsTheTarget()
{
    openView();
    act("slot 0"); // red text on white
    act("edit background");
    act("swap");
    QCOMPARE(pair(), (Pair{rgb(0xFFFFFF), rgb(0xFF0000), Target::Background}));
    QVERIFY(f.ui->Option1->isChecked());
    auto *swap = find<controls::Button>(QStringLiteral("Swap"));
    QCOMPARE(swap->text(), QStringLiteral("入れ替え"));
    QCOMPARE(QAccessible::queryAccessibleInterface(swap)->text(QAccessible::Name),
             QStringLiteral("文字色と背景色を入れ替え"));
}

void TestForm1Everyday::recentColoursNewestFirst()
{
    openView();
    auto swatch = [this](int i) { return find<recent::RecentSwatch>(QStringLiteral("Recent(%1)").arg(i)); };
    QVERIFY(!swatch(0)->colour());
    act("slot 0");
    act("slot 1");
    act("edit background");
    act("slot 2");
    act("edit text");
    act("slot 0"); // again: to the front
    const QList<ColorValue> expected{rgb(0xFF0000), rgb(0x777777), rgb(0x0000FF)};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(swatch(i)->colour(), std::optional(expected[i]));
        QCOMPARE(QAccessible::queryAccessibleInterface(swatch(i))->text(QAccessible::Description),
                 core::HexCode(core::SplitRgb(expected[i])));
        QCOMPARE(QAccessible::queryAccessibleInterface(swatch(i))->text(QAccessible::Name),
                 QStringLiteral("最近の色 %1").arg(i + 1));
    }
    QVERIFY(!swatch(3)->colour());
    // An undo is no colour applied.
    act("undo");
    QCOMPARE(swatch(0)->colour(), std::optional(rgb(0xFF0000)));
    // A click applies it to the target, as a slot's double-click does: one step.
    act("edit background");
    QTest::mouseClick(swatch(2), Qt::LeftButton);
    settle();
    QCOMPARE(pair().back, rgb(0x0000FF));
    QCOMPARE(swatch(0)->colour(), std::optional(rgb(0x0000FF)));
    act("undo");
    QCOMPARE(pair().back, rgb(0x777777));
}

void TestForm1Everyday::recentColoursRemembered()
{
    for (int i = 0; i < 6; ++i)
        act(QStringLiteral("slot %1").arg(i));
    QCoreApplication::processEvents(); // the save waits for the step's end
    QCOMPARE(desktop::readSetting(recent::RecentTool::kSettingKey),
             QStringLiteral("FFFFFF,123456,FFFF00,777777,0000FF,FF0000"));
    f.stop();
    f.start();
    openView();
    QCOMPARE(find<recent::RecentSwatch>(QStringLiteral("Recent(0)"))->colour(), std::optional(rgb(0xFFFFFF)));
    QCOMPARE(find<recent::RecentSwatch>(QStringLiteral("Recent(5)"))->colour(), std::optional(rgb(0xFF0000)));
    QVERIFY(!find<recent::RecentSwatch>(QStringLiteral("Recent(6)"))->colour());
}

void TestForm1Everyday::damagedRecentEntryIsDropped()
{
    f.stop();
    QVERIFY(desktop::writeSetting(recent::RecentTool::kSettingKey, QStringLiteral("12345G,FF0000")));
    f.start();
    openView();
    // The valid code stays, first; the damaged one shows as no colour at all.
    QCOMPARE(find<recent::RecentSwatch>(QStringLiteral("Recent(0)"))->colour(),
             std::optional<core::ColorValue>(core::MakeRgb(255, 0, 0)));
    for (int i = 1; i < 12; ++i)
        QVERIFY(!find<recent::RecentSwatch>(QStringLiteral("Recent(%1)").arg(i))->colour());
    QVERIFY(f.messages->texts().isEmpty());
}

void TestForm1Everyday::contrastTableMakesThePairInOneStep()
{
    openView();
    act("edit background");
    const Pair start = pair();
    QTest::mouseClick(find<controls::Button>(QStringLiteral("ContrastTableButton")), Qt::LeftButton);
    auto *window = f.form->findChild<contrasttable::ContrastTableWindow *>();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    // Slots 3 and 1: yellow as text on blue.
    const QList<ColorValue> &colours = window->model()->colours();
    const QModelIndex cell = window->model()->index(int(colours.indexOf(rgb(0xFFFF00))),
                                                    int(colours.indexOf(rgb(0x0000FF))));
    QTest::mouseClick(window->table()->viewport(), Qt::LeftButton, {}, window->table()->visualRect(cell).center());
    settle();
    QCOMPARE(pair(), (Pair{rgb(0xFFFF00), rgb(0x0000FF), Target::Background}));
    f.form->activateWindow();
    act("undo button");
    QCOMPARE(pair(), start);
    // A second press brings the same window back.
    QTest::mouseClick(find<controls::Button>(QStringLiteral("ContrastTableButton")), Qt::LeftButton);
    QCOMPARE(f.form->findChildren<contrasttable::ContrastTableWindow *>().size(), 1);
}

void TestForm1Everyday::contrastTableFollowsThePalette()
{
    openView();
    QTest::mouseClick(find<controls::Button>(QStringLiteral("ContrastTableButton")), Qt::LeftButton);
    auto *window = f.form->findChild<contrasttable::ContrastTableWindow *>();
    // Six colours and the grey of the empty slots.
    QCOMPARE(window->model()->colours().size(), 7);
    // "追加" stores the text colour's swatch in the selected slot 0.
    act("slot 4");
    QTest::mouseClick(f.ui->ColPlt[0], Qt::LeftButton);
    QTest::mouseClick(f.ui->Command7, Qt::LeftButton);
    QVERIFY(!window->model()->colours().contains(rgb(0xFF0000)));
    QCOMPARE(window->model()->colours().first(), rgb(0x123456));
    QCOMPARE(window->model()->colours().size(), 6);
}

void TestForm1Everyday::cssNameOfTheEditedColour()
{
    openView();
    auto *name = find<extended::NameReadOut>(QStringLiteral("CssName"));
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(name);
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("CSSの名前"));
    QCOMPARE(name->text(), QStringLiteral("CSSの名前: black"));
    act("slot 0");
    QCOMPARE(name->text(), QStringLiteral("CSSの名前: red"));
    QCOMPARE(read->text(QAccessible::Description), name->text());
    act("slot 4"); // 123456 has no name of its own
    QVERIFY2(name->text().startsWith(QStringLiteral("近い名前: ")), qPrintable(name->text()));
    QVERIFY2(name->text().contains(QStringLiteral("（ΔE OK 0.")), qPrintable(name->text()));
    act("edit background"); // the name follows the colour being edited
    QCOMPARE(name->text(), QStringLiteral("CSSの名前: white"));
}

void TestForm1Everyday::screenPickKeyDoesWhatTheButtonDoes()
{
    // Without a screen to pick from (offscreen), the button says so; the key
    // says the same, and only while the button is there to press.
    f.ui->Command1->setFocus();
    QTest::keyClick(f.form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.messages->count(), 0);
    openView();
    QTest::mouseClick(find<controls::Button>(QStringLiteral("ScreenPick")), Qt::LeftButton);
    QTRY_COMPARE(f.messages->count(), 1);
    const QStringList byButton = f.messages->texts();
    f.messages->clear();
    f.ui->Command1->setFocus();
    QTest::keyClick(f.form.get(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(f.messages->count(), 1);
    QCOMPARE(f.messages->texts(), byButton);
}

void TestForm1Everyday::shortcutsInToolTips()
{
    openView();
    QVERIFY(find<controls::Button>(QStringLiteral("ScreenPick"))->toolTip().contains(QStringLiteral("Ctrl+Shift+C")));
    QVERIFY(find<controls::Button>(QStringLiteral("Undo"))->toolTip().contains(QStringLiteral("Ctrl+Z")));
    QVERIFY(find<controls::Button>(QStringLiteral("Redo"))->toolTip().contains(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY(find<controls::Button>(QStringLiteral("Redo"))->toolTip().contains(QStringLiteral("Ctrl+Y")));
}

void TestForm1Everyday::everyNewControlNamed()
{
    openView();
    const struct {
        const char *objectName;
        const char *accessibleName;
    } named[] = {
        {"Swap", "文字色と背景色を入れ替え"}, {"Undo", "元に戻す"}, {"Redo", "やり直し"},
        {"ContrastTableButton", "コントラスト表…"}, {"RecentRow", "最近の色"}, {"CssName", "CSSの名前"},
    };
    for (const auto &n : named) {
        auto *w = find<QWidget>(QLatin1String(n.objectName));
        QVERIFY(w->isVisible());
        QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name), QString::fromUtf8(n.accessibleName));
    }
}

void TestForm1Everyday::wholeWindowFitsA1366x768WorkArea()
{
    openView();
    // A work area of 1366 × 768 less a panel of 40 pixels, and the frame a
    // window manager adds: a caption of 30 and borders of 5.
    const QSize framed = f.form->size() + QSize(10, 35);
    QVERIFY2(framed.width() <= 1366 && framed.height() <= 768 - 40,
             qPrintable(QStringLiteral("%1 x %2").arg(framed.width()).arg(framed.height())));
}

void TestForm1Everyday::grownWindowMovesUpIntoTheWorkArea()
{
    const QRect area = f.form->screen()->availableGeometry();
    // Just above the bottom: the window's own controls fit, the panel would not.
    f.form->move(area.left() + 10, area.bottom() - f.form->frameGeometry().height() - 5);
    const int left = f.form->frameGeometry().left();
    openView();
    const QRect frame = f.form->frameGeometry();
    QVERIFY(frame.bottom() <= area.bottom());
    QVERIFY(frame.top() >= area.top());
    QCOMPARE(frame.left(), left);
    // Just enough: its bottom on the work area's.
    if (frame.height() <= area.height())
        QCOMPARE(frame.bottom(), area.bottom());
}

QTEST_MAIN(TestForm1Everyday)
#include "tst_form1_everyday.moc"
