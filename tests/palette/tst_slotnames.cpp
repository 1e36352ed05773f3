// The slots' names: the file beside the palette file, the slot's menu and
// name dialog, what a slot shows of its name, and palette edits undone.
#include "fileaccess.h"

#include "main/form1fixture.h"
#include "contrasttable/contrasttablemodel.h"
#include "desktop/filedialog.h"
#include "desktop/messageboxes.h"
#include "palette/namedialog.h"
#include "palette/slotnames.h"

#include <QAccessible>
#include <QAction>
#include <QMenu>
#include <QSignalSpy>

using palette::kSlotGrey;

namespace {

// The bytes run blue, green, red from the high end down, so the constant reads backwards from the
// code a user sees: 0xCC6633 here is 3366CC in a tool tip.
constexpr core::ColorValue kBlue3366CC = 0xCC6633; // red 0x33, green 0x66, blue 0xCC

// Splices records and version into the file's frame as they come, with no checks, so a row can
// pass a wrong slot number, a duplicate or an unknown field. Version goes in as a bare JSON
// number, and empty records give a well-formed file with no slots.
QByteArray namesJson(const QByteArray &records, const QByteArray &version = "1")
{
    return R"({"format": "tintelo-slot-names", "version": )" + version + R"(, "slots": [)" + records
           + "]}";
}

// Answers a question with yes and records every message.
struct Answers
{
    // Declared before the responder, whose lambda writes here through this: the list is built
    // first and destroyed last. The captured pointer also ties the responder to this one object,
    // so an Answers is used where it was made.
    QStringList texts;
    desktop::MessageResponder responder{[this](const desktop::Message &m) {
        texts.append(m.text);
        return (m.style & desktop::kMbYesNo) ? desktop::kIdYes : desktop::kIdOk;
    }};
};

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one and
// after each row of its _data() table. Every test therefore begins with fresh folders and a known
// palette file. The form is not started there: tests of the parser alone never need it, and others
// first put a names file in place, which start() then reads.
class TestSlotNames : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void nameRefusal_data();
    void nameRefusal();
    void namesFileRead_data();
    void namesFileRead();
    void namesRoundTripAnyUnicode();

    void menuAndDialogName();
    void dialogLeftByEscapeOrCancel();
    void refusedNameKeepsTheDialog();
    void emptyNameAndClearRemoveIt();
    void namesComeBackAfterRestart();
    void damagedNamesFileToldAndKept_data();
    void damagedNamesFileToldAndKept();
    void addKeepsTheName();
    void contrastTableHeadersShowNames();

    void undoAddRestoresSlotAndFile();
    void undoImportRestoresSlotsAndNames();
    void undoNamingLeavesPaletteFile();

private:
    QString file(const char *name) const { return m_folders->program.filePath(QLatin1String(name)); }
    void start()
    {
        f.start();
        QVERIFY(f.form);
    }
    palette::Palette &pal() { return f.form->userPalette(); }
    // Opens slot index's menu as a right-click does and picks an item.
    void pick(int index, const char *item)
    {
        controls::PictureBox *slot = f.ui->ColPlt[index];
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(3, 3), slot->mapToGlobal(QPoint(3, 3)));
        QCoreApplication::sendEvent(slot, &event);
        QMenu *menu = pal().slotMenu();
        QVERIFY(menu);
        auto *action = menu->findChild<QAction *>(QLatin1String(item));
        QVERIFY(action);
        QVERIFY(action->isEnabled());
        action->trigger();
        menu->close();
    }
    // Goes the whole way a user does: menu, dialog, Return. The index counts from 0, and an empty
    // name removes the one the slot has.
    void nameSlot(int index, const QString &name)
    {
        pick(index, "NameSlot");
        palette::NameDialog *dialog = pal().nameDialog();
        QVERIFY(dialog);
        // As typed or pasted (the test's keys are ASCII only).
        dialog->field()->setText(name);
        QTest::keyClick(dialog->field(), Qt::Key_Return);
        // The dialog need not be gone when the key event returns. QTRY_VERIFY runs the event loop
        // until nameDialog() is null, so that the next pick() finds a new dialog and not this one.
        QTRY_VERIFY(!pal().nameDialog());
    }
    // Undo and redo go through the form's buttons, not through the palette, so the tests also
    // cover the way from the button to the step.
    void undo() { control<controls::Button>(*f.form, QStringLiteral("Undo"))->click(); }
    void redo() { control<controls::Button>(*f.form, QStringLiteral("Redo"))->click(); }

    // Declared before the fixture, so the folders outlive the form that reads and writes in them.
    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

