// The user palette on the main window: slots loaded from the palette file,
// selection frames, applying a slot, adding a swatch's colour and saving.
#include "fileaccess.h"

#include "main/form1fixture.h"
#include "palette/palettefile.h"
#include "desktop/paths.h"
#include "controls/shape.h"

#include "controls/frame.h"
#include <QSignalSpy>
#include <QTemporaryDir>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>

using palette::kSlotGrey;

namespace {

constexpr core::ColorValue kSwatchGrey = 12632256; // C0C0C0, Pic1 after start-up

QList<QByteArray> greyItems() { return repeated("14737632", 40); }

QList<QByteArray> itemsWith(std::initializer_list<std::pair<int, QByteArray>> changes)
{
    QList<QByteArray> items = greyItems();
    for (const auto &[slot, text] : changes)
        items[slot] = text;
    return items;
}

QList<int> valuesOf(const QList<QByteArray> &items)
{
    QList<int> values;
    for (const QByteArray &item : items.mid(0, 40))
        values << item.trimmed().toInt();
    return values;
}

} // namespace

// A main window whose palette lives in temporary folders of the test's own.
struct PaletteFixture : Form1Fixture
{
    std::unique_ptr<QTemporaryDir> programDir;
    std::unique_ptr<QTemporaryDir> userDir;
    std::unique_ptr<desktop::FolderOverride> folders;

    void prepare(const QString &userFolderName = QStringLiteral("data"))
    {
        programDir = std::make_unique<QTemporaryDir>();
        userDir = std::make_unique<QTemporaryDir>();
        QVERIFY(programDir->isValid() && userDir->isValid());
        // Reachable and, for the user folder, writable by an ordinary user too.
        QVERIFY(setFolderWritable(programDir->path(), true));
        QVERIFY(QFile::setPermissions(userDir->path(), QFileDevice::Permissions(0x7777)));
        folders = std::make_unique<desktop::FolderOverride>(programDir->path(),
                                                            userDir->filePath(userFolderName));
    }
    void finish()
    {
        stop();
        folders.reset();
        if (programDir)
            setFolderWritable(programDir->path(), true);
        programDir.reset();
        userDir.reset();
    }

    QString file() const { return programDir->filePath(QStringLiteral("colplt.qcp")); }
    QString userFile() const { return userDir->filePath(QStringLiteral("data/colplt.qcp")); }
    QByteArray fileBytes() const { return readBytes(file()); }

    void click(QWidget *w) { QTest::mouseClick(w, Qt::LeftButton); }
    // What the platform sends for a double-click: a click, then a second press
    // that comes as the double-click, and its release.
    void doubleClick(QWidget *w)
    {
        QTest::mousePress(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
        QTest::mouseDClick(w, Qt::LeftButton);
        QTest::mouseRelease(w, Qt::LeftButton);
    }
};

class TestPalette : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.prepare(); }
    void cleanup() { f.finish(); }

    void firstRunStartsGreyWithoutMessage();
    void loadsEveryForm_data();
    void loadsEveryForm();
    void selectionFramesFollowClicks();
    void addChangesOnlySelectedLine();
    void addStoresSwatchColour_data();
    void addStoresSwatchColour();
    void applySlot_data();
    void applySlot();
    void applyingFieldsOwnCodeChangesNothing();
    void valuesOutsideColoursKept();
    void malformedFile_data();
    void malformedFile();
    void backupKeptByAKilledSaveIsTheOne();
    void refusedFileToldOnce_data();
    void refusedFileToldOnce();
    void existingBackupNotReplaced();
    void backupNameTakenMeanwhileIsTold();
    void twoInstancesKeepEachOthersAdds();
    void readOnlyProgramFolderUsesUserFolder_data();
    void readOnlyProgramFolderUsesUserFolder();
    void installedProgramKeepsPaletteInUserFolder_data();
    void installedProgramKeepsPaletteInUserFolder();
    void saveIntoReadOnlyFolderKeepsOldFile();
    void interruptedSaveKeepsOldFile();

private:
    PaletteFixture f;
};

void TestPalette::firstRunStartsGreyWithoutMessage()
{
    f.start();
    QCOMPARE(f.shownSlots(), QList<int>(40, kSlotGrey));
    QCOMPARE(f.slotValues(), QList<int>(40, kSlotGrey));
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.form->userPalette().paletteFile(), f.file());
    // Start-up reads; it writes nothing.
    QCOMPARE(entries(f.programDir->path()), QStringList());
    QCOMPARE(f.frames(), f.framesSelecting(0));
    QCOMPARE(f.form->userPalette().selected(), 0);
    QCOMPARE(f.ui->Text3->text(), QStringLiteral("0"));
}

