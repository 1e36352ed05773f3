// Several palettes: the list "パレット" and its buttons, the palettes' folders,
// switching as a step to undo, the choice kept across restarts, and what acts
// on the palette chosen (追加, the contrast table, the export).
#include "fileaccess.h"

#include "main/form1fixture.h"
#include "contrasttable/contrasttabletool.h"
#include "contrasttable/contrasttablemodel.h"
#include "contrasttable/contrasttablewindow.h"
#include "desktop/filedialog.h"
#include "desktop/messageboxes.h"
#include "palette/namedialog.h"
#include "palette/paletteexchange.h"
#include "palette/palettelist.h"

#include <QAccessible>
#include <QComboBox>

using palette::kSlotGrey;

namespace {

// Slot 0 of the default palette carries this colour, so a test can tell the default from a new
// palette, whose slots are all kSlotGrey, by reading one slot.
constexpr core::ColorValue kRed = 0x0000FF;

// Answers a question with yes and records every message.
struct YesToAll
{
    // Declared before the responder, so it exists before the first message can arrive and is
    // destroyed after the responder.
    QStringList texts;
    // The lambda keeps the address of this object, so an instance has to stay where it was built:
    // a copy's responder would still append to the first one's texts.
    desktop::MessageResponder responder{[this](const desktop::Message &m) {
        texts.append(m.text);
        // Only a message whose style has a kMbYesNo bit is a question. Anything else gets the
        // plain OK answer.
        return (m.style & desktop::kMbYesNo) ? desktop::kIdYes : desktop::kIdOk;
    }};
};

// The exact bytes expected of a palette nobody has added to. They come from the program's own
// formatter, so the comparison covers the file's format as well as its slot values.
QByteArray greyPalette()
{
    palette::Values values;
    values.fill(kSlotGrey);
    return palette::formatPalette(values);
}

} // namespace

// Each test works on a form of its own in folders of its own: Qt Test calls init() before and
// cleanup() after every test function, and around each data row of refusedNames(). The private
// helpers drive the form through its widgets, and the tests then compare three things: the values
// the form holds, what it shows, and the bytes on disk.
class TestPalettes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void controlsNamedAndPlaced();
    void newPaletteStartsGreyInAFolderOfItsOwn();
    void addWritesTheChosenPalettesFile();
    void switchIsOneStepToUndo();
    void choiceRememberedAcrossARestart();
    void vanishedPaletteFallsBackWithOneMessage();
    void renameMovesTheFolderAndFollowsUndo();
    void deleteMovesTheFilesAsideNeverReplacing();
    void deleteAnsweredNoKeepsEverything();
    void refusedNames_data();
    void refusedNames();
    void contrastTableFollowsTheChoice();
    void exportNamesTheTokensGroupAfterThePalette();
    void twoInstancesKeepEachOthersAdds();

