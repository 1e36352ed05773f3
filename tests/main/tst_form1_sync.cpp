#include "form1fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QStyle>
#include <QStyleOptionSlider>

using controls::TextBox;

class TestForm1Sync : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void barMoveWritesTargetAndStartsTimer();
    void barThumbDragUpdatesWhileMoving();
    void typingDigitsAppliesEachDigit();
    void typedValues_data();
    void typedValues();
    void lettersAndPasteRefused();
    void emptiedBoxChangesNothing();
    void optionSwitchLoadsField();
    void rightClickOnUnselectedOptionOnlySwitchesTarget();
    void releaseAwayFromOptionOnlySwitchesTarget();
    void clickOnSelectedOptionReloadsField();
    void clickOnHexFieldSwitchesTargetOnly();
    void deferredParse_data();
    void deferredParse();
    void tickParsesCurrentTarget();
    void failedParseResetsOwnFieldAndRetries();
    void failedParseOfFieldReachedByTabResetsThatField();

private:
    void typeInto(TextBox *box, const QString &keys)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
    }
    Form1Fixture f;
};

void TestForm1Sync::barMoveWritesTargetAndStartsTimer()
{
    Form1Controls &w = *f.ui;
    QVERIFY(!w.Timer1->isRunning());
    w.Scr[1]->setValue(128);
    QCOMPARE(f.boxes(), (QStringList{"0", "128", "0"}));
    QCOMPARE(w.state().Gm1, 128);
    QCOMPARE(w.Text1->text(), QStringLiteral("008000"));
    QCOMPARE(f.previewFore(), core::MakeRgb(0, 128, 0));
    QCOMPARE(f.shown(w.Pic1), core::MakeRgb(0, 128, 0));
    QVERIFY(w.Timer1->isRunning());
    QVERIFY(!w.Timer2->isRunning());

    w.Timer1->fire();
    QVERIFY(!w.Timer1->isRunning());
    QCOMPARE(f.bars(), (QList<int>{0, 128, 0}));
    QCOMPARE(w.Text1->text(), QStringLiteral("008000"));
    // The other colour is untouched.
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.previewBack(), core::kWhite);
    QCOMPARE(f.shown(w.Pic2), core::kWhite);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Sync::barThumbDragUpdatesWhileMoving()
{
    Form1Controls &w = *f.ui;
    controls::ScrollBar *bar = w.Scr[0];
    QStyleOptionSlider opt;
    opt.initFrom(bar);
    opt.orientation = Qt::Horizontal;
    opt.maximum = 255;
    opt.pageStep = 10;
    opt.singleStep = 1;
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &opt,
                                                     QStyle::SC_ScrollBarSlider, bar);
    QPoint at = thumb.center();
    QTest::mousePress(bar, Qt::LeftButton, {}, at);
    at.rx() += 40;
    QMouseEvent move(QEvent::MouseMove, at, bar->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // Still held: the box, the field, the preview and the swatch already follow.
    const int red = bar->value();
    QVERIFY(red > 0);
    QCOMPARE(w.RgbCNo[0]->text(), QString::number(red));
    QCOMPARE(w.Text1->text(), core::HexCode(red, 0, 0));
    QCOMPARE(f.previewFore(), core::MakeRgb(red, 0, 0));
    QCOMPARE(f.shown(w.Pic1), core::MakeRgb(red, 0, 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, at);
    QCOMPARE(w.Text1->text(), core::HexCode(red, 0, 0));
}

void TestForm1Sync::typingDigitsAppliesEachDigit()
{
    Form1Controls &w = *f.ui;
    TextBox *box = w.RgbCNo[0];
    typeInto(box, QStringLiteral("3"));
    QCOMPARE(w.Scr[0]->value(), 3);
    QCOMPARE(w.Text1->text(), QStringLiteral("030000"));
    // The rewrite of the box with its own text must not move the caret, or the
    // next digit would land in front.
    QTest::keyClick(box, Qt::Key_0);
    QCOMPARE(box->text(), QStringLiteral("30"));
    QCOMPARE(w.Scr[0]->value(), 30);
    QTest::keyClick(box, Qt::Key_0);
    QCOMPARE(f.messages->texts(), QStringList{QStringLiteral("数値は0～255までの間です。")});
    QCOMPARE(f.messages->messages().first().title, QStringLiteral("Tintelo"));
    QCOMPARE(f.messages->messages().first().style, desktop::kMbOk);
    QCOMPARE(box->text(), QStringLiteral("255"));
    QCOMPARE(w.Scr[0]->value(), 255);
    QVERIFY(w.Text1->text().startsWith(QLatin1String("FF")));
}

void TestForm1Sync::typedValues_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("bar");
    QTest::addColumn<int>("messages");
    QTest::newRow("255 is allowed") << "255" << "255" << 255 << 0;
    QTest::newRow("256 is capped") << "256" << "255" << 255 << 1;
    QTest::newRow("999 is capped") << "999" << "255" << 255 << 1;
    QTest::newRow("leading zeros go") << "007" << "7" << 7 << 0;
    QTest::newRow("three digits at most") << "1234" << "123" << 123 << 0;
    QTest::newRow("zero") << "0" << "0" << 0 << 0;
}

