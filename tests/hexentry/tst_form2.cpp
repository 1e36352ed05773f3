#include "main/form1fixture.h"

#include "hexentry/form2.h"
#include "controls/twips.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QPointer>
#include <QScreen>
#include <QWindow>

using controls::TextBox;

namespace {

const QString kConversionError = QStringLiteral("数値を変換できない文字列が含まれています。");
const QString kEmptyError = QStringLiteral("数値を入力してください。");

// How a dialog gets closed without a code being applied.
enum class CloseBy { CancelButton, CloseCall, WindowSystem };

} // namespace
Q_DECLARE_METATYPE(CloseBy)

class TestForm2 : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup()
    {
        f.stop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void window();
    void controlPlaces_data();
    void controlPlaces();
    void controls();
    void opening_data();
    void opening();
    void otherWindowsStayUsable();
    void activatingMainWindowActivatesDialog();
    void acceptedCodes_data();
    void acceptedCodes();
    void sameCodeChangesNothing_data();
    void sameCodeChangesNothing();
    void refusedCodes_data();
    void refusedCodes();
    void closingWithoutCode_data();
    void closingWithoutCode();
    void reopeningStartsAfresh();
    void atMostSixCharacters();
    void enterAndEscapeDoNothing();
    void typedCodeIsKeptNotReadBack();

private:
    // Double-clicks the main window's field; the dialog it opened, or null.
    hexentry::Form2 *openFrom(TextBox *field)
    {
        QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(10, 5));
        return f.form->hexEntry();
    }
    // Replaces the dialog's code with what the user types: ASCII by keys, other
    // characters (full-width digits) as an input method commits them.
    static void enter(hexentry::Form2 *dialog, const QString &code)
    {
        TextBox *field = dialog->Text1;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        for (const QChar ch : code) {
            if (ch.unicode() < 0x80) {
                QTest::keyClick(field, ch.toLatin1());
            } else {
                QInputMethodEvent commit;
                commit.setCommitString(QString(ch));
                QApplication::sendEvent(field, &commit);
            }
        }
    }
    static void accept(hexentry::Form2 *dialog) { QTest::mouseClick(dialog->Command1, Qt::LeftButton); }

    // The main window's fields, bars and timers, to show that nothing changed.
    QStringList mainState() const
    {
        const Form1Controls &w = *f.ui;
        QStringList state{w.Text1->text(), w.Text2->text()};
        state << f.boxes();
        for (int v : f.bars())
            state << QString::number(v);
        state << QString::number(w.Timer1->interval()) << QString::number(w.Timer2->interval())
              << QString::number(f.shown(w.Pic1)) << QString::number(f.shown(w.Pic2));
        return state;
    }

    Form1Fixture f;
};