private:
    // The default palette lives beside the program, while the named ones lie under the user data
    // folder as palettes/<name>/colplt.qcp. Tests compare the two places to see that a write to
    // one leaves the other alone.
    QString defaultFile() const { return m_folders->program.filePath(QStringLiteral("colplt.qcp")); }
    QString paletteFolder(const QString &name) const
    {
        return m_folders->userData.filePath(QStringLiteral("palettes/") + name);
    }
    QString paletteFile(const QString &name) const { return paletteFolder(name) + QStringLiteral("/colplt.qcp"); }
    // A failed QVERIFY here only leaves this helper, not the test that called it. CKExtended is
    // ticked again on every start, restarts included, before a test reaches for the palette
    // controls.
    void start()
    {
        f.start();
        QVERIFY(f.form);
        control<QCheckBox>(*f.form, QStringLiteral("CKExtended"))->setChecked(true);
    }
    // Only the form goes away. m_folders stays, so the second form starts from what the first one
    // left on disk.
    void restart()
    {
        f.stop();
        start();
    }
    // Looked up through f.form on every call, so the result belongs to the present form even after
    // a restart. The same holds for button() and dialog().
    QComboBox *list() const { return control<QComboBox>(*f.form, QStringLiteral("PaletteChoice")); }
    controls::Button *button(const char *name) const
    {
        return control<controls::Button>(*f.form, QLatin1String(name));
    }
    QStringList items() const
    {
        QStringList texts;
        for (int i = 0; i < list()->count(); ++i)
            texts << list()->itemText(i);
        return texts;
    }
    // Picks an entry of the list as the user does.
    void choose(const QString &name)
    {
        const int index = list()->findText(name);
        QVERIFY2(index >= 0, qPrintable(name));
        list()->setCurrentIndex(index);
        // Qt sends activated() only when the user picks an entry, not for setCurrentIndex(), so
        // the signal is sent by hand.
        Q_EMIT list()->activated(index);
    }
    // Null when no name dialog is open. Tests use this both to reach the dialog and to see that it
    // has gone.
    palette::NameDialog *dialog() const { return f.form->findChild<palette::NameDialog *>(); }
    // Types a name into the dialog a button opened, and presses Enter.
    void typeName(const QString &name)
    {
        palette::NameDialog *open = dialog();
        QVERIFY(open);
        open->field()->setText(name);
        QTest::keyClick(open->field(), Qt::Key_Return);
    }
    // For names that are accepted: the dialog has to close by itself, and the new palette has to
    // become the chosen one. The wait lets the event loop run, since the dialog need not be gone
    // as soon as Enter is handled. This leaves one step to undo, the switch to the new palette.
    void makePalette(const QString &name)
    {
        button("PaletteNew")->click();
        typeName(name);
        QTRY_VERIFY(!dialog());
        QCOMPARE(f.form->userPalette().paletteName(), name);
    }
    // "追加" of a background colour into a slot, in the window given.
    static void addToSlot(Form1Fixture &w, int slot, core::ColorValue colour)
    {
        QTest::mouseClick(w.ui->ColPlt[slot], Qt::LeftButton);
        QTest::mouseClick(w.ui->Text2, Qt::LeftButton);
        w.ui->Text2->setText(core::HexCode(core::SplitRgb(colour)));
        // Fires the timer directly, so the typed code is taken up before the add without waiting
        // for the interval to pass.
        w.ui->Timer2->fire();
        QTest::mouseClick(w.ui->Command8, Qt::LeftButton);
    }
    void addToSlot(int slot, core::ColorValue colour) { addToSlot(f, slot, colour); }
    void undo() { button("Undo")->click(); }
    void redo() { button("Redo")->click(); }

    // Declared before the fixture, so it is destroyed after it. The fixture is not handed these
    // folders; a second Form1Fixture started while they exist works in the same home.
    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

// Slot 0 red and the rest grey is the state every test begins from. The file has to be written
// before start(), so that the form finds it when it loads the default palette.
void TestPalettes::init()
{
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
    palette::Values values;
    values.fill(kSlotGrey);
    values[0] = kRed;
    QVERIFY(writeBytes(defaultFile(), palette::formatPalette(values)));
    start();
}

// Runs even when a test returned early on a failed check. The form is stopped first, so that it is
// not still working in folders that are being removed.
void TestPalettes::cleanup()
{
    f.stop();
    m_folders.reset();
}