void TestSlotNames::init()
{
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
    palette::Values values;
    values.fill(kSlotGrey);
    // Slot 0 differs from the grey of the other 39, so a test can tell a restored slot from one
    // that was merely reset.
    values[0] = kBlue3366CC;
    QVERIFY(writeBytes(file("colplt.qcp"), palette::formatPalette(values)));
}

// The form stops first, while its folder still exists. This also runs after tests that never
// called start(), so stop() must accept a fixture that was not started.
void TestSlotNames::cleanup()
{
    f.stop();
    m_folders.reset();
}

void TestSlotNames::nameRefusal_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << QStringLiteral("brand-500") << true;
    QTest::newRow("Japanese") << QStringLiteral("見出し") << true;
    // Together with the 101-character row below, this pins the limit from both sides: 100 is
    // taken, 101 refused.
    QTest::newRow("100 characters") << QString(100, QLatin1Char('a')) << true;
    // Each emoji is one character, two UTF-16 units.
    QTest::newRow("100 emoji") << QString::fromUcs4(std::u32string(100, U'🎨').data(), 100) << true;
    QTest::newRow("101 characters") << QString(101, QLatin1Char('a')) << false;
    QTest::newRow("tab") << QStringLiteral("a\tb") << false;
    QTest::newRow("line feed") << QStringLiteral("a\nb") << false;
    // Delete lies above the control codes below 0x20, so a check for those alone would let it
    // through. A \x escape takes every hex digit after it, which is why nothing follows it here.
    QTest::newRow("delete") << QStringLiteral("a\x7f") << false;
    QTest::newRow("line separator") << QStringLiteral("a\u2028b") << false;
}

void TestSlotNames::nameRefusal()
{
    QFETCH(QString, name);
    QFETCH(bool, taken);
    // nameRefusal() returns the reason for refusing, so an empty string means the name is taken.
    QCOMPARE(palette::nameRefusal(name).isEmpty(), taken);
}

void TestSlotNames::namesFileRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("slot"); // 0-based; -1: the file is refused
    QTest::addColumn<QString>("name");
    // The file counts slots from 1 and the program from 0: slot 3 in the record is index 2.
    QTest::newRow("one record") << namesJson(R"({"slot": 3, "name": "警告"})") << 2 << QStringLiteral("警告");
    // A later version's fields beside a name are left, the name taken.
    QTest::newRow("unknown field")
        << namesJson(R"({"slot": 40, "name": "x", "original": {"space": "display-p3"}})") << 39
        << QStringLiteral("x");
    QTest::newRow("not JSON") << QByteArray("14737632\r\n") << -1 << QString();
    // Well-formed JSON whose slots are an empty array, but with no format or version: that alone
    // has it refused.
    QTest::newRow("foreign JSON") << QByteArray(R"({"slots": []})") << -1 << QString();
    QTest::newRow("newer version") << namesJson("", "2") << -1 << QString();
    // With the row below, this sets the range: 1 to 40 are slots, 0 and 41 are not.
    QTest::newRow("slot 0") << namesJson(R"({"slot": 0, "name": "x"})") << -1 << QString();
    QTest::newRow("slot 41") << namesJson(R"({"slot": 41, "name": "x"})") << -1 << QString();
    // Cut to a whole number this would land in slot 1, so the fraction must be noticed before any
    // conversion.
    QTest::newRow("slot 1.5") << namesJson(R"({"slot": 1.5, "name": "x"})") << -1 << QString();
    // A repeated slot refuses the whole file; neither the first name nor the last one wins.
    QTest::newRow("slot twice")
        << namesJson(R"({"slot": 2, "name": "x"}, {"slot": 2, "name": "y"})") << -1 << QString();
    QTest::newRow("name not text") << namesJson(R"({"slot": 2, "name": 5})") << -1 << QString();
    // In the raw string the escape reaches the parser as six plain characters. The JSON is valid,
    // and it is the decoded name that is refused.
    QTest::newRow("control character") << namesJson(R"({"slot": 2, "name": "a\u0007"})") << -1 << QString();
}

