#include "history/historytool.h"

#include "controls/button.h"
#include "controls/textbox.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using history::HistoryTool;
using history::PairState;
using core::Target;

namespace {

// Stands for the colour model: the pair, and the change signal through the
// tool's slot, as the main window connects them.
class FakeHost final : public history::HistoryHost
{
public:
    PairState state{0x000000, 0xFFFFFF, Target::Text};
    HistoryTool *tool = nullptr;
    int restores = 0;

    PairState pair() const override { return state; }
    void restorePair(const PairState &s) override
    {
        ++restores;
        set(s);
    }
    void set(const PairState &s)
    {
        state = s;
        if (tool)
            tool->pairChanged();
    }
    void apply(core::ColorValue c)
    {
        PairState s = state;
        (s.target == Target::Text ? s.text : s.background) = c;
        set(s);
    }
};

} // namespace

class TestHistoryTool : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void buttonsShowWhatCanBeDone();
    void keysUndoAndRedo_data();
    void keysUndoAndRedo();
    void keysInATextBoxAreItsOwn();
    void aDragIsOneStep();
    void typingInABoxIsOneStep();
    void undoEndsTheEntryInANumericBox_data();
    void undoEndsTheEntryInANumericBox();
    void aDragInAnotherWindowIsOneStep();
    void startTakesThePairWithoutAStep();
    void stepsAreTold();
    void tipsNameTheKeys();

private:
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<FakeHost> m_host;
    HistoryTool *m_tool = nullptr;
    QLineEdit *m_box = nullptr;
    QWidget *m_surface = nullptr;
};

void TestHistoryTool::init()
{
    m_host = std::make_unique<FakeHost>();
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    m_tool = new HistoryTool(*m_host, m_window.get());
    m_host->tool = m_tool;
    m_tool->undoButton()->setGeometry(0, 0, 80, 25);
    m_tool->redoButton()->setGeometry(90, 0, 80, 25);
    m_tool->undoButton()->show();
    m_tool->redoButton()->show();
    m_box = new QLineEdit(m_window.get());
    m_box->setGeometry(0, 40, 100, 25);
    m_surface = new QWidget(m_window.get());
    m_surface->setGeometry(0, 80, 200, 100);
    m_surface->setFocusPolicy(Qt::StrongFocus);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestHistoryTool::cleanup()
{
    m_window.reset();
    m_host.reset();
}

void TestHistoryTool::buttonsShowWhatCanBeDone()
{
    controls::Button *undo = m_tool->undoButton();
    controls::Button *redo = m_tool->redoButton();
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    m_host->apply(0x111111);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCOMPARE(m_host->state, (PairState{0x000000, 0xFFFFFF, Target::Text}));
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    QCOMPARE(m_host->state.text, 0x111111);
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
}

void TestHistoryTool::keysUndoAndRedo_data()
{
    QTest::addColumn<QKeySequence>("redoKeys");
    QTest::newRow("Ctrl+Shift+Z") << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z);
    QTest::newRow("Ctrl+Y") << QKeySequence(Qt::CTRL | Qt::Key_Y);
}

void TestHistoryTool::keysUndoAndRedo()
{
    QFETCH(QKeySequence, redoKeys);
    m_host->apply(0x111111);
    m_host->apply(0x222222);
    m_surface->setFocus();
    QTest::keyClick(m_surface, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_host->state.text, 0x111111);
    QTest::keyClick(m_surface, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m_host->state.text, 0x000000);
    QTest::keySequence(m_surface, redoKeys);
    QCOMPARE(m_host->state.text, 0x111111);
}

void TestHistoryTool::keysInATextBoxAreItsOwn()
{
    m_host->apply(0x111111);
    m_box->setFocus();
    QTest::keyClicks(m_box, QStringLiteral("abc"));
    for (const QKeySequence &keys : {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)})
        QTest::keySequence(m_box, keys);
    QCOMPARE(m_host->state.text, 0x111111);
    QCOMPARE(m_host->restores, 0);
    // Its own editing undo took the typing back.
    QTest::keyClick(m_box, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(m_box->text().size() < 3);
}

void TestHistoryTool::aDragIsOneStep()
{
    QTest::mousePress(m_surface, Qt::LeftButton, {}, {10, 10});
    m_host->apply(0x010101);
    m_host->apply(0x020202);
    m_host->apply(0x030303);
    m_tool->undo(); // not while the press is held
    QCOMPARE(m_host->state.text, 0x030303);
    QTest::mouseRelease(m_surface, Qt::LeftButton, {}, {50, 50});
    QCOMPARE(m_tool->steps().undoSteps(), 1);
    m_tool->undo();
    QCOMPARE(m_host->state.text, 0x000000);
    m_tool->redo();
    QCOMPARE(m_host->state.text, 0x030303);
}