void TestPalettes::controlsNamedAndPlaced()
{
    const struct {
        const char *objectName;
        const char *name;
    } named[] = {{"PaletteChoice", "パレット"},
                 {"PaletteNew", "新しいパレット…"},
                 {"PaletteRename", "名前の変更…"},
                 {"PaletteDelete", "削除…"}};
    QWidget *row = f.form->findChild<QWidget *>(QStringLiteral("ToolsRow"));
    for (const auto &n : named) {
        auto *w = control<QWidget>(*f.form, QLatin1String(n.objectName));
        QVERIFY(w->isVisible());
        // A combo box reads as its current text on Linux; its own name is
        // what its buddy label and its property give.
        QCOMPARE(w->accessibleName(), QString::fromUtf8(n.name));
        if (!qobject_cast<QComboBox *>(w))
            QCOMPARE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name),
                     QString::fromUtf8(n.name));
        // Geometry is relative to the parent, so the containment check in the next line, in the
        // row's own coordinates, means something only because the row is that parent.
        QCOMPARE(w->parentWidget(), row);
        QVERIFY(QRect(QPoint(0, 0), row->size()).contains(w->geometry()));
    }
    auto *caption = control<controls::Label>(*f.form, QStringLiteral("PaletteChoiceLabel"));
    QCOMPARE(caption->text(), QStringLiteral("パレット"));
    QCOMPARE(caption->buddy(), list());
    QCOMPARE(button("PaletteNew")->text(), QStringLiteral("新しいパレット…"));
    // Only "既定" at first, which keeps its name and cannot go.
    QCOMPARE(items(), QStringList{QStringLiteral("既定")});
    QVERIFY(!button("PaletteRename")->isEnabled());
    QVERIFY(!button("PaletteDelete")->isEnabled());
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::newPaletteStartsGreyInAFolderOfItsOwn()
{
    // The whole file is kept, not just its values, so that even a rewrite that changed only the
    // form of the default file would show.
    const QByteArray defaultBefore = readBytes(defaultFile());
    button("PaletteNew")->click();
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("新しいパレット"));
    QCOMPARE(dialog()->field()->text(), QString());
    typeName(QStringLiteral("ブランド"));
    QTRY_VERIFY(!dialog());

    // Its file, every slot grey, in its own folder; "既定" stays as it was.
    QCOMPARE(readBytes(paletteFile(QStringLiteral("ブランド"))), greyPalette());
    QCOMPARE(readBytes(defaultFile()), defaultBefore);
    QCOMPARE(f.shownSlots(), QList<int>(palette::kSlots, kSlotGrey));
    QCOMPARE(items(), (QStringList{QStringLiteral("既定"), QStringLiteral("ブランド")}));
    QCOMPARE(list()->currentText(), QStringLiteral("ブランド"));
    QVERIFY(button("PaletteRename")->isEnabled());
    QVERIFY(button("PaletteDelete")->isEnabled());

    // Back to "既定": its slots as they were, the buttons off again.
    choose(QStringLiteral("既定"));
    QCOMPARE(f.form->userPalette().slotValue(0), kRed);
    // The value held and the colour painted are checked apart: a switch that loaded the slots
    // without repainting them would pass the line before and fail here.
    QCOMPARE(f.shown(f.ui->ColPlt[0]), kRed);
    QVERIFY(!button("PaletteRename")->isEnabled());
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::addWritesTheChosenPalettesFile()
{
    const QByteArray defaultBefore = readBytes(defaultFile());
    makePalette(QStringLiteral("web"));
    addToSlot(13, 0x00FF00);
    const palette::Reading saved = palette::parsePalette(readBytes(paletteFile(QStringLiteral("web"))));
    QVERIFY(saved.ok());
    QCOMPARE(saved.values[13], 0x00FF00);
    QCOMPARE(saved.values[0], kSlotGrey);
    QCOMPARE(readBytes(defaultFile()), defaultBefore);

    // And the other way round.
    choose(QStringLiteral("既定"));
    addToSlot(2, 0xFF0000);
    QCOMPARE(palette::parsePalette(readBytes(defaultFile())).values[2], 0xFF0000);
    QCOMPARE(palette::parsePalette(readBytes(paletteFile(QStringLiteral("web")))).values[2], kSlotGrey);
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::switchIsOneStepToUndo()
{
    // The history built here has four steps: the making of web, the background colour, the add to
    // slot 5, and the switch to the default. Below, four undos walk back through all of them and
    // four redos walk forward again.
    makePalette(QStringLiteral("web"));
    addToSlot(5, 0x00FF00);
    choose(QStringLiteral("既定"));
    QCOMPARE(f.form->userPalette().slotValue(5), kSlotGrey);

    undo(); // the switch
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("web"));
    QCOMPARE(list()->currentText(), QStringLiteral("web"));
    QCOMPARE(f.form->userPalette().slotValue(5), 0x00FF00);
    undo(); // the add, in web
    QCOMPARE(f.form->userPalette().slotValue(5), kSlotGrey);
    // Undoing an add also writes the palette's file, so the disk agrees with the form and a
    // restart would not bring the colour back.
    QCOMPARE(palette::parsePalette(readBytes(paletteFile(QStringLiteral("web")))).values[5], kSlotGrey);
    undo(); // the background colour set for the add: the palette stays
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("web"));
    undo(); // the making of web, a switch from "既定"
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
    QCOMPARE(f.form->userPalette().slotValue(0), kRed);

    // Three redos bring back the making of web, the background colour and the add. The fourth,
    // further down, is the switch to the default.
    redo();
    redo();
    redo();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("web"));
    QCOMPARE(f.form->userPalette().slotValue(5), 0x00FF00);
    redo();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
    // The default's file was never written by any of it.
    QCOMPARE(palette::parsePalette(readBytes(defaultFile())).values[5], kSlotGrey);
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::choiceRememberedAcrossARestart()
{
    makePalette(QStringLiteral("web"));
    // The three bytes of this colour differ, so a mix-up of channels on the way to disk and back
    // would show.
    addToSlot(1, 0x123456);
    restart();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("web"));
    QCOMPARE(list()->currentText(), QStringLiteral("web"));
    QCOMPARE(f.form->userPalette().slotValue(1), 0x123456);
    // The default has to be remembered as a choice too. If only named palettes were stored, the
    // restart would come back with web.
    choose(QStringLiteral("既定"));
    restart();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
    QCOMPARE(f.form->userPalette().slotValue(0), kRed);
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::vanishedPaletteFallsBackWithOneMessage()
{
    makePalette(QStringLiteral("web"));
    // The folder is removed while no form is running, so the stored choice still names web and the
    // next start is the first to meet the loss.
    f.stop();
    QVERIFY(QDir(paletteFolder(QStringLiteral("web"))).removeRecursively());
    start();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
    QCOMPARE(f.form->userPalette().slotValue(0), kRed);
    QCOMPARE(items(), QStringList{QStringLiteral("既定")});
    QCOMPARE(f.messages->count(), 1);
    QVERIFY2(f.messages->texts().first().contains(QStringLiteral("「web」")), qPrintable(f.messages->texts().first()));
    // Told once, not at every start.
    restart();
    // The recorder counts from nothing after a restart, so zero means this start was silent. For
    // that, the fallback has to replace the stored choice and not only the palette in use.
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::renameMovesTheFolderAndFollowsUndo()
{
    makePalette(QStringLiteral("web"));
    addToSlot(3, 0x00FF00);
    const QByteArray bytes = readBytes(paletteFile(QStringLiteral("web")));
    // Two switches, away and back, put steps on the history that name web on either side. The
    // rename then has to carry them along, which the undos below test.
    choose(QStringLiteral("既定"));
    choose(QStringLiteral("web"));

    button("PaletteRename")->click();
    QCOMPARE(dialog()->windowTitle(), QStringLiteral("名前の変更"));
    QCOMPARE(dialog()->field()->text(), QStringLiteral("web"));
    typeName(QStringLiteral("Web")); // its own name in other letters is no clash
    QTRY_VERIFY(!dialog());
    // This check holds on a file system that tells letter case apart, where web and Web are two
    // different names.
    QVERIFY(!QFileInfo::exists(paletteFolder(QStringLiteral("web"))));
    QCOMPARE(readBytes(paletteFile(QStringLiteral("Web"))), bytes);
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("Web"));
    QCOMPARE(items(), (QStringList{QStringLiteral("既定"), QStringLiteral("Web")}));

    // The steps made under the old name follow it.
    undo(); // the switch back to it
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
    // Takes back the earlier switch to the default, recorded while the palette was still called
    // web. It can only succeed if the step now leads to Web.
    undo();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("Web"));
    undo(); // the add
    QCOMPARE(f.form->userPalette().slotValue(3), kSlotGrey);
    QCOMPARE(palette::parsePalette(readBytes(paletteFile(QStringLiteral("Web")))).values[3], kSlotGrey);
    QCOMPARE(f.messages->count(), 0);

    // Remembered under its new name.
    restart();
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("Web"));
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::deleteMovesTheFilesAsideNeverReplacing()
{
    // Needed for the deletion to go through, because the fixture's own recorder answers such a
    // question with no.
    YesToAll answers;
    // A palette's name may not start with a dot, as refusedNames() checks, so no palette can take
    // this folder's name. The list checked in each round shows that the folder is not taken for a
    // palette either.
    const QString deleted = m_folders->userData.filePath(QStringLiteral("palettes/.deleted"));
    // The same name is deleted twice, with the colour in slot 1 the first time and slot 2 the
    // second, so the two sets of files can be told apart afterwards.
    for (int round = 1; round <= 2; ++round) {
        makePalette(QStringLiteral("web"));
        addToSlot(round, 0x00FF00);
        // A file the user put there goes along, untouched.
        QVERIFY(writeBytes(paletteFolder(QStringLiteral("web")) + QStringLiteral("/notes.txt"), "mine"));
        const QByteArray bytes = readBytes(paletteFile(QStringLiteral("web")));
        answers.texts.clear();
        button("PaletteDelete")->click();
        QCOMPARE(answers.texts.size(), 2); // the question, then where the files went
        QVERIFY(answers.texts[0].contains(QStringLiteral("「web」を削除しますか")));
        // Each deletion gets a numbered folder: the first goes to .deleted/1/web, the second to
        // .deleted/2/web. The number keeps the second web from landing on the first.
        const QString place = QStringLiteral("%1/%2/web").arg(deleted).arg(round);
        QVERIFY2(answers.texts[1].contains(QDir::toNativeSeparators(place)), qPrintable(answers.texts[1]));
        QVERIFY(!QFileInfo::exists(paletteFolder(QStringLiteral("web"))));
        QCOMPARE(readBytes(place + QStringLiteral("/colplt.qcp")), bytes);
        QCOMPARE(readBytes(place + QStringLiteral("/notes.txt")), QByteArray("mine"));
        QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
        QCOMPARE(items(), QStringList{QStringLiteral("既定")});
    }
    // The first deletion's files are still there, as they were.
    QCOMPARE(palette::parsePalette(readBytes(deleted + QStringLiteral("/1/web/colplt.qcp"))).values[1], 0x00FF00);
    QCOMPARE(palette::parsePalette(readBytes(deleted + QStringLiteral("/1/web/colplt.qcp"))).values[2], kSlotGrey);

    // An undo that would go back to it says so and changes nothing.
    answers.texts.clear();
    // All slots are kept, not just the name, so that an undo which failed halfway, after altering
    // some slots, would show.
    const palette::Values before = f.form->userPalette().slotValues();
    undo();
    QCOMPARE(answers.texts.size(), 1);
    QVERIFY(answers.texts[0].contains(QStringLiteral("削除")));
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("既定"));
    QCOMPARE(f.form->userPalette().slotValues(), before);
    // And the choice remembered is "既定": no message at the next start.
    restart();
    QCOMPARE(f.messages->count(), 0);
}