void TestPalette::loadsEveryForm_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<QByteArray>>("items"); // the 40 values the slots take

    QList<QByteArray> items;
    for (int i = 0; i < 40; ++i)
        items << QByteArray::number(i * 409 + 7);
    QTest::newRow("40 lines, CR LF") << joined(items) << items;
    QTest::newRow("one line, commas") << items.join(',') << items;
    QTest::newRow("LF only") << joined(items, "\n") << items;
    QTest::newRow("more than 40 items") << joined(items + repeated("255", 7)) << items;
    QList<QByteArray> dressed = items;
    dressed[3] = "\"" + items[3] + "\"";
    dressed[4] = "   " + items[4] + "  ";
    dressed[5] = " \"" + items[5] + "\" ";
    QTest::newRow("quoted and padded items") << joined(dressed) << items;
}

void TestPalette::loadsEveryForm()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<QByteArray>, items);
    QVERIFY(writeBytes(f.file(), bytes));
    f.start();
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.slotValues(), valuesOf(items));
    QCOMPARE(f.shownSlots(), valuesOf(items));

    // Selecting and applying leave the file as it is.
    f.click(f.ui->ColPlt[5]);
    f.doubleClick(f.ui->ColPlt[6]);
    QCOMPARE(f.fileBytes(), bytes);

    // The first add writes the written form: 40 lines, the extra items gone.
    f.click(f.ui->Command8);
    items[6] = "16777215";
    QCOMPARE(f.fileBytes(), joined(items));
    QCOMPARE(f.messages->count(), 0);
}

void TestPalette::selectionFramesFollowClicks()
{
    f.start();
    QCOMPARE(f.frames(), f.framesSelecting(0));

    f.click(f.ui->ColPlt[13]);
    QCOMPARE(f.form->userPalette().selected(), 13);
    QCOMPARE(f.ui->Text3->text(), QStringLiteral("13"));
    QCOMPARE(f.frames(), f.framesSelecting(13));

    // The slot already selected: nothing to repaint.
    QSignalSpy repaints(f.ui->Text3, &controls::TextBox::changed);
    f.click(f.ui->ColPlt[13]);
    QCOMPARE(repaints.count(), 0);
    QCOMPARE(f.frames(), f.framesSelecting(13));

    f.click(f.ui->ColPlt[39]);
    QCOMPARE(f.frames(), f.framesSelecting(39));
    f.click(f.ui->ColPlt[0]);
    QCOMPARE(f.frames(), f.framesSelecting(0));
    QCOMPARE(f.form->userPalette().selected(), 0);

    // The frames lie beneath the slot, so only their outer half shows: a
    // frame's box is the slot's, and its line is 5 pixels wide.
    for (int i : {0, 13, 39}) {
        QCOMPARE(f.ui->ColPlt_B[i]->box(), f.ui->ColPlt[i]->geometry());
        QCOMPARE(f.ui->ColPlt_B[i]->borderWidth(), 5);
        const QList<QWidget *> siblings = f.ui->Frame2->findChildren<QWidget *>(
            QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(siblings.indexOf(f.ui->ColPlt_B[i]) < siblings.indexOf(f.ui->ColPlt[i]));
    }
}

void TestPalette::addChangesOnlySelectedLine()
{
    QList<QByteArray> items;
    for (int i = 0; i < 40; ++i)
        items << QByteArray::number(i * 100003);
    QVERIFY(writeBytes(f.file(), joined(items)));
    f.start();
    Form1Controls &w = *f.ui;
    f.click(w.ColPlt[13]);
    f.click(w.Command7);
    QList<QByteArray> expected = items;
    expected[13] = QByteArray::number(kSwatchGrey);
    QCOMPARE(f.fileBytes(), joined(expected));
    QCOMPARE(f.shown(w.ColPlt[13]), kSwatchGrey);

    // A second add to the same slot overwrites the first; the selection stays.
    f.click(w.Command8);
    expected[13] = "16777215";
    QCOMPARE(f.fileBytes(), joined(expected));
    QCOMPARE(f.frames(), f.framesSelecting(13));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
    QCOMPARE(w.model().target(), core::Target::Text);
    QVERIFY(!w.Timer1->isRunning() && !w.Timer2->isRunning());
    QCOMPARE(f.messages->count(), 0);
}

void TestPalette::addStoresSwatchColour_data()
{
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("field");  // written into the hex field, not yet parsed
    QTest::addColumn<int>("stored");
    QTest::newRow("text colour right after start-up") << false << QString() << kSwatchGrey;
    QTest::newRow("background colour, field not parsed yet") << true << "123456" << 16777215;
    QTest::newRow("text colour, field not parsed yet") << false << "ABCDEF" << kSwatchGrey;
}

void TestPalette::addStoresSwatchColour()
{
    QFETCH(bool, background);
    QFETCH(QString, field);
    QFETCH(int, stored);
    f.start();
    Form1Controls &w = *f.ui;
    controls::TextBox *hex = background ? w.Text2 : w.Text1;
    if (!field.isEmpty())
        hex->setText(field);
    const QString before = hex->text();
    f.click(w.ColPlt[2]);
    f.click(background ? w.Command8 : w.Command7);
    QCOMPARE(w.form->userPalette().slotValue(2), stored);
    QCOMPARE(f.shown(w.ColPlt[2]), stored);
    QCOMPARE(hex->text(), before);
    QCOMPARE(f.fileBytes(), joined(itemsWith({{2, QByteArray::number(stored)}})));
}

void TestPalette::applySlot_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<bool>("background"); // the editing target
    QTest::addColumn<QString>("text1");
    QTest::addColumn<QString>("text2");
    QTest::addColumn<QList<int>>("bars"); // after the field's parse

    QTest::newRow("255 is red") << 7 << QByteArray("255") << false << "FF0000" << "FFFFFF"
                                << QList<int>{255, 0, 0};
    QTest::newRow("the selected slot's grey") << 0 << QByteArray("14737632") << false << "E0E0E0"
                                              << "FFFFFF" << QList<int>{224, 224, 224};
    QTest::newRow("to the background colour")
        << 21 << QByteArray("65280") << true << "000000" << "00FF00" << QList<int>{0, 255, 0};
    QTest::newRow("blue") << 39 << QByteArray("16711680") << false << "0000FF" << "FFFFFF"
                          << QList<int>{0, 0, 255};
}