void TestHistoryTool::typingInABoxIsOneStep()
{
    m_box->setFocus();
    for (core::ColorValue c : {0x0A, 0x0B, 0x0C}) {
        QTest::keyClick(m_box, Qt::Key_A);
        m_host->apply(c); // what the box's parse timer does after each key
    }
    QCOMPARE(m_tool->steps().undoSteps(), 0);
    m_surface->setFocus(); // leaving the box ends the entry
    QCOMPARE(m_tool->steps().undoSteps(), 1);
    m_tool->undo();
    QCOMPARE(m_host->state.text, 0x000000);
    // Enter ends it too: what it applies is a step of its own.
    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key_C);
    m_host->apply(0x0E);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_tool->steps().undoSteps(), 1);
    m_host->apply(0x0F);
    QCOMPARE(m_tool->steps().undoSteps(), 2);
    m_tool->undo();
    m_tool->undo();
    // A press of the mouse ends an entry too, before its own gesture.
    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key_B);
    m_host->apply(0x0D);
    QTest::mouseClick(m_surface, Qt::LeftButton);
    QCOMPARE(m_tool->steps().undoSteps(), 1);
}

void TestHistoryTool::undoEndsTheEntryInANumericBox_data()
{
    QTest::addColumn<bool>("byKeys"); // else the button's action, as a screen reader does it
    QTest::newRow("Ctrl+Z in the box") << true;
    QTest::newRow("the button, the box keeping the focus") << false;
}

void TestHistoryTool::undoEndsTheEntryInANumericBox()
{
    QFETCH(bool, byKeys);
    auto *numbers = new controls::TextBox(m_window.get());
    numbers->setDigitsOnly(true);
    numbers->setGeometry(110, 40, 60, 25);
    numbers->show();
    m_host->apply(0x111111);
    numbers->setFocus();
    for (core::ColorValue c : {0x111102, 0x111120, 0x111200}) {
        QTest::keyClick(numbers, Qt::Key_2);
        m_host->apply(c);
    }
    // The entry under way can be undone, before the box is left.
    QVERIFY(m_tool->undoButton()->isEnabled());
    if (byKeys)
        QTest::keyClick(numbers, Qt::Key_Z, Qt::ControlModifier);
    else
        m_tool->undoButton()->click();
    QCOMPARE(m_host->state.text, 0x111111);
    QVERIFY(numbers->hasFocus());
    QCOMPARE(m_tool->steps().redoSteps(), 1);
    // And the step before it, the next time.
    if (byKeys)
        QTest::keyClick(numbers, Qt::Key_Z, Qt::ControlModifier);
    else
        m_tool->undoButton()->click();
    QCOMPARE(m_host->state.text, 0x000000);
    if (byKeys)
        QTest::keyClick(numbers, Qt::Key_Y, Qt::ControlModifier);
    else
        m_tool->redoButton()->click();
    QCOMPARE(m_host->state.text, 0x111111);
}

void TestHistoryTool::aDragInAnotherWindowIsOneStep()
{
    // As on the image window, whose drag picks all along.
    QWidget other;
    other.resize(100, 100);
    other.show();
    QVERIFY(QTest::qWaitForWindowExposed(&other));
    QTest::mousePress(&other, Qt::LeftButton, {}, {10, 10});
    m_host->apply(0x0A0A0A);
    m_host->apply(0x0B0B0B);
    QTest::mouseRelease(&other, Qt::LeftButton, {}, {20, 20});
    QCOMPARE(m_tool->steps().undoSteps(), 1);
}

void TestHistoryTool::startTakesThePairWithoutAStep()
{
    m_host->state = {0x123456, 0x654321, Target::Background}; // as start-up leaves it, untold
    m_tool->start();
    m_host->apply(0xABCDEF);
    m_tool->undo();
    QCOMPARE(m_host->state, (PairState{0x123456, 0x654321, Target::Background}));
    QVERIFY(!m_tool->steps().canUndo());
}

void TestHistoryTool::stepsAreTold()
{
    QSignalSpy steps(m_tool, &HistoryTool::stepRecorded);
    m_host->apply(0x111111);
    m_tool->undo();
    m_tool->redo();
    QCOMPARE(steps.count(), 1);
    QCOMPARE(steps[0][1].value<PairState>().text, 0x111111);
}

void TestHistoryTool::tipsNameTheKeys()
{
    QVERIFY(m_tool->undoButton()->toolTip().contains(QStringLiteral("Ctrl+Z")));
    QVERIFY(m_tool->redoButton()->toolTip().contains(QStringLiteral("Ctrl+Shift+Z")));
    QVERIFY(m_tool->redoButton()->toolTip().contains(QStringLiteral("Ctrl+Y")));
    QCOMPARE(m_tool->undoButton()->accessibleName(), QStringLiteral("元に戻す"));
    QCOMPARE(m_tool->redoButton()->accessibleName(), QStringLiteral("やり直し"));
}

QTEST_MAIN(TestHistoryTool)
#include "tst_historytool.moc"