void TestPalettes::deleteAnsweredNoKeepsEverything()
{
    makePalette(QStringLiteral("web"));
    // Cleared so that the count of one below stands for the question alone, with no second message
    // about moved files.
    f.messages->clear();
    button("PaletteDelete")->click(); // the recorder answers no
    QCOMPARE(f.messages->count(), 1);
    QVERIFY(QFileInfo(paletteFile(QStringLiteral("web"))).isFile());
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("web"));
}

// Each row pairs a name with the words that tell its reason apart, so a name refused for the wrong
// reason fails as well. The clash rows count on web existing already, which refusedNames() sees
// to.
void TestPalettes::refusedNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told"); // a part of the message
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("「/」");
    QTest::newRow("leading dot") << QStringLiteral(".web") << QStringLiteral("「.」で始め");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("制御文字");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("制御文字");
    // One more than the 100 characters allowed, and still short enough in bytes that only the
    // character limit applies.
    QTest::newRow("101 characters") << QString(101, QLatin1Char('a')) << QStringLiteral("100 文字まで");
    QTest::newRow("other letter case") << QStringLiteral("WEB") << QStringLiteral("大文字と小文字");
    QTest::newRow("same name") << QStringLiteral("web") << QStringLiteral("すでにあります");
    QTest::newRow("the default's") << QStringLiteral("既定") << QStringLiteral("すでにあります");
    // 100 characters, but 300 bytes: more than a folder's name may have.
    QTest::newRow("too many bytes") << QString(100, QChar(0x8272)) << QStringLiteral("255");
}