void TestSlotNames::namesFileRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, slot);
    QFETCH(QString, name);
    const palette::NamesReading reading = palette::parseNames(bytes);
    QCOMPARE(reading.ok(), slot >= 0);
    // With slot -1 no index matches, so a refused file must leave all 40 names empty, including
    // those of records read before the bad one.
    for (int i = 0; i < palette::kSlots; ++i)
        QCOMPARE(reading.names[size_t(i)], i == slot ? name : QString());
}

void TestSlotNames::namesRoundTripAnyUnicode()
{
    palette::Names names;
    names[0] = QStringLiteral("brand-500");
    // Quotes and a backslash need escaping in JSON, and the emoji is a surrogate pair. The other
    // two names cover the first slot and the last, the latter at the full 100 characters.
    names[7] = QStringLiteral("見出し \"引用\" \\ 🎨");
    names[39] = QString(100, QChar(0x8272));
    const palette::NamesReading reading = palette::parseNames(palette::formatNames(names));
    QVERIFY2(reading.ok(), qPrintable(reading.error));
    QCOMPARE(reading.names, names);
}

void TestSlotNames::menuAndDialogName()
{
    start();
    // Read after start(), so whatever start-up may write is not mistaken for an effect of naming.
    const QByteArray paletteBefore = readBytes(file("colplt.qcp"));
    pick(0, "NameSlot");
    palette::NameDialog *dialog = pal().nameDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("名前を付ける"));
    QCOMPARE(dialog->field()->accessibleName(), QStringLiteral("名前"));
    QCOMPARE(dialog->field()->text(), QString());
    QTest::keyClicks(dialog->field(), QStringLiteral("brand-500"));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QTRY_VERIFY(!pal().nameDialog());

    QCOMPARE(pal().slotName(0), QStringLiteral("brand-500"));
    QCOMPARE(f.ui->ColPlt[0]->toolTip(), QStringLiteral("brand-500  3366CC"));
    QCOMPARE(QAccessible::queryAccessibleInterface(f.ui->ColPlt[0])->text(QAccessible::Name),
             QStringLiteral("パレット 1「brand-500」"));
    // Unnamed slots stay as they were.
    QCOMPARE(f.ui->ColPlt[1]->toolTip(), QString());
    QCOMPARE(f.ui->ColPlt[1]->accessibleName(), QStringLiteral("パレット 2"));
    // The palette file is left byte for byte; the names have a file of their own.
    QCOMPARE(readBytes(file("colplt.qcp")), paletteBefore);
    const palette::NamesReading saved = palette::parseNames(readBytes(file("colplt.names")));
    QVERIFY(saved.ok());
    QCOMPARE(saved.names[0], QStringLiteral("brand-500"));

    // The dialog opens again with the name given, and "OK" applies as Enter does.
    pick(0, "NameSlot");
    QCOMPARE(pal().nameDialog()->field()->text(), QStringLiteral("brand-500"));
    // The spaces around the name are dropped when it is applied, as the comparison below shows.
    pal().nameDialog()->field()->setText(QStringLiteral("  見出し  "));
    control<controls::Button>(*pal().nameDialog(), QStringLiteral("NameOk"))->click();
    QTRY_VERIFY(!pal().nameDialog());
    QCOMPARE(pal().slotName(0), QStringLiteral("見出し"));
    QCOMPARE(f.messages->count(), 0);
}

void TestSlotNames::dialogLeftByEscapeOrCancel()
{
    start();
    // The slot gets a name first, so leaving the dialog must keep an existing name, not just an
    // empty one.
    nameSlot(4, QStringLiteral("警告"));
    for (bool escape : {true, false}) {
        pick(4, "NameSlot");
        palette::NameDialog *dialog = pal().nameDialog();
        QTest::keyClicks(dialog->field(), QStringLiteral("zzz"));
        if (escape)
            QTest::keyClick(dialog->field(), Qt::Key_Escape);
        else
            control<controls::Button>(*dialog, QStringLiteral("NameCancel"))->click();
        QTRY_VERIFY(!pal().nameDialog());
        QCOMPARE(pal().slotName(4), QStringLiteral("警告"));
    }
}

void TestSlotNames::refusedNameKeepsTheDialog()
{
    start();
    pick(2, "NameSlot");
    palette::NameDialog *dialog = pal().nameDialog();
    dialog->field()->setText(QString(101, QLatin1Char('x')));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    QCOMPARE(f.messages->count(), 1);
    QVERIFY(f.messages->texts().constFirst().contains(QStringLiteral("100 文字まで")));
    QVERIFY(pal().nameDialog());
    QCOMPARE(pal().slotName(2), QString());
    QVERIFY(!QFile::exists(file("colplt.names")));
    // A refused name leaves the dialog open, so the test closes it itself before cleanup() stops
    // the form.
    pal().nameDialog()->close();
}