void TestForm2::window()
{
    QPointer<hexentry::Form2> d = openFrom(f.ui->Text1);
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QCOMPARE(d->objectName(), QStringLiteral("Form2"));
    QCOMPARE(d->windowTitle(), QStringLiteral("数値の入力"));
    // Outer 4020 x 1050 twips: the client area is that less the border and caption.
    QCOMPARE(d->size(), QSize(262, 43));
    QCOMPARE(d->minimumSize(), d->maximumSize());
    QVERIFY(d->isWindow());
    const Qt::WindowFlags flags = d->windowFlags();
    QVERIFY(!(flags & Qt::WindowCloseButtonHint));
    QVERIFY(!(flags & Qt::WindowSystemMenuHint));
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(!d->isModal());
    QCOMPARE(d->palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QCOMPARE(d->font().pointSizeF(), 9.0);
    QCOMPARE(d->windowIcon().cacheKey(), f.form->windowIcon().cacheKey());
    // Kept above the main window by the window manager.
    QCOMPARE(d->windowType(), Qt::Dialog);
    QCOMPARE(d->windowHandle()->transientParent(), f.form->windowHandle());
    const QRect screen = d->screen()->availableGeometry();
    QVERIFY(qAbs(d->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(d->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestForm2::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::newRow("Label1") << "Label1" << QRect(120, 160, 255, 255);
    QTest::newRow("Text1") << "Text1" << QRect(270, 120, 975, 330);
    QTest::newRow("Command1") << "Command1" << QRect(1440, 120, 975, 375);
    QTest::newRow("Command2") << "Command2" << QRect(2880, 120, 1215, 375);
    QTest::newRow("Text2(0)") << "Text2(0)" << QRect(480, 1320, 855, 270);
    QTest::newRow("Text2(1)") << "Text2(1)" << QRect(480, 1560, 855, 270);
    QTest::newRow("Text2(2)") << "Text2(2)" << QRect(480, 1800, 855, 270);
}

void TestForm2::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    hexentry::Form2 *d = openFrom(f.ui->Text1);
    QVERIFY(d);
    auto *control = d->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->parentWidget(), d);
    QCOMPARE(control->geometry(),
             controls::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void TestForm2::controls()
{
    hexentry::Form2 *d = openFrom(f.ui->Text1);
    QVERIFY(d);
    QCOMPARE(d->Label1->text(), QStringLiteral("#"));
    QCOMPARE(d->Label1->font().pointSizeF(), 12.0);
    QVERIFY(!d->Label1->autoFillBackground());
    QCOMPARE(d->Text1->maxLength(), 6);
    QVERIFY(!d->Text1->isReadOnly());
    QCOMPARE(d->Text1->font().pointSizeF(), 11.25);
    QCOMPARE(d->Command1->text(), QStringLiteral("入 力"));
    QCOMPARE(d->Command2->text(), QStringLiteral("キャンセル"));
    QCOMPARE(d->Command1->font().pointSizeF(), 9.0);
    // Neither button is the default one.
    for (QPushButton *b : {static_cast<QPushButton *>(d->Command1),
                           static_cast<QPushButton *>(d->Command2)})
        QVERIFY(!b->isDefault() && !b->autoDefault());
    // The hidden boxes lie below the client area and take no focus.
    for (TextBox *box : d->Text2) {
        QCOMPARE(box->text(), QStringLiteral("Text2"));
        QVERIFY(box->y() >= d->height());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    }
    // Tab order: the field, then the two buttons, and round again.
    QCOMPARE(d->focusWidget(), d->Text1);
    QWidget *next = d->Text1;
    QList<QWidget *> order;
    for (int i = 0; i < 3; ++i) {
        do
            next = next->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus) || next->isWindow());
        order << next;
    }
    QCOMPARE(order, (QList<QWidget *>{d->Command1, d->Command2, d->Text1}));
}

void TestForm2::opening_data()
{
    QTest::addColumn<int>("field"); // the main window's field: 1 = Text1, 2 = Text2
    QTest::newRow("Text1 while the background is the target") << 1;
    QTest::newRow("Text2 while the text colour is the target") << 2;
}

void TestForm2::opening()
{
    QFETCH(int, field);
    Form1Controls &w = *f.ui;
    // Start from the other target, with the bars off the defaults.
    QTest::mouseClick(field == 1 ? w.Text2 : w.Text1, Qt::LeftButton);
    w.Scr[2]->setValue(7);
    w.Timer1->fire();
    w.Timer2->fire();
    const QStringList before = mainState();

    hexentry::Form2 *d = openFrom(field == 1 ? w.Text1 : w.Text2);
    QVERIFY(d);
    QCOMPARE(w.model().target(), field == 1 ? core::Target::Text : core::Target::Background);
    QVERIFY((field == 1 ? w.Option2 : w.Option1)->isChecked());
    QVERIFY(!(field == 1 ? w.Option1 : w.Option2)->isChecked());
    QCOMPARE(d->ColMB, field == 1 ? core::Target::Text : core::Target::Background);
    // The bars are not loaded with the field's colour, and no timer starts.
    QCOMPARE(mainState(), before);

    QVERIFY(d->isVisible());
    QVERIFY(!w.form->isEnabled());
    QVERIFY(!w.Scr[0]->isEnabled());
    // The dialog is the way back: it stays usable although its parent is disabled.
    QVERIFY(d->isEnabled());
    QVERIFY(d->Text1->isEnabled());
    QVERIFY(d->Command1->isEnabled());
    QVERIFY(d->Command2->isEnabled());
    QCOMPARE(d->Text1->text(), QStringLiteral("000000"));
    QCOMPARE(d->focusWidget(), d->Text1);
    QCOMPARE(d->Text1->selectedText(), QStringLiteral("000000"));
    QCOMPARE(f.messages->count(), 0);
}

void TestForm2::otherWindowsStayUsable()
{
    Form1Controls &w = *f.ui;
    // Stand-ins for the program's other windows, made with the main window as
    // their parent; one of them was disabled on purpose.
    auto *other = new QWidget(w.form, Qt::Window);
    auto *disabled = new QWidget(w.form, Qt::Window);
    disabled->setEnabled(false);
    other->show();
    auto *control = new QWidget(w.form); // an ordinary control is disabled with the window

    hexentry::Form2 *d = openFrom(w.Text1);
    QVERIFY(d);
    QVERIFY(!w.form->isEnabled());
    QVERIFY(!control->isEnabled());
    QVERIFY(other->isEnabled());
    QVERIFY(!disabled->isEnabled());
    QVERIFY(d->isEnabled());

    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QVERIFY(w.form->isEnabled());
    QVERIFY(control->isEnabled());
    QVERIFY(other->isEnabled());
    QVERIFY(!disabled->isEnabled());
}

void TestForm2::activatingMainWindowActivatesDialog()
{
    Form1Controls &w = *f.ui;
    QPointer<hexentry::Form2> d = openFrom(w.Text1);
    QVERIFY(d);
    QTRY_COMPARE(QApplication::activeWindow(), d.data());
    w.form->activateWindow();
    QCoreApplication::processEvents(); // the window system's activation of the main window
    QTRY_COMPARE(QApplication::activeWindow(), d.data());
    QCOMPARE(QApplication::focusWidget(), d->Text1);

    // Once the dialog is gone, the main window is activated as any other.
    QTest::mouseClick(d->Command2, Qt::LeftButton);
    QTRY_VERIFY(d.isNull());
    w.form->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), w.form);
}