void TestPalettes::refusedNames()
{
    QFETCH(QString, name);
    QFETCH(QString, told);
    // Gives the clash rows something to clash with, and is the single folder the check at the end
    // expects to find.
    makePalette(QStringLiteral("web"));
    f.messages->clear();
    button("PaletteNew")->click();
    typeName(name);
    QCOMPARE(f.messages->count(), 1);
    QVERIFY2(f.messages->texts().first().contains(told), qPrintable(f.messages->texts().first()));
    // The dialog stays for another name; nothing was made.
    QVERIFY(dialog());
    // Hidden entries are listed too, because a folder wrongly made for the name with a leading dot
    // would otherwise be missed.
    QCOMPARE(QDir(m_folders->userData.filePath(QStringLiteral("palettes")))
                 .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("web")});
    QCOMPARE(f.form->userPalette().paletteName(), QStringLiteral("web"));
    dialog()->close();
}

void TestPalettes::contrastTableFollowsTheChoice()
{
    button("ContrastTableButton")->click();
    auto *table = f.form->findChild<contrasttable::ContrastTableWindow *>();
    QVERIFY(table);
    // The model gives each colour once, in the order of the slots: slot 0 red and all the others
    // grey make two entries. In web, grey in slot 0 comes first and the green of slot 7 second.
    QCOMPARE(table->model()->colours(), (QList<core::ColorValue>{kRed, kSlotGrey}));
    makePalette(QStringLiteral("web"));
    QCOMPARE(table->model()->colours(), QList<core::ColorValue>{kSlotGrey});
    addToSlot(7, 0x00FF00);
    QCOMPARE(table->model()->colours(), (QList<core::ColorValue>{kSlotGrey, 0x00FF00}));
    undo(); // the add
    QCOMPARE(table->model()->colours(), QList<core::ColorValue>{kSlotGrey});
    // This step changes no slot, so the table has nothing to check until the next undo goes back
    // to the default and its red.
    undo(); // the background colour set for it
    undo(); // back on "既定"
    QCOMPARE(table->model()->colours(), (QList<core::ColorValue>{kRed, kSlotGrey}));
}