void TestPalette::applySlot()
{
    QFETCH(int, slot);
    QFETCH(QByteArray, value);
    QFETCH(bool, background);
    QFETCH(QString, text1);
    QFETCH(QString, text2);
    QFETCH(QList<int>, bars);
    QVERIFY(writeBytes(f.file(), joined(itemsWith({{slot, value}}))));
    f.start();
    Form1Controls &w = *f.ui;
    if (background)
        f.click(w.Text2); // makes the background colour the target
    QCOMPARE(w.model().target(), background ? core::Target::Background : core::Target::Text);

    f.doubleClick(w.ColPlt[slot]);
    // Selected as well as applied.
    QCOMPARE(w.form->userPalette().selected(), slot);
    QCOMPARE(f.frames(), f.framesSelecting(slot));
    QCOMPARE(w.Text1->text(), text1);
    QCOMPARE(w.Text2->text(), text2);
    // Until then neither colour has changed.
    QCOMPARE(w.model().textColor(), f.previewFore());
    QCOMPARE(w.model().backgroundColor(), core::kWhite);

    // Only the field is written; the bars follow from its parse.
    desktop::Timer *timer = background ? w.Timer2 : w.Timer1;
    QVERIFY(timer->isRunning());
    timer->fire();
    QCOMPARE(f.bars(), bars);
    QCOMPARE(f.shown(background ? w.Pic2 : w.Pic1), value.toInt());
    QCOMPARE(w.model().previewColor(w.model().target()), value.toInt());
    QCOMPARE(w.model().swatchColor(w.model().target()), value.toInt());
    QCOMPARE(f.messages->count(), 0);
}

void TestPalette::applyingFieldsOwnCodeChangesNothing()
{
    QVERIFY(writeBytes(f.file(), joined(itemsWith({{5, "0"}}))));
    f.start();
    Form1Controls &w = *f.ui;
    QSignalSpy changes(w.Text1, &controls::TextBox::changed);
    f.doubleClick(w.ColPlt[5]);
    QCOMPARE(w.form->userPalette().selected(), 5);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QVERIFY(!w.Timer1->isRunning());
    QCOMPARE(f.shown(w.Pic1), kSwatchGrey);
}