void TestSlotNames::emptyNameAndClearRemoveIt()
{
    start();
    nameSlot(5, QStringLiteral("a"));
    nameSlot(6, QStringLiteral("b"));
    nameSlot(5, QString());
    QCOMPARE(pal().slotName(5), QString());
    QCOMPARE(f.ui->ColPlt[5]->toolTip(), QString());
    pick(6, "ClearSlotName");
    QCOMPARE(pal().slotName(6), QString());
    QCOMPARE(f.ui->ColPlt[6]->accessibleName(), QStringLiteral("パレット 7"));
    QCOMPARE(palette::parseNames(readBytes(file("colplt.names"))).names, palette::Names{});
    // Nothing to clear: the item is there, but disabled.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                            f.ui->ColPlt[6]->mapToGlobal(QPoint(1, 1)));
    // Sent by hand because pick() fails on a disabled item, and disabled is what is expected here.
    QCoreApplication::sendEvent(f.ui->ColPlt[6], &event);
    QVERIFY(!pal().slotMenu()->findChild<QAction *>(QStringLiteral("ClearSlotName"))->isEnabled());
    pal().slotMenu()->close();
}

void TestSlotNames::namesComeBackAfterRestart()
{
    start();
    nameSlot(0, QStringLiteral("brand-500"));
    nameSlot(39, QStringLiteral("見出し"));
    // Only the form is stopped. The folders stay, so the second start() reads the names the first
    // run saved.
    f.stop();
    start();
    QCOMPARE(pal().slotName(0), QStringLiteral("brand-500"));
    QCOMPARE(pal().slotName(39), QStringLiteral("見出し"));
    QCOMPARE(f.ui->ColPlt[0]->toolTip(), QStringLiteral("brand-500  3366CC"));
    QCOMPARE(f.messages->count(), 0);
}

void TestSlotNames::damagedNamesFileToldAndKept_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // The first 40 bytes end inside the word "version", well before any record.
    QTest::newRow("cut off") << namesJson(R"({"slot": 1, "name": "brand)").left(40);
    QTest::newRow("another program's") << QByteArray("name=brand-500\n");
    // 1,048,577 bytes, one more than 1 MiB.
    QTest::newRow("over 1 MiB") << QByteArray((1 << 20) + 1, ' ');
}

void TestSlotNames::damagedNamesFileToldAndKept()
{
    QFETCH(QByteArray, bytes);
    // Must be written before start(), since the file is read and the message shown at start-up.
    QVERIFY(writeBytes(file("colplt.names"), bytes));
    start();
    QCOMPARE(f.messages->count(), 1);
    const QString told = f.messages->texts().constFirst();
    QVERIFY2(told.contains(QStringLiteral("colplt.names.bak")), qPrintable(told));
    QCOMPARE(pal().slotNames(), palette::Names{});
    // Start-up and adds leave it; the first name given keeps it aside first.
    f.ui->Command7->click();
    QCOMPARE(readBytes(file("colplt.names")), bytes);
    nameSlot(1, QStringLiteral("x"));
    QCOMPARE(readBytes(file("colplt.names.bak")), bytes);
    QCOMPARE(palette::parseNames(readBytes(file("colplt.names"))).names[1], QStringLiteral("x"));
    QCOMPARE(f.messages->count(), 1); // the start-up message named the backup already
}

void TestSlotNames::addKeepsTheName()
{
    start();
    nameSlot(0, QStringLiteral("brand-500"));
    f.ui->Command8->click(); // the background colour, white, into slot 0
    QCOMPARE(pal().slotValue(0), 0xFFFFFF);
    QCOMPARE(pal().slotName(0), QStringLiteral("brand-500"));
    QCOMPARE(f.ui->ColPlt[0]->toolTip(), QStringLiteral("brand-500  FFFFFF"));
}