void TestForm1Sync::typedValues()
{
    QFETCH(QString, keys);
    QFETCH(QString, box);
    QFETCH(int, bar);
    QFETCH(int, messages);
    typeInto(f.ui->RgbCNo[1], keys);
    QCOMPARE(f.ui->RgbCNo[1]->text(), box);
    QCOMPARE(f.ui->Scr[1]->value(), bar);
    QCOMPARE(f.ui->Text1->text(), core::HexCode(0, bar, 0));
    QCOMPARE(f.messages->count(), messages);
}

void TestForm1Sync::lettersAndPasteRefused()
{
    TextBox *box = f.ui->RgbCNo[2];
    typeInto(box, QStringLiteral("1"));
    QTest::keyClicks(box, QStringLiteral("a-+ "));
    QCOMPARE(box->text(), QStringLiteral("1"));
    QApplication::clipboard()->setText(QStringLiteral("2x"));
    box->paste();
    QCOMPARE(box->text(), QStringLiteral("1"));
    QCOMPARE(f.ui->Scr[2]->value(), 1);
}

void TestForm1Sync::emptiedBoxChangesNothing()
{
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(40);
    w.Timer1->fire();
    TextBox *box = w.RgbCNo[0];
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QCOMPARE(box->text(), QString());
    QCOMPARE(w.Scr[0]->value(), 40);
    QCOMPARE(w.Text1->text(), QStringLiteral("280000"));
    QVERIFY(!w.Timer1->isRunning());
    // The next change of any bar writes all three boxes again.
    w.Scr[2]->setValue(1);
    QCOMPARE(f.boxes(), (QStringList{"40", "0", "1"}));
}

void TestForm1Sync::optionSwitchLoadsField()
{
    Form1Controls &w = *f.ui;
    QTest::mouseClick(w.Option1, Qt::LeftButton);
    QVERIFY(w.Option1->isChecked());
    QCOMPARE(w.model().target(), core::Target::Background);
    QCOMPARE(f.bars(), (QList<int>{255, 255, 255}));
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.previewBack(), core::kWhite);
    QCOMPARE(f.shown(w.Pic2), core::kWhite);
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QVERIFY(w.Timer2->isRunning());
    w.Timer2->fire();
    QVERIFY(!w.Timer2->isRunning());
    QCOMPARE(f.bars(), (QList<int>{255, 255, 255}));
}

void TestForm1Sync::rightClickOnUnselectedOptionOnlySwitchesTarget()
{
    Form1Controls &w = *f.ui;
    QTest::mouseClick(w.Option1, Qt::RightButton);
    QVERIFY(w.Option2->isChecked());
    QVERIFY(!w.Option1->isChecked());
    QCOMPARE(w.model().target(), core::Target::Background);
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
    QVERIFY(!w.Timer2->isRunning());
}