void TestPalette::valuesOutsideColoursKept()
{
    const QList<QByteArray> odd = {"-1", "16777216", "-2147483648", "-2147483643", "2147483647",
                                   "-16776961"};
    QList<QByteArray> items = greyItems();
    std::copy(odd.begin(), odd.end(), items.begin());
    QVERIFY(writeBytes(f.file(), joined(items)));
    f.start();
    Form1Controls &w = *f.ui;
    QCOMPARE(f.messages->count(), 0);
    QCOMPARE(f.slotValues().mid(0, 6), valuesOf(odd));
    // Each shows the colour of its low 24 bits.
    QCOMPARE(f.shownSlots().mid(0, 6),
             (QList<int>{0xFFFFFF, 0x000000, 0x000000, 0x000005, 0xFFFFFF, 0x0000FF}));
    f.doubleClick(w.ColPlt[3]);
    QCOMPARE(w.Text1->text(), QStringLiteral("050000"));

    // Written back as read.
    f.click(w.ColPlt[39]);
    f.click(w.Command7);
    items[39] = QByteArray::number(kSwatchGrey);
    QCOMPARE(f.fileBytes(), joined(items));
}

void TestPalette::malformedFile_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("told"); // what the message names
    QTest::addColumn<QList<int>>("values");

    const QList<QByteArray> red = itemsWith({{3, "255"}});
    {
        QList<QByteArray> items = red;
        items[11] = "abc";
        items[20] = "x";
        QList<int> values = valuesOf(red);
        values[11] = kSlotGrey;
        values[20] = kSlotGrey;
        QTest::newRow("not a number") << joined(items) << QStringList{"12 番目", "「abc」"} << values;
    }
    {
        QList<QByteArray> items = red;
        items[4] = "4294967296";
        QList<int> values = valuesOf(red);
        values[4] = kSlotGrey;
        QTest::newRow("outside 32 bits")
            << joined(items) << QStringList{"5 番目", "「4294967296」"} << values;
    }
    QTest::newRow("25 items") << joined(red.mid(0, 25)) << QStringList{"25 個"} << valuesOf(red);
    QTest::newRow("empty file") << QByteArray() << QStringList{"空"} << QList<int>(40, kSlotGrey);
    {
        QList<QByteArray> items = red;
        items.insert(1, QByteArray());
        QList<int> values = valuesOf(items);
        values[1] = kSlotGrey;
        QTest::newRow("blank line") << joined(items) << QStringList{"2 番目", "空"} << values;
    }
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << QStringList{"1 番目"}
                            << QList<int>(40, kSlotGrey);
}

void TestPalette::malformedFile()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, told);
    QFETCH(QList<int>, values);
    QVERIFY(writeBytes(f.file(), bytes));
    f.start();
    Form1Controls &w = *f.ui;
    // One message, naming the file and the item.
    QCOMPARE(f.messages->count(), 1);
    const QString message = f.messages->texts().first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file())), qPrintable(message));
    for (const QString &part : told)
        QVERIFY2(message.contains(part), qPrintable(message));
    // And where the original will be kept.
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file() + ".bak")), qPrintable(message));
    QCOMPARE(f.slotValues(), values);
    QCOMPARE(f.shownSlots(), values);
    // Nothing is written until the first add.
    QCOMPARE(entries(f.programDir->path()), QStringList{"colplt.qcp"});

    // The first add keeps the original beside the new palette.
    f.click(w.ColPlt[1]);
    f.click(w.Command8);
    const QString copy = f.file() + ".bak";
    QCOMPARE(readBytes(copy), bytes);
    QList<QByteArray> expected;
    for (int i = 0; i < 40; ++i)
        expected << QByteArray::number(i == 1 ? 16777215 : values[i]);
    QCOMPARE(f.fileBytes(), joined(expected));

    // Later adds leave the copy of the original alone.
    f.click(w.Command7);
    expected[1] = QByteArray::number(kSwatchGrey);
    QCOMPARE(f.fileBytes(), joined(expected));
    QCOMPARE(readBytes(copy), bytes);
    QCOMPARE(entries(f.programDir->path()), (QStringList{"colplt.qcp", "colplt.qcp.bak"}));
    QCOMPARE(f.messages->count(), 1);
}