void TestSlotNames::contrastTableHeadersShowNames()
{
    contrasttable::ContrastTableModel model(nullptr);
    // Two slots of one colour: the first name given counts, however late it comes.
    model.setPalette({0x000000, 0xFFFFFF, 0xFFFFFF}, {QString(), QString(), QStringLiteral("紙")});
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("FFFFFF  紙"));
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("000000"));
    QCOMPARE(model.headerData(1, Qt::Vertical, Qt::AccessibleTextRole).toString(),
             QStringLiteral("文字 FFFFFF  紙"));
    // A name changed alone: the headers follow without a reset.
    QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    model.setPalette({0x000000, 0xFFFFFF, 0xFFFFFF}, {QStringLiteral("墨"), QString(), QStringLiteral("紙")});
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("000000  墨"));
    // One signal covers one orientation, and the colours head both rows and columns: hence two.
    QCOMPARE(headers.count(), 2);
    // A reset would make attached views drop their selection and current cell, too much for a
    // changed name.
    QCOMPARE(resets.count(), 0);
}

void TestSlotNames::undoAddRestoresSlotAndFile()
{
    start();
    const QByteArray before = readBytes(file("colplt.qcp"));
    f.ui->Command8->click();
    QCOMPARE(pal().slotValue(0), 0xFFFFFF);
    undo();
    QCOMPARE(pal().slotValue(0), kBlue3366CC);
    QCOMPARE(Form1Fixture::shown(f.ui->ColPlt[0]), kBlue3366CC);
    QCOMPARE(readBytes(file("colplt.qcp")), before);
    redo();
    QCOMPARE(pal().slotValue(0), 0xFFFFFF);
    // Redo has to write the file again too, not only change the slot on screen.
    QCOMPARE(palette::parsePalette(readBytes(file("colplt.qcp"))).values[0], 0xFFFFFF);
}

void TestSlotNames::undoImportRestoresSlotsAndNames()
{
    start();
    nameSlot(0, QStringLiteral("brand-500"));
    const QString gpl = m_folders->userData.filePath(QStringLiteral("in.gpl"));
    // The file gives red, green, blue in decimal, then the name. 255 0 0 becomes 0x0000FF, as red
    // is the low byte.
    QVERIFY(writeBytes(gpl, "GIMP Palette\n255 0 0\tred\n"));
    // Never read below, but it must be alive during the import, which asks a question that has to
    // be answered with yes.
    Answers answers;
    {
        const desktop::FileDialogResponder dialog(
            [&](const desktop::FileDialogRequest &) { return std::optional<QString>(gpl); });
        control<controls::Button>(*f.form, QStringLiteral("PaletteImport"))->click();
    }
    QCOMPARE(pal().slotValue(0), 0x0000FF);
    // The file's name comes with its colour.
    QCOMPARE(pal().slotName(0), QStringLiteral("red"));
    QCOMPARE(pal().slotName(1), QString());
    // The first add after the import overwrites a slot just imported: undone
    // step by step, back to the palette before the import.
    f.ui->Command7->click();
    // Takes back the add alone; the imported red returns. The second undo takes back colours and
    // names together, as the import is one step.
    undo();
    QCOMPARE(pal().slotValue(0), 0x0000FF);
    undo();
    QCOMPARE(pal().slotValue(0), kBlue3366CC);
    QCOMPARE(pal().slotValue(1), kSlotGrey);
    QCOMPARE(pal().slotName(0), QStringLiteral("brand-500"));
    QCOMPARE(palette::parsePalette(readBytes(file("colplt.qcp"))).values[0], kBlue3366CC);
    QCOMPARE(palette::parseNames(readBytes(file("colplt.names"))).names[0], QStringLiteral("brand-500"));
}

void TestSlotNames::undoNamingLeavesPaletteFile()
{
    start();
    const QByteArray before = readBytes(file("colplt.qcp"));
    // Kept to show at the end that naming, undo and redo leave the text colour alone.
    const core::ColorValue text = f.form->colorModel().pair().text;
    nameSlot(3, QStringLiteral("a"));
    nameSlot(3, QStringLiteral("b"));
    undo();
    QCOMPARE(pal().slotName(3), QStringLiteral("a"));
    undo();
    QCOMPARE(pal().slotName(3), QString());
    QCOMPARE(f.ui->ColPlt[3]->toolTip(), QString());
    QCOMPARE(palette::parseNames(readBytes(file("colplt.names"))).names, palette::Names{});
    // Two names given and both undone: one redo brings back the first, "a", so each naming is a
    // step of its own.
    redo();
    QCOMPARE(pal().slotName(3), QStringLiteral("a"));
    QCOMPARE(readBytes(file("colplt.qcp")), before);
    QCOMPARE(f.form->colorModel().pair().text, text);
}

QTEST_MAIN(TestSlotNames)
#include "tst_slotnames.moc"