void TestForm2::acceptedCodes_data()
{
    QTest::addColumn<QList<int>>("barsBefore");
    QTest::addColumn<int>("field"); // 1 = Text1, 2 = Text2
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("fieldAfterTick");
    QTest::addColumn<QList<int>>("barsAfter");
    const QList<int> black{0, 0, 0};
    QTest::newRow("six digits") << black << 1 << "12AB3C" << "12AB3C" << QList<int>{0x12, 0xAB, 0x3C};
    QTest::newRow("five digits") << black << 1 << "12345" << "123445" << QList<int>{0x12, 0x34, 0x45};
    QTest::newRow("four digits") << black << 1 << "1234" << "123434" << QList<int>{0x12, 0x34, 0x34};
    QTest::newRow("three digits") << black << 1 << "ABC" << "AB0CBC" << QList<int>{0xAB, 0x0C, 0xBC};
    QTest::newRow("background, lower case") << black << 2 << "00ff00" << "00FF00"
                                            << QList<int>{0, 255, 0};
    QTest::newRow("background, mixed case") << black << 2 << "aBcDeF" << "ABCDEF"
                                            << QList<int>{0xAB, 0xCD, 0xEF};
    QTest::newRow("background, three digits") << black << 2 << "fe1" << "FE01E1"
                                              << QList<int>{0xFE, 0x01, 0xE1};
    // No bar moves, so the field keeps the case it was written in.
    QTest::newRow("lower case of the bars' code") << QList<int>{255, 0, 0} << 1 << "ff0000"
                                                  << "ff0000" << QList<int>{255, 0, 0};
}