void TestPalette::backupKeptByAKilledSaveIsTheOne()
{
    // A save killed after keeping the broken file, before replacing it.
    const QByteArray broken = "x\r\n";
    QVERIFY(writeBytes(f.file(), broken));
    QCOMPARE(link(QFile::encodeName(f.file()).constData(),
                  QFile::encodeName(f.file() + ".bak").constData()),
             0);
    f.start();
    QCOMPARE(f.messages->count(), 1);
    const QString message = f.messages->texts().first();
    QVERIFY2(message.contains(QStringLiteral("元のファイルは %1 という名前ですでに残してあります。")
                                  .arg(QDir::toNativeSeparators(f.file() + ".bak"))),
             qPrintable(message));
    f.click(f.ui->Command7);
    QCOMPARE(f.messages->count(), 1);
    QCOMPARE(entries(f.programDir->path()), (QStringList{"colplt.qcp", "colplt.qcp.bak"}));
    QCOMPARE(readBytes(f.file() + ".bak"), broken);
    QVERIFY(palette::readPaletteFile(f.file()).reading.ok());
}

void TestPalette::refusedFileToldOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder") << "folder";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a link to another user's file") << "foreign";
}

void TestPalette::refusedFileToldOnce()
{
    QFETCH(QString, kind);
    const QString other = f.programDir->filePath("other.txt");
    const QByteArray theirs = joined(itemsWith({{3, "255"}}));
    if (kind == "folder") {
        QVERIFY(QDir(f.programDir->path()).mkdir("colplt.qcp"));
    } else if (kind == "fifo") {
        // Opened as a file would be, it would wait for a writer before any window shows.
        QCOMPARE(mkfifo(QFile::encodeName(f.file()).constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", f.file()));
    } else {
        if (geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QVERIFY(writeBytes(other, theirs));
        QCOMPARE(chown(QFile::encodeName(other).constData(), 65534, 65534), 0);
        QVERIFY(QFile::link(other, f.file()));
    }
    f.start();
    Form1Controls &w = *f.ui;
    QCOMPARE(f.messages->count(), 1);
    const QString message = f.messages->texts().first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file())), qPrintable(message));
    QVERIFY2(message.contains("保存しません"), qPrintable(message));
    QCOMPARE(f.shownSlots(), QList<int>(40, kSlotGrey));

    // Adds keep their colour in the slot; nothing goes through the name, and
    // the user, told once, is not told again.
    f.click(w.Command7);
    f.click(w.ColPlt[1]);
    f.click(w.Command8);
    QCOMPARE(f.messages->count(), 1);
    QCOMPARE(f.shown(w.ColPlt[0]), kSwatchGrey);
    QCOMPARE(w.form->userPalette().slotValue(1), 16777215);
    if (kind == "foreign")
        QCOMPARE(readBytes(other), theirs);
    const QStringList expected = kind == "foreign" ? QStringList{"colplt.qcp", "other.txt"}
                                                   : QStringList{"colplt.qcp"};
    QCOMPARE(entries(f.programDir->path()), expected);
}

void TestPalette::existingBackupNotReplaced()
{
    const QByteArray broken = joined(itemsWith({{3, "oops"}}));
    QVERIFY(writeBytes(f.file(), broken));
    QVERIFY(writeBytes(f.file() + ".bak", "the backup of an earlier run"));
    f.start();
    QCOMPARE(f.messages->count(), 1);
    const QString message = f.messages->texts().first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file() + ".bak2")), qPrintable(message));

    f.click(f.ui->Command7);
    QCOMPARE(f.messages->count(), 1);
    QCOMPARE(readBytes(f.file() + ".bak"), QByteArray("the backup of an earlier run"));
    QCOMPARE(readBytes(f.file() + ".bak2"), broken);
    QCOMPARE(entries(f.programDir->path()),
             (QStringList{"colplt.qcp", "colplt.qcp.bak", "colplt.qcp.bak2"}));
}

