// The main window for a keyboard user: Tab reaches every control in the
// order of the layout and never a hidden one; the arrows move within the
// palette, the colour field and the hue bar; Enter or Space applies a slot.
#include "form1fixture.h"

#include "history/historytool.h"

#include <QApplication>

namespace {

QString focusName()
{
    const QWidget *w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

} // namespace

class TestForm1Keyboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { f.stop(); }

    void tabFollowsTheLayout_data();
    void tabFollowsTheLayout();
    void arrowsMoveWithinThePalette();
    void enterOrSpaceAppliesASlot_data();
    void enterOrSpaceAppliesASlot();
    void arrowsPickOnTheFieldOneStepEach();
    void arrowsMoveTheHue();
    void focusLeavesTheWindowAsItWas();

private:
    void settle()
    {
        for (desktop::Timer *timer : {f.ui->Timer1, f.ui->Timer2}) {
            if (timer->isRunning())
                timer->fire();
        }
    }
    const history::PairHistory &steps() const
    {
        return f.form->findChild<history::HistoryTool *>()->steps();
    }
    // The picked hue's row (pixels on the bar), with the field painted from it.
    void pickHueRow(int row)
    {
        f.ui->Picture1->setFocus();
        QTest::mousePress(f.ui->Picture1, Qt::LeftButton, {}, QPoint(9, row));
        QTest::mouseRelease(f.ui->Picture1, Qt::LeftButton, {}, QPoint(9, row));
    }

    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

void TestForm1Keyboard::initTestCase()
{
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
}

void TestForm1Keyboard::init()
{
    f.start();
    f.form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f.form.get()));
    palette::Values values{};
    for (int i = 0; i < palette::kSlots; ++i)
        values[size_t(i)] = core::MakeRgb(i * 6, 255 - i * 6, 0x40);
    f.form->userPalette().replaceSlots(values);
}

void TestForm1Keyboard::tabFollowsTheLayout_data()
{
    QTest::addColumn<bool>("extended");
    QTest::newRow("extended view closed") << false;
    QTest::newRow("extended view open") << true;
}

void TestForm1Keyboard::tabFollowsTheLayout()
{
    QFETCH(bool, extended);
    if (extended)
        f.form->findChild<QCheckBox *>(QStringLiteral("CKExtended"))->click();
    // Top to bottom, left to right: the field and hue bar, the bars with
    // their boxes, the two colours' rows, the palette (one stop, on the
    // selected slot), the commands.
    const QStringList own = {
        "Col",     "Picture1", "Scr(0)",   "RgbCNo(0)", "Scr(1)",   "RgbCNo(1)", "Scr(2)",
        "RgbCNo(2)", "Option2", "Text1",   "Command2",  "Command7", "Text2",     "Command5",
        "Command8", "ColPlt(0)", "Command1", "Command4", "Command3", "Command6",  "CK",
        "CKExtended"};
    f.ui->Col->setFocus(Qt::TabFocusReason);
    QStringList visited{focusName()};
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (QApplication::focusWidget() == f.ui->Col)
            break;
        visited << focusName();
        // Never a control the user cannot see.
        QVERIFY2(QApplication::focusWidget()->isVisible(), qPrintable(focusName()));
        QVERIFY(QApplication::focusWidget() != f.ui->Text3);
    }
    QCOMPARE(visited.mid(0, own.size()), own);
    // With the panel its controls follow, and Tab comes round again.
    QCOMPARE(visited.size() > own.size(), extended);
    QCOMPARE(QApplication::focusWidget(), f.ui->Col);
}

void TestForm1Keyboard::arrowsMoveWithinThePalette()
{
    Form1Controls &w = *f.ui;
    w.ColPlt[0]->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        int slot;
    } moves[] = {{Qt::Key_Right, 1}, {Qt::Key_Down, 11}, {Qt::Key_Down, 21}, {Qt::Key_Down, 31},
                 {Qt::Key_Down, 31}, {Qt::Key_Left, 30}, {Qt::Key_Left, 30}, {Qt::Key_Up, 20},
                 {Qt::Key_Right, 21}};
    for (const auto &m : moves) {
        QTest::keyClick(QApplication::focusWidget(), m.key);
        QCOMPARE(focusName(), QStringLiteral("ColPlt(%1)").arg(m.slot));
        QCOMPARE(f.form->userPalette().selected(), m.slot);
        QCOMPARE(f.frames(), Form1Fixture::framesSelecting(m.slot));
    }
    // Tab leaves the palette from the slot it is on, and comes back to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), QStringLiteral("Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(focusName(), QStringLiteral("ColPlt(21)"));
    // Moving does not apply.
    settle();
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
}