void TestForm2::acceptedCodes()
{
    QFETCH(QList<int>, barsBefore);
    QFETCH(int, field);
    QFETCH(QString, code);
    QFETCH(QString, fieldAfterTick);
    QFETCH(QList<int>, barsAfter);
    Form1Controls &w = *f.ui;
    TextBox *target = field == 1 ? w.Text1 : w.Text2;
    TextBox *other = field == 1 ? w.Text2 : w.Text1;
    desktop::Timer *timer = field == 1 ? w.Timer1 : w.Timer2;
    controls::PictureBox *swatch = field == 1 ? w.Pic1 : w.Pic2;
    for (int k = 0; k < 3; ++k)
        w.Scr[k]->setValue(barsBefore[k]);
    w.Timer1->fire();
    const QString otherBefore = other->text();

    QPointer<hexentry::Form2> d = openFrom(target);
    QVERIFY(d);
    enter(d, code);
    QCOMPARE(d->Text1->text(), code);
    accept(d);
    QCOMPARE(f.messages->count(), 0);
    // Written as typed, the main window enabled, the dialog closed and discarded.
    QCOMPARE(target->text(), code);
    QCOMPARE(other->text(), otherBefore);
    QVERIFY(w.form->isEnabled());
    QVERIFY(d.isNull() || !d->isVisible());
    QTRY_VERIFY(d.isNull());
    QVERIFY(!w.form->hexEntry());
    QCOMPARE(f.bars(), barsBefore); // applied by the field's timer, not at once
    QVERIFY(timer->isRunning());

    timer->fire();
    QVERIFY(!timer->isRunning());
    QCOMPARE(target->text(), fieldAfterTick);
    QCOMPARE(f.bars(), barsAfter);
    const core::ColorValue colour = core::MakeRgb(barsAfter[0], barsAfter[1], barsAfter[2]);
    QCOMPARE(f.shown(swatch), colour);
    QCOMPARE(field == 1 ? f.previewFore() : f.previewBack(), colour);
    QCOMPARE(other->text(), otherBefore);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm2::sameCodeChangesNothing_data()
{
    QTest::addColumn<QList<int>>("barsBefore");
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("code"); // empty: the dialog's own "000000" as it opened
    QTest::newRow("Text1, typed") << QList<int>{0x12, 0xAB, 0x3C} << 1 << "12AB3C";
    QTest::newRow("Text1, as opened") << QList<int>{0, 0, 0} << 1 << "";
    QTest::newRow("Text2, typed") << QList<int>{0, 0, 0} << 2 << "FFFFFF";
}

void TestForm2::sameCodeChangesNothing()
{
    QFETCH(QList<int>, barsBefore);
    QFETCH(int, field);
    QFETCH(QString, code);
    Form1Controls &w = *f.ui;
    for (int k = 0; k < 3; ++k)
        w.Scr[k]->setValue(barsBefore[k]);
    w.Timer1->fire();
    QPointer<hexentry::Form2> d = openFrom(field == 1 ? w.Text1 : w.Text2);
    QVERIFY(d);
    const QStringList before = mainState();
    if (!code.isEmpty())
        enter(d, code);
    accept(d);
    QCOMPARE(mainState(), before);
    QVERIFY(!w.Timer1->isRunning());
    QVERIFY(!w.Timer2->isRunning());
    QVERIFY(w.form->isEnabled());
    QTRY_VERIFY(d.isNull());
    QCOMPARE(f.messages->count(), 0);
}

void TestForm2::refusedCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldAfter");
    QTest::addColumn<QStringList>("split"); // Text2(0..2) afterwards
    const QString none = QStringLiteral("Text2");
    QTest::newRow("empty") << "" << kEmptyError << "" << QStringList{none, none, none};
    QTest::newRow("one character") << "1" << kConversionError << "000000"
                                   << QStringList{"1", none, none};
    QTest::newRow("two characters") << "AB" << kConversionError << "000000"
                                    << QStringList{"171", none, none};
    QTest::newRow("G first") << "G12345" << kConversionError << "000000"
                             << QStringList{none, none, none};
    QTest::newRow("g in the second piece") << "12g345" << kConversionError << "000000"
                                           << QStringList{"18", none, none};
    QTest::newRow("Z in the last piece") << "12345Z" << kConversionError << "000000"
                                         << QStringList{"18", "52", none};
    QTest::newRow("three characters, G") << "12G" << kConversionError << "000000"
                                         << QStringList{"18", none, none};
    QTest::newRow("blank") << "12 456" << kConversionError << "000000"
                           << QStringList{"18", none, none};
    QTest::newRow("leading blank") << " 12345" << kConversionError << "000000"
                                   << QStringList{none, none, none};
    QTest::newRow("minus sign") << "-1FFFF" << kConversionError << "000000"
                                << QStringList{none, none, none};
    QTest::newRow("0x prefix") << "0x1234" << kConversionError << "000000"
                               << QStringList{none, none, none};
    QTest::newRow("full-width digits") << "１２３４５６" << kConversionError << "000000"
                                       << QStringList{none, none, none};
    QTest::newRow("full-width in the last piece") << "1234５６" << kConversionError << "000000"
                                                  << QStringList{"18", "52", none};
}