void TestPalette::backupNameTakenMeanwhileIsTold()
{
    // Start-up names .bak; another program takes that name before the add.
    const QByteArray broken = joined(itemsWith({{3, "oops"}}));
    QVERIFY(writeBytes(f.file(), broken));
    f.start();
    QCOMPARE(f.messages->count(), 1);
    QVERIFY(f.messages->texts().first().contains(QDir::toNativeSeparators(f.file() + ".bak")));
    QVERIFY(writeBytes(f.file() + ".bak", "taken meanwhile"));

    f.click(f.ui->Command7);
    QCOMPARE(f.messages->count(), 2);
    const QString message = f.messages->texts().last();
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file() + ".bak2")), qPrintable(message));
    QCOMPARE(readBytes(f.file() + ".bak"), QByteArray("taken meanwhile"));
    QCOMPARE(readBytes(f.file() + ".bak2"), broken);
    // The next add keeps nothing aside, and says nothing.
    f.click(f.ui->Command7);
    QCOMPARE(f.messages->count(), 2);
}

void TestPalette::twoInstancesKeepEachOthersAdds()
{
    QVERIFY(writeBytes(f.file(), joined(greyItems())));
    f.start();
    Form1Controls &first = *f.ui;
    mainwindow::Form1 secondWindow;
    secondWindow.show();
    Form1Controls second(secondWindow);

    f.click(first.ColPlt[4]);
    f.click(first.Command8); // white into slot 4
    f.click(second.ColPlt[9]);
    f.click(second.Command7); // the text swatch's grey into slot 9
    QCOMPARE(f.fileBytes(), joined(itemsWith({{4, "16777215"}, {9, "12632256"}})));
    // The second now shows the first's add too.
    QCOMPARE(second.form->userPalette().slotValue(4), 16777215);
    QCOMPARE(f.shown(second.ColPlt[4]), 16777215);

    f.click(first.ColPlt[20]);
    f.click(first.Command7);
    QCOMPARE(f.fileBytes(),
             joined(itemsWith({{4, "16777215"}, {9, "12632256"}, {20, "12632256"}})));
    QCOMPARE(first.form->userPalette().slotValue(9), kSwatchGrey);
    QCOMPARE(f.messages->count(), 0);
}

void TestPalette::readOnlyProgramFolderUsesUserFolder_data()
{
    QTest::addColumn<QByteArray>("userBytes"); // the user folder's palette; none when empty
    QTest::addColumn<QList<int>>("values");
    const QList<QByteArray> green = itemsWith({{9, "65280"}});
    QTest::newRow("the user folder holds a palette") << joined(green) << valuesOf(green);
    // The program folder's palette is where a new user's starts from.
    QTest::newRow("no user folder yet") << QByteArray() << valuesOf(itemsWith({{3, "255"}}));
}

void TestPalette::readOnlyProgramFolderUsesUserFolder()
{
    QFETCH(QByteArray, userBytes);
    QFETCH(QList<int>, values);
    const QByteArray programBytes = joined(itemsWith({{3, "255"}}));
    QVERIFY(writeBytes(f.file(), programBytes));
    if (!userBytes.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(f.userFile()).absolutePath()));
        QVERIFY(setFolderWritable(QFileInfo(f.userFile()).absolutePath(), true));
        QVERIFY(writeBytes(f.userFile(), userBytes));
        QVERIFY(QFile::setPermissions(f.userFile(), QFileDevice::Permissions(0x6666)));
    }
    QVERIFY(setFolderWritable(f.programDir->path(), false));
    {
        WithoutRootAccess user;
        QVERIFY(user.ok());
        f.start();
        QCOMPARE(f.form->userPalette().paletteFile(), f.userFile());
        QCOMPARE(f.slotValues(), values);
        QCOMPARE(f.messages->count(), 0);
        f.click(f.ui->Command8);
        QCOMPARE(f.messages->count(), 0);
    }
    values[0] = 16777215;
    QCOMPARE(valuesOf(readBytes(f.userFile()).split('\n')), values);
    QCOMPARE(readBytes(f.file()), programBytes);
    QCOMPARE(entries(f.programDir->path()), QStringList{"colplt.qcp"});
}

void TestPalette::installedProgramKeepsPaletteInUserFolder_data()
{
    QTest::addColumn<QByteArray>("userBytes"); // the user folder's palette; none when empty
    QTest::addColumn<QList<int>>("values");
    const QList<QByteArray> green = itemsWith({{9, "65280"}});
    QTest::newRow("the user folder holds a palette") << joined(green) << valuesOf(green);
    // The palette installed with the program is where a new user's starts from.
    QTest::newRow("no user folder yet") << QByteArray() << valuesOf(itemsWith({{4, "16711680"}}));
}