void TestForm1Sync::releaseAwayFromOptionOnlySwitchesTarget()
{
    Form1Controls &w = *f.ui;
    QTest::mousePress(w.Option1, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(w.Option1, Qt::LeftButton, {}, QPoint(300, 5));
    QVERIFY(w.Option2->isChecked());
    QCOMPARE(w.model().target(), core::Target::Background);
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
}

void TestForm1Sync::clickOnSelectedOptionReloadsField()
{
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(10); // Text1 := 0A0000
    w.Timer1->fire();
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    w.Scr[0]->setValue(20); // written into Text2 now
    QCOMPARE(w.Text2->text(), QStringLiteral("140000"));
    QTest::mouseClick(w.Option2, Qt::LeftButton, {}, QPoint(4, 6));
    QCOMPARE(w.model().target(), core::Target::Text);
    QCOMPARE(f.bars(), (QList<int>{10, 0, 0}));
    QCOMPARE(w.Text1->text(), QStringLiteral("0A0000"));
}

void TestForm1Sync::clickOnHexFieldSwitchesTargetOnly()
{
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(100);
    w.Timer1->fire();
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    QCOMPARE(w.model().target(), core::Target::Background);
    QVERIFY(w.Option1->isChecked());
    QCOMPARE(f.bars(), (QList<int>{100, 0, 0})); // the text colour's values stay
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    w.Scr[1]->setValue(1);
    QCOMPARE(w.Text2->text(), QStringLiteral("640100"));
    QCOMPARE(f.previewBack(), core::MakeRgb(100, 1, 0));
    QCOMPARE(f.shown(w.Pic2), core::MakeRgb(100, 1, 0));
    QCOMPARE(w.Text1->text(), QStringLiteral("640000"));
    QCOMPARE(f.previewFore(), core::MakeRgb(100, 0, 0));
    QTest::mouseClick(w.Text1, Qt::LeftButton);
    QCOMPARE(w.model().target(), core::Target::Text);
    QVERIFY(w.Option2->isChecked());
}

void TestForm1Sync::deferredParse_data()
{
    QTest::addColumn<QList<int>>("barsBefore");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QList<int>>("barsAfter");
    QTest::addColumn<QString>("fieldAfter");
    QTest::newRow("lower case applied") << QList<int>{0, 0, 0} << "00ff00" << QList<int>{0, 255, 0}
                                        << "00FF00";
    QTest::newRow("case-only difference stays") << QList<int>{0, 255, 0} << "00ff00"
                                                << QList<int>{0, 255, 0} << "00ff00";
    QTest::newRow("five characters") << QList<int>{0, 0, 0} << "12345"
                                     << QList<int>{0x12, 0x34, 0x45} << "123445";
    QTest::newRow("three characters") << QList<int>{0, 0, 0} << "ABC"
                                      << QList<int>{0xAB, 0x0C, 0xBC} << "AB0CBC";
    QTest::newRow("four characters") << QList<int>{0, 0, 0} << "1234"
                                     << QList<int>{0x12, 0x34, 0x34} << "123434";
}

void TestForm1Sync::deferredParse()
{
    QFETCH(QList<int>, barsBefore);
    QFETCH(QString, written);
    QFETCH(QList<int>, barsAfter);
    QFETCH(QString, fieldAfter);
    Form1Controls &w = *f.ui;
    for (int k = 0; k < 3; ++k)
        w.Scr[k]->setValue(barsBefore[k]);
    w.Timer1->fire();
    QVERIFY(!w.Timer1->isRunning());

    w.Text1->setText(written);
    QVERIFY(w.Timer1->isRunning());
    QCOMPARE(f.bars(), barsBefore); // nothing at once
    QTRY_VERIFY_WITH_TIMEOUT(!w.Timer1->isRunning(), 1000); // the real 30 ms tick
    QCOMPARE(f.bars(), barsAfter);
    QCOMPARE(w.Text1->text(), fieldAfter);
    const core::ColorValue colour = core::MakeRgb(barsAfter[0], barsAfter[1], barsAfter[2]);
    QCOMPARE(f.previewFore(), colour);
    QCOMPARE(f.shown(w.Pic1), colour);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Sync::tickParsesCurrentTarget()
{
    Form1Controls &w = *f.ui;
    QTest::mouseClick(w.Text2, Qt::LeftButton); // target: background, bars stay 0
    w.Text1->setText(QStringLiteral("FF0000")); // as the dialog would, Timer1 starts
    w.Timer1->fire();
    // Timer1 parsed Text2, the target, and set the background's preview part.
    QCOMPARE(f.bars(), (QList<int>{255, 255, 255}));
    QCOMPARE(f.previewBack(), core::kWhite);
    QCOMPARE(f.shown(w.Pic2), core::kWhite);
    QCOMPARE(w.Text1->text(), QStringLiteral("FF0000"));
    QVERIFY(!w.Timer1->isRunning());
}

void TestForm1Sync::failedParseResetsOwnFieldAndRetries()
{
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(9);
    w.Timer1->fire();
    w.Text1->setText(QStringLiteral("12G456"));
    w.Timer1->fire();
    QCOMPARE(f.messages->texts(),
             QStringList{QStringLiteral("数値を変換できない文字列が含まれています。")});
    QCOMPARE(f.messages->messages().first().title, QStringLiteral("エラー"));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(w.RgbCNo[0]->text(), QStringLiteral("18")); // written before the failing piece
    QVERIFY(w.Timer1->isRunning());                      // not stopped: it tries again
    w.Timer1->fire();
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
    QCOMPARE(f.shown(w.Pic1), 0);
    QVERIFY(!w.Timer1->isRunning());

    // Timer2 resets its own field to white.
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    w.Text2->setText(QStringLiteral("zz"));
    w.Timer2->fire();
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    w.Timer2->fire();
    QCOMPARE(f.bars(), (QList<int>{255, 255, 255}));
    QCOMPARE(f.messages->count(), 2);
}

// The focus on a hex field reached by Tab leaves the target as it was, so the
// background field's timer parses the text colour's field; when that fails, the
// timer resets its own field, never the target's.
void TestForm1Sync::failedParseOfFieldReachedByTabResetsThatField()
{
    Form1Controls &w = *f.ui;
    f.form->activateWindow();
    QTRY_VERIFY(f.form->isActiveWindow());
    w.Text1->setFocus();
    for (int i = 0; i < 100 && QApplication::focusWidget() != w.Text2; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.Text2);
    QCOMPARE(w.model().target(), core::Target::Text);
    QVERIFY(w.Option2->isChecked());

    w.Text1->setText(QStringLiteral("12G456"));
    w.Text2->setText(QStringLiteral("ABCDEF"));
    QVERIFY(w.Timer2->isRunning());
    w.Timer2->fire();
    QCOMPARE(f.messages->texts(),
             QStringList{QStringLiteral("数値を変換できない文字列が含まれています。")});
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF")); // its own field
    // The box written before the failing piece moved the bar, which wrote the
    // target's field from the bars; the failure did not reset it.
    QCOMPARE(w.RgbCNo[0]->text(), QStringLiteral("18"));
    QCOMPARE(w.Text1->text(), QStringLiteral("120000"));
    QVERIFY(w.Timer2->isRunning()); // not stopped: it tries again

    // The text colour's own timer now finds its field whole, and so does the
    // retry of the background's.
    w.Timer1->fire();
    QVERIFY(!w.Timer1->isRunning());
    w.Timer2->fire();
    QVERIFY(!w.Timer2->isRunning());
    QCOMPARE(f.bars(), (QList<int>{18, 0, 0}));
    QCOMPARE(f.shown(w.Pic1), core::MakeRgb(18, 0, 0));
    QCOMPARE(w.Text1->text(), QStringLiteral("120000"));
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.shown(w.Pic2), core::kWhite);
    QCOMPARE(f.messages->count(), 1);
    QCOMPARE(w.model().target(), core::Target::Text);
}

QTEST_MAIN(TestForm1Sync)
#include "tst_form1_sync.moc"