void TestForm2::refusedCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QString, fieldAfter);
    QFETCH(QStringList, split);
    Form1Controls &w = *f.ui;
    QPointer<hexentry::Form2> d = openFrom(w.Text1);
    QVERIFY(d);
    const QStringList before = mainState();
    enter(d, code);
    QCOMPARE(d->Text1->text(), code);
    accept(d);

    QCOMPARE(f.messages->texts(), QStringList{message});
    QCOMPARE(f.messages->messages().first().style, desktop::kMbOk);
    QCOMPARE(f.messages->messages().first().title, QStringLiteral("エラー"));
    QCOMPARE(d->Text1->text(), fieldAfter);
    QCOMPARE((QStringList{d->Text2[0]->text(), d->Text2[1]->text(), d->Text2[2]->text()}), split);
    // The dialog stays open, the main window disabled and unchanged.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QVERIFY(!w.form->isEnabled());
    QCOMPARE(mainState(), before);
    // The field is ready for another try, which goes through.
    QCOMPARE(d->focusWidget(), d->Text1);
    enter(d, QStringLiteral("123456"));
    accept(d);
    QCOMPARE(w.Text1->text(), QStringLiteral("123456"));
    QVERIFY(w.form->isEnabled());
    QTRY_VERIFY(d.isNull());
    QCOMPARE(f.messages->count(), 1);
}

void TestForm2::closingWithoutCode_data()
{
    QTest::addColumn<CloseBy>("by");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("acceptFirst"); // try to accept the code before closing
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    QTest::newRow("キャンセル") << CloseBy::CancelButton << "123456" << false << none;
    QTest::newRow("キャンセル after a refused code")
        << CloseBy::CancelButton << "12G456" << true << QStringList{kConversionError};
    QTest::newRow("キャンセル after an empty code")
        << CloseBy::CancelButton << "" << true << QStringList{kEmptyError};
    QTest::newRow("close()") << CloseBy::CloseCall << "ABCDEF" << false << none;
    QTest::newRow("close() after a refused code")
        << CloseBy::CloseCall << "1" << true << QStringList{kConversionError};
    QTest::newRow("window manager") << CloseBy::WindowSystem << "ABCDEF" << false << none;
    QTest::newRow("window manager after a refused code")
        << CloseBy::WindowSystem << "ZZZZZZ" << true << QStringList{kConversionError};
}