void TestPalette::installedProgramKeepsPaletteInUserFolder()
{
    QFETCH(QByteArray, userBytes);
    QFETCH(QList<int>, values);
    // The program folder may be written (root runs it), and holds a palette of
    // its own: an installed program uses neither.
    const QByteArray programBytes = joined(itemsWith({{3, "255"}}));
    QVERIFY(writeBytes(f.file(), programBytes));
    QTemporaryDir share;
    QVERIFY(share.isValid());
    const QByteArray installedBytes = joined(itemsWith({{4, "16711680"}}));
    QVERIFY(writeBytes(share.filePath("colplt.qcp"), installedBytes));
    desktop::FolderOverride installed(f.programDir->path(), f.userDir->filePath("data"),
                                      share.path());
    if (!userBytes.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(f.userFile()).absolutePath()));
        QVERIFY(writeBytes(f.userFile(), userBytes));
    }
    f.start();
    QCOMPARE(f.form->userPalette().paletteFile(), f.userFile());
    QCOMPARE(f.slotValues(), values);
    QCOMPARE(f.messages->count(), 0);
    f.click(f.ui->Command8);
    QCOMPARE(f.messages->count(), 0);
    values[0] = 16777215;
    QCOMPARE(valuesOf(readBytes(f.userFile()).split('\n')), values);
    // Nothing beside the program, nor in the installed folder, is written.
    QCOMPARE(readBytes(f.file()), programBytes);
    QCOMPARE(entries(f.programDir->path()), QStringList{"colplt.qcp"});
    QCOMPARE(readBytes(share.filePath("colplt.qcp")), installedBytes);
    QCOMPARE(entries(share.path()), QStringList{"colplt.qcp"});
}

void TestPalette::saveIntoReadOnlyFolderKeepsOldFile()
{
    const QByteArray old = joined(greyItems());
    QVERIFY(writeBytes(f.file(), old));
    // The file itself may be written: the folder is what stands in the way.
    QVERIFY(QFile::setPermissions(f.file(), QFileDevice::Permissions(0x6666)));
    f.start();
    Form1Controls &w = *f.ui;
    QVERIFY(setFolderWritable(f.programDir->path(), false));
    {
        WithoutRootAccess user;
        QVERIFY(user.ok());
        f.click(w.Command7);
    }
    QVERIFY(setFolderWritable(f.programDir->path(), true));
    QCOMPARE(f.messages->count(), 1);
    const QString message = f.messages->texts().first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file())), qPrintable(message));
    QVERIFY2(message.contains("アクセスが拒否されました"), qPrintable(message));
    QCOMPARE(f.fileBytes(), old);
    QCOMPARE(entries(f.programDir->path()), QStringList{"colplt.qcp"});
    // The colour stays in the slot, and the next add saves it.
    QCOMPARE(w.form->userPalette().slotValue(0), kSwatchGrey);
    QCOMPARE(f.shown(w.ColPlt[0]), kSwatchGrey);
    f.click(w.ColPlt[1]);
    f.click(w.Command8);
    QCOMPARE(f.fileBytes(), joined(itemsWith({{0, "12632256"}, {1, "16777215"}})));
    QCOMPARE(f.messages->count(), 1);
}

void TestPalette::interruptedSaveKeepsOldFile()
{
    QList<QByteArray> items;
    for (int i = 0; i < 40; ++i)
        items << QByteArray::number(16777215 - i);
    const QByteArray old = joined(items);
    QVERIFY(writeBytes(f.file(), old));
    f.start();
    Form1Controls &w = *f.ui;
    {
        // The disk fills after 100 bytes of the new palette.
        FileSizeLimit limit(100);
        QVERIFY(limit.ok());
        f.click(w.Command7);
    }
    QCOMPARE(f.messages->count(), 1);
    const QString message = f.messages->texts().first();
    QVERIFY2(message.contains(QDir::toNativeSeparators(f.file())), qPrintable(message));
    QVERIFY2(message.contains("ファイルが大きすぎます"), qPrintable(message));
    QCOMPARE(f.fileBytes(), old);
    QCOMPARE(entries(f.programDir->path()), QStringList{"colplt.qcp"});
    QCOMPARE(w.form->userPalette().slotValue(0), kSwatchGrey);

    f.click(w.Command7);
    items[0] = QByteArray::number(kSwatchGrey);
    QCOMPARE(f.fileBytes(), joined(items));
    QCOMPARE(f.messages->count(), 1);
}

QTEST_MAIN(TestPalette)
#include "tst_palette.moc"