void TestPalettes::exportNamesTheTokensGroupAfterThePalette()
{
    makePalette(QStringLiteral("ブランド"));
    const QString path = m_folders->userData.filePath(QStringLiteral("out.tokens.json"));
    // Answers the save dialog with a path and the index of the tokens format, so no real dialog
    // opens. It has to be alive when the export button is clicked.
    const desktop::SaveDialogResponder dialogAnswer([&](const desktop::FileDialogRequest &) {
        return desktop::SaveDialogChoice{path, palette::exportIndexOf(palette::ExchangeFormat::Tokens)};
    });
    button("PaletteExport")->click();
    const QByteArray tokens = readBytes(path);
    // The quotes are part of the search, so the name has to stand as a whole JSON string and not
    // inside a longer one.
    QVERIFY2(tokens.contains("\"ブランド\""), tokens.constData());
    QVERIFY(!tokens.contains("\"既定\""));
    QCOMPARE(f.messages->count(), 0);
}

// The adds alternate on purpose: slot 4 here, slot 9 in the other window, slot 6 here again. The
// first window had not made the add to slot 9 itself, so writing back only its own slots would
// turn 9 grey again. Each add therefore has to take in what the file holds before it writes.
void TestPalettes::twoInstancesKeepEachOthersAdds()
{
    makePalette(QStringLiteral("web"));
    // A second window on the same home, started on the same palette.
    Form1Fixture other;
    // Started only after web was made, because the remembered choice is what brings the second
    // window to the same palette.
    other.start();
    QCOMPARE(other.form->userPalette().paletteName(), QStringLiteral("web"));
    addToSlot(4, 0x00FF00);
    addToSlot(other, 9, 0x0000FF);
    addToSlot(6, 0x00FFFF);
    const palette::Reading saved = palette::parsePalette(readBytes(paletteFile(QStringLiteral("web"))));
    QCOMPARE(saved.values[4], 0x00FF00);
    QCOMPARE(saved.values[9], 0x0000FF);
    QCOMPARE(saved.values[6], 0x00FFFF);
    // The other's add shows here once taken in.
    QCOMPARE(f.form->userPalette().slotValue(9), 0x0000FF);
    other.stop();
}

// Supplies main() with the application object that widgets need. The moc file has to be included
// after the class, since a Q_OBJECT class defined in a source file gets its meta-object code that
// way.
QTEST_MAIN(TestPalettes)
#include "tst_palettes.moc"