void TestForm1Keyboard::enterOrSpaceAppliesASlot_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
    QTest::newRow("Space") << int(Qt::Key_Space);
}

void TestForm1Keyboard::enterOrSpaceAppliesASlot()
{
    QFETCH(int, key);
    Form1Controls &w = *f.ui;
    QTest::mouseClick(w.Text2, Qt::LeftButton); // the background is edited
    w.ColPlt[0]->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.ColPlt[0], Qt::Key_Right);
    QTest::keyClick(w.ColPlt[1], Qt::Key(key));
    settle();
    // As a double-click on slot 1 does: 06F940 into the background's field.
    QCOMPARE(w.Text2->text(), QStringLiteral("06F940"));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(f.bars(), (QList<int>{0x06, 0xF9, 0x40}));
    QCOMPARE(steps().undoSteps(), 1);
}

void TestForm1Keyboard::arrowsPickOnTheFieldOneStepEach()
{
    Form1Controls &w = *f.ui;
    pickHueRow(60);
    const QPoint start(40, 30);
    QTest::mouseClick(w.Col, Qt::LeftButton, {}, start);
    settle();
    const int before = steps().undoSteps();
    w.Col->setFocus(Qt::TabFocusReason);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers shift;
        QPoint at; // pixels in the field
    } moves[] = {{Qt::Key_Right, {}, {41, 30}},
                 {Qt::Key_Down, {}, {41, 31}},
                 {Qt::Key_Right, Qt::ShiftModifier, {51, 31}},
                 {Qt::Key_Up, Qt::ShiftModifier, {51, 21}},
                 {Qt::Key_Left, {}, {50, 21}}};
    int made = 0;
    for (const auto &m : moves) {
        const QString was = w.Text1->text();
        QTest::keyClick(w.Col, m.key, m.shift);
        settle();
        const QString picked = core::HexCode(core::SplitRgb(w.Col->point(m.at.x() * 15, m.at.y() * 15)));
        QCOMPARE(w.Text1->text(), picked);
        QCOMPARE(f.bars(), (QList<int>{picked.mid(0, 2).toInt(nullptr, 16), picked.mid(2, 2).toInt(nullptr, 16),
                                       picked.mid(4, 2).toInt(nullptr, 16)}));
        QVERIFY2((w.Mxy->box().center() - m.at).manhattanLength() <= 1, qPrintable(w.Text1->text()));
        made += picked != was ? 1 : 0;
        QCOMPARE(steps().undoSteps(), before + made);
    }
    QVERIFY(made >= 3);
    // At the field's edge the pick stays on the field.
    for (int i = 0; i < 40; ++i)
        QTest::keyClick(w.Col, Qt::Key_Left, Qt::ShiftModifier);
    settle();
    QCOMPARE(w.Text1->text(), core::HexCode(core::SplitRgb(w.Col->point(0, 21 * 15))));
}

void TestForm1Keyboard::arrowsMoveTheHue()
{
    Form1Controls &w = *f.ui;
    pickHueRow(100);
    QCOMPARE(f.form->hueState().BarY, 1500);
    const QImage fieldBefore = w.Col->image();
    QTest::keyClick(w.Picture1, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(f.form->hueState().BarY, 1650);
    QCOMPARE(w.PicGr->backColor(), w.Picture1->point(135, 1650));
    // Repainted from the new hue at once, as a release does.
    QVERIFY(w.Col->image() != fieldBefore);
    QTest::keyClick(w.Picture1, Qt::Key_Up);
    QCOMPARE(f.form->hueState().BarY, 1635);
    // Left and right are no moves along the bar.
    QTest::keyClick(w.Picture1, Qt::Key_Left);
    QCOMPARE(f.form->hueState().BarY, 1635);
    // A hue is no colour of the pair: no step.
    QCOMPARE(steps().undoSteps(), 0);
}

void TestForm1Keyboard::focusLeavesTheWindowAsItWas()
{
    Form1Controls &w = *f.ui;
    for (QWidget *box : std::initializer_list<QWidget *>{w.Col, w.Picture1, w.ColPlt[0]}) {
        const QImage unfocused = box->grab().toImage();
        box->setFocus(Qt::TabFocusReason);
        // Focused, the box shows it; left, it is as it was, pixel for pixel.
        QVERIFY2(box->grab().toImage() != unfocused, qPrintable(box->objectName()));
        w.Command1->setFocus(Qt::TabFocusReason);
        QCOMPARE(box->grab().toImage(), unfocused);
    }
    // The kept drawing, which picks read, never holds the focus frame.
    w.Col->setFocus(Qt::TabFocusReason);
    QCOMPARE(w.Col->point(0, 0), core::kWhite);
}

QTEST_MAIN(TestForm1Keyboard)
#include "tst_form1_keyboard.moc"