void TestForm2::closingWithoutCode()
{
    QFETCH(CloseBy, by);
    QFETCH(QString, code);
    QFETCH(bool, acceptFirst);
    QFETCH(QStringList, messages);
    Form1Controls &w = *f.ui;
    w.Scr[0]->setValue(0x40);
    w.Timer1->fire();
    QPointer<hexentry::Form2> d = openFrom(w.Text2);
    QVERIFY(d);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    const QStringList before = mainState();
    enter(d, code);
    if (acceptFirst)
        accept(d);
    QVERIFY(d);
    QVERIFY(!w.form->isEnabled());

    switch (by) {
    case CloseBy::CancelButton:
        QTest::mouseClick(d->Command2, Qt::LeftButton);
        break;
    case CloseBy::CloseCall:
        QVERIFY(d->close());
        break;
    case CloseBy::WindowSystem:
    {
        // What the window system delivers to the native window when the window
        // manager closes it (Alt+F4, a taskbar's close).
        QCloseEvent close;
        QApplication::sendEvent(d->windowHandle(), &close);
        QVERIFY(close.isAccepted());
        break;
    }
    }
    QVERIFY(w.form->isEnabled());
    QTRY_VERIFY(d.isNull());
    QVERIFY(!w.form->hexEntry());
    QCOMPARE(mainState(), before);
    QCOMPARE(w.model().target(), core::Target::Background); // the opening's switch of the target stays
    QCOMPARE(f.messages->texts(), messages);
}

void TestForm2::reopeningStartsAfresh()
{
    Form1Controls &w = *f.ui;
    QPointer<hexentry::Form2> first = openFrom(w.Text1);
    QVERIFY(first);
    enter(first, QStringLiteral("ABCDEF"));
    accept(first);
    QTRY_VERIFY(first.isNull());
    w.Timer1->fire();
    QCOMPARE(w.Text1->text(), QStringLiteral("ABCDEF"));

    QPointer<hexentry::Form2> second = openFrom(w.Text1);
    QVERIFY(second);
    QCOMPARE(second->Text1->text(), QStringLiteral("000000"));
    QCOMPARE((QStringList{second->Text2[0]->text(), second->Text2[2]->text()}),
             (QStringList{"Text2", "Text2"}));
    enter(second, QStringLiteral("12"));
    QTest::mouseClick(second->Command2, Qt::LeftButton);
    QTRY_VERIFY(second.isNull());

    hexentry::Form2 *third = openFrom(w.Text2);
    QVERIFY(third);
    QCOMPARE(third->Text1->text(), QStringLiteral("000000"));
    QCOMPARE(third->ColMB, core::Target::Background);
}

void TestForm2::atMostSixCharacters()
{
    hexentry::Form2 *d = openFrom(f.ui->Text1);
    QVERIFY(d);
    enter(d, QStringLiteral("1234567"));
    QCOMPARE(d->Text1->text(), QStringLiteral("123456"));
    d->Text1->selectAll();
    QApplication::clipboard()->setText(QStringLiteral("abcdef0123"));
    d->Text1->paste();
    QCOMPARE(d->Text1->text(), QStringLiteral("abcdef"));
}

void TestForm2::enterAndEscapeDoNothing()
{
    Form1Controls &w = *f.ui;
    QPointer<hexentry::Form2> d = openFrom(w.Text1);
    QVERIFY(d);
    enter(d, QStringLiteral("ABCDEF"));
    for (QWidget *target : {static_cast<QWidget *>(d->Text1), static_cast<QWidget *>(d->Command1),
                            static_cast<QWidget *>(d->Command2)}) {
        target->setFocus();
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
            QTest::keyClick(target, key);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(d);
    QVERIFY(d->isVisible());
    QCOMPARE(d->Text1->text(), QStringLiteral("ABCDEF"));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QVERIFY(!w.form->isEnabled());
}

// What is entered is the code as its change notifications gave it: a field
// changed behind them (signals blocked) is not read back.
void TestForm2::typedCodeIsKeptNotReadBack()
{
    Form1Controls &w = *f.ui;
    QPointer<hexentry::Form2> d = openFrom(w.Text1);
    QVERIFY(d);
    enter(d, QStringLiteral("abc"));
    {
        const QSignalBlocker quiet(d->Text1);
        d->Text1->QLineEdit::setText(QStringLiteral("zz"));
    }
    accept(d);
    QCOMPARE(f.messages->count(), 0);
    QTRY_VERIFY(d.isNull());
    QCOMPARE(w.Text1->text(), QStringLiteral("abc"));
    QCOMPARE(f.form->colorModel().code(core::Target::Text), QStringLiteral("abc"));
}

QTEST_MAIN(TestForm2)
#include "tst_form2.moc"
