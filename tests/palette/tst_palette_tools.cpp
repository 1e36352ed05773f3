// The palette's tools on the main window: the 40 expected exported through the
// save dialog and imported through the open dialog or by a drop on the
// palette's frame, and the palette file after each.
#include "fileaccess.h"

#include "main/form1fixture.h"
#include "palette/paletteexchange.h"
#include "palette/palettefile.h"
#include "palette/palette.h"
#include "palette/slotnames.h"
#include "desktop/filedialog.h"
#include "desktop/paths.h"

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

using palette::kSlotGrey;

namespace {


// Forty different colours, none of them the expected' grey.
palette::Values someColours()
{
    palette::Values values;
    for (int i = 0; i < palette::kSlots; ++i)
        values[size_t(i)] = core::MakeRgb(6 * i + 1, 255 - 5 * i, (37 * i) % 256);
    return values;
}

palette::Values greys()
{
    palette::Values values;
    values.fill(kSlotGrey);
    return values;
}

QList<int> listOf(const palette::Values &values) { return QList<int>(values.begin(), values.end()); }

// A .gpl of count colours: colour i is (i, 2i mod 256, 255 - i).
QByteArray gplOf(int count)
{
    QByteArray bytes = "GIMP Palette\nName: test\n#\n";
    for (int i = 0; i < count; ++i)
        bytes += QByteArray::number(i) + ' ' + QByteArray::number((2 * i) % 256) + ' '
                 + QByteArray::number(255 - i) + "\tc" + QByteArray::number(i) + '\n';
    return bytes;
}

// Records every message and answers a question with yes or no.
struct Answers
{
    QList<desktop::Message> seen;
    bool yes = true;
    desktop::MessageResponder responder{[this](const desktop::Message &m) {
        seen.append(m);
        if (m.style & desktop::kMbYesNo)
            return yes ? desktop::kIdYes : desktop::kIdNo;
        return desktop::kIdOk;
    }};
    QStringList texts() const
    {
        QStringList t;
        for (const desktop::Message &m : seen)
            t << m.text;
        return t;
    }
};

const QString kQuestion = QStringLiteral("現在のパレットを置き換えますか？");

} // namespace

class TestPaletteTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void roundTrip_data();
    void roundTrip();
    void namesTravelWithTheSlots_data();
    void namesTravelWithTheSlots();
    void exportCss();
    void exportCancelled();
    void exportFails();
    void typedExtensionDecidesTheFormat();
    void addedExtensionAsksBeforeReplacing();
    void importAnsweredNo();
    void importRefused_data();
    void importRefused();
    void importMoreThanForty();
    void importCancelled();
    void dropOnTheFrame();
    void dropOfOtherThingsRefused_data();
    void dropOfOtherThingsRefused();

private:
    // The window, started on a palette file holding values.
    void startWith(const palette::Values &values)
    {
        QVERIFY(writeBytes(paletteFile(), palette::formatPalette(values)));
        f.start();
        QCOMPARE(f.messages->count(), 0);
    }
    QString paletteFile() const { return programDir->filePath(QStringLiteral("colplt.qcp")); }
    QString exchangeFile(const QString &name) const { return work->filePath(name); }
    controls::Button *tool(const char *name) const
    {
        return control<controls::Button>(*f.form, QLatin1String(name));
    }
    void exportTo(const QString &path, int filterIndex)
    {
        const desktop::SaveDialogResponder dialog([&](const desktop::FileDialogRequest &request) {
            requests.append(request);
            return desktop::SaveDialogChoice{path, filterIndex};
        });
        QTest::mouseClick(tool("PaletteExport"), Qt::LeftButton);
    }
    void importFrom(const QString &path)
    {
        const desktop::FileDialogResponder dialog([&](const desktop::FileDialogRequest &request) {
            requests.append(request);
            return std::optional<QString>(path);
        });
        QTest::mouseClick(tool("PaletteImport"), Qt::LeftButton);
    }
    // A drag of data over the frame and, when it is taken, its drop; whether
    // the frame took it.
    bool drop(QMimeData *data)
    {
        QWidget *frame = f.ui->Frame2;
        const QPoint at(frame->width() / 2, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(frame, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(frame, &dropped);
        return dropped.isAccepted();
    }

    Form1Fixture f;
    std::unique_ptr<QTemporaryDir> programDir;
    std::unique_ptr<QTemporaryDir> userDir;
    std::unique_ptr<QTemporaryDir> work;
    std::unique_ptr<desktop::FolderOverride> folders;
    QList<desktop::FileDialogRequest> requests;
};

void TestPaletteTools::init()
{
    programDir = std::make_unique<QTemporaryDir>();
    userDir = std::make_unique<QTemporaryDir>();
    work = std::make_unique<QTemporaryDir>();
    QVERIFY(programDir->isValid() && userDir->isValid() && work->isValid());
    folders = std::make_unique<desktop::FolderOverride>(programDir->path(),
                                                        userDir->filePath(QStringLiteral("data")));
    requests.clear();
}

void TestPaletteTools::cleanup()
{
    f.stop();
    folders.reset();
    work.reset();
    userDir.reset();
    programDir.reset();
}

void TestPaletteTools::roundTrip_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("GIMP palette") << 0 << "out.gpl" << QByteArray("GIMP Palette\nName: Tintelo\n");
    QTest::newRow("Adobe swatch exchange") << 1 << "out.ase" << QByteArray("ASEF");
    QTest::newRow("Photoshop swatches") << 3 << "out.aco" << QByteArray::fromHex("0001 0028");
    // A name typed with an extension decides, whatever the filter's entry.
    QTest::newRow(".aco typed on the GIMP entry") << 0 << "typed.aco" << QByteArray::fromHex("0001 0028");
    QTest::newRow(".gpl typed on the Photoshop entry") << 3 << "typed.gpl" << QByteArray("GIMP Palette\n");
}

void TestPaletteTools::roundTrip()
{
    QFETCH(int, filterIndex);
    QFETCH(QString, name);
    QFETCH(QByteArray, start);
    const palette::Values colours = someColours();
    startWith(colours);
    const QString path = exchangeFile(name);
    exportTo(path, filterIndex);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.front().filter, palette::exportFilter());
    QVERIFY(readBytes(path).startsWith(start));
    QCOMPARE(f.messages->count(), 0);
    f.stop();

    // Another run on a grey palette, a slot other than the first selected.
    startWith(greys());
    QTest::mouseClick(f.ui->ColPlt[7], Qt::LeftButton);
    const QByteArray exported = readBytes(path);
    Answers answers;
    importFrom(path);
    QCOMPARE(answers.texts(), QStringList{kQuestion});
    QCOMPARE(answers.seen.front().style & desktop::kMbYesNo, desktop::kMbYesNo);
    QCOMPARE(f.slotValues(), listOf(colours));
    QCOMPARE(f.shownSlots(), listOf(colours));
    // Saved as an add saves it; the selection stays where it was.
    QCOMPARE(readBytes(paletteFile()), palette::formatPalette(colours));
    QCOMPARE(f.form->userPalette().selected(), 7);
    QCOMPARE(f.frames(), f.framesSelecting(7));
    QCOMPARE(f.ui->Text3->text(), QStringLiteral("7"));
    // Reading changed nothing of the file read.
    QCOMPARE(readBytes(path), exported);
}

void TestPaletteTools::namesTravelWithTheSlots_data()
{
    QTest::addColumn<palette::ExchangeFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("GIMP palette") << palette::ExchangeFormat::Gpl << "named.gpl";
    QTest::newRow("Adobe swatch exchange") << palette::ExchangeFormat::Ase << "named.ase";
    QTest::newRow("CSS") << palette::ExchangeFormat::Css << "named.css";
    QTest::newRow("Photoshop swatches") << palette::ExchangeFormat::Aco << "named.aco";
    QTest::newRow("design tokens") << palette::ExchangeFormat::Tokens << "named.tokens.json";
}

// The slots' names leave with an export and come back with its import.
void TestPaletteTools::namesTravelWithTheSlots()
{
    QFETCH(palette::ExchangeFormat, format);
    QFETCH(QString, name);
    const palette::Values colours = someColours();
    palette::Names names;
    names[0] = QStringLiteral("brand-500");
    names[7] = QStringLiteral("見出し");
    startWith(colours);
    f.form->userPalette().replaceSlots(colours, names);
    const QString path = exchangeFile(name);
    exportTo(path, palette::exportIndexOf(format));
    QCOMPARE(f.messages->count(), 0);
    f.stop();

    // Another run whose slots have no names.
    startWith(greys());
    f.form->userPalette().replaceSlots(greys(), palette::Names{});
    Answers answers;
    importFrom(path);
    QCOMPARE(f.slotValues(), listOf(colours));
    QCOMPARE(f.form->userPalette().slotNames(), names);
}

void TestPaletteTools::exportCss()
{
    const palette::Values colours = someColours();
    startWith(colours);
    const QString path = exchangeFile(QStringLiteral("out.css"));
    exportTo(path, 2);
    const QByteArray css = readBytes(path);
    QVERIFY(css.startsWith(":root {\n"));
    for (int i = 0; i < palette::kSlots; ++i) {
        const QByteArray line = "  --tintelo-" + QByteArray::number(i + 1) + ": #"
                                + core::HexCode(core::SplitRgb(colours[size_t(i)])).toLatin1() + ";\n";
        QVERIFY2(css.contains(line), line.constData());
    }
    QCOMPARE(f.messages->count(), 0);
}

void TestPaletteTools::exportCancelled()
{
    startWith(someColours());
    const QByteArray palette = readBytes(paletteFile());
    const desktop::SaveDialogResponder cancel(
        [](const desktop::FileDialogRequest &) { return std::optional<desktop::SaveDialogChoice>(); });
    QTest::mouseClick(tool("PaletteExport"), Qt::LeftButton);
    QCOMPARE(entries(work->path()), QStringList());
    QCOMPARE(readBytes(paletteFile()), palette);
    QCOMPARE(f.messages->count(), 0);
}

void TestPaletteTools::exportFails()
{
    startWith(someColours());
    // A folder stands where the file would go: it cannot be replaced by one.
    const QString path = exchangeFile(QStringLiteral("taken.gpl"));
    QVERIFY(QDir().mkdir(path));
    exportTo(path, 0);
    QCOMPARE(f.messages->count(), 1);
    const QString text = f.messages->texts().front();
    QVERIFY2(text.startsWith(QStringLiteral("パレットを書き出せませんでした。")), qPrintable(text));
    QVERIFY2(text.contains(path), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("理由: ")), qPrintable(text));
    QVERIFY(QFileInfo(path).isDir());
}

void TestPaletteTools::typedExtensionDecidesTheFormat()
{
    const palette::Values colours = someColours();
    startWith(colours);
    exportTo(exchangeFile(QStringLiteral("first.css")), 2);
    QVERIFY(readBytes(exchangeFile(QStringLiteral("first.css"))).startsWith(":root {\n"));
    // The next dialog starts on the CSS entry, and the user types a .gpl name.
    const QString gpl = exchangeFile(QStringLiteral("x.gpl"));
    exportTo(gpl, 2);
    QCOMPARE(requests.back().filterIndex, 2);
    QVERIFY2(readBytes(gpl).startsWith("GIMP Palette\n"), readBytes(gpl).left(20).constData());
    // An unknown extension: the entry's format, its extension added.
    exportTo(exchangeFile(QStringLiteral("y.txt")), 1);
    QVERIFY(!QFileInfo::exists(exchangeFile(QStringLiteral("y.txt"))));
    QVERIFY(readBytes(exchangeFile(QStringLiteral("y.txt.ase"))).startsWith("ASEF"));
    // The next dialog starts from the file and format written last.
    exportTo(exchangeFile(QStringLiteral("z")), 0);
    QCOMPARE(requests.back().fileName, exchangeFile(QStringLiteral("y.txt.ase")));
    QCOMPARE(requests.back().filterIndex, 1);
    QCOMPARE(f.messages->count(), 0);

    // What was written reads back.
    Answers answers;
    importFrom(gpl);
    QCOMPARE(answers.texts(), QStringList{kQuestion});
    QCOMPARE(f.slotValues(), listOf(colours));
}

void TestPaletteTools::addedExtensionAsksBeforeReplacing()
{
    startWith(someColours());
    const QString taken = exchangeFile(QStringLiteral("keep.txt.gpl"));
    QVERIFY(writeBytes(taken, "mine"));
    {
        Answers no;
        no.yes = false;
        exportTo(exchangeFile(QStringLiteral("keep.txt")), 0);
        QCOMPARE(no.seen.size(), 1);
        QVERIFY2(no.seen.front().text.contains(taken), qPrintable(no.seen.front().text));
        QCOMPARE(no.seen.front().style & desktop::kMbYesNo, desktop::kMbYesNo);
    }
    QCOMPARE(readBytes(taken), QByteArray("mine"));
    Answers yes;
    exportTo(exchangeFile(QStringLiteral("keep.txt")), 0);
    QCOMPARE(yes.seen.size(), 1);
    QVERIFY(readBytes(taken).startsWith("GIMP Palette\n"));
}

void TestPaletteTools::importAnsweredNo()
{
    startWith(someColours());
    const QByteArray before = readBytes(paletteFile());
    const QString path = exchangeFile(QStringLiteral("three.gpl"));
    QVERIFY(writeBytes(path, gplOf(3)));
    Answers answers;
    answers.yes = false;
    importFrom(path);
    QCOMPARE(answers.texts(), QStringList{kQuestion});
    QCOMPARE(f.slotValues(), listOf(someColours()));
    QCOMPARE(readBytes(paletteFile()), before);
}

void TestPaletteTools::importRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("folder");
    // One colour FF0000 named "Red"; fromHex skips the spaces.
    const QByteArray red = QByteArray::fromHex("41534546 00010000 00000001 0001 0000001C 0004 "
                                               "0052 0065 0064 0000 52474220 3F800000 00000000 "
                                               "00000000 0002");
    QCOMPARE(red.size(), 46);
    QTest::newRow("ase cut short") << "cut.ase" << red.left(30) << false;
    QTest::newRow("ase with a wrong count") << "count.ase" << QByteArray(red).replace(8, 4, QByteArray::fromHex("00000002")) << false;
    QTest::newRow("gpl value of 256") << "256.gpl" << QByteArray("GIMP Palette\n256 0 0\tx\n") << false;
    QTest::newRow("gpl line that is no colour") << "words.gpl" << QByteArray("GIMP Palette\n1 2 3\nhello\n") << false;
    QTest::newRow("neither format") << "notes.txt" << QByteArray("just some text\n") << false;
    QTest::newRow("over 1 MiB") << "big.gpl" << QByteArray("GIMP Palette\n") + QByteArray(palette::kMaxImportBytes, '#') << false;
    QTest::newRow("a folder") << "folder.gpl" << QByteArray() << true;
    QTest::newRow("no such file") << "missing.ase" << QByteArray() << false;
}

void TestPaletteTools::importRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, folder);
    startWith(someColours());
    QTest::mouseClick(f.ui->ColPlt[4], Qt::LeftButton);
    const QByteArray before = readBytes(paletteFile());
    const QString path = exchangeFile(name);
    if (folder)
        QVERIFY(QDir().mkdir(path));
    else if (!bytes.isEmpty())
        QVERIFY(writeBytes(path, bytes));
    Answers answers;
    importFrom(path);
    // One message naming the file; no question, nothing of the palette changed.
    QCOMPARE(answers.seen.size(), 1);
    const QString text = answers.seen.front().text;
    QVERIFY2(text.startsWith(QStringLiteral("パレットを読み込めませんでした。")), qPrintable(text));
    QVERIFY2(text.contains(path), qPrintable(text));
    QCOMPARE(f.slotValues(), listOf(someColours()));
    QCOMPARE(f.shownSlots(), listOf(someColours()));
    QCOMPARE(f.frames(), f.framesSelecting(4));
    QCOMPARE(readBytes(paletteFile()), before);
}

void TestPaletteTools::importMoreThanForty()
{
    startWith(greys());
    const QString path = exchangeFile(QStringLiteral("many.gpl"));
    QVERIFY(writeBytes(path, gplOf(45)));
    Answers answers;
    importFrom(path);
    QCOMPARE(answers.seen.size(), 2);
    QCOMPARE(answers.seen[0].text, kQuestion);
    palette::ImportedSlots imported;
    imported.leftOut = 5;
    QCOMPARE(answers.seen[1].text, palette::leftOutMessage(imported));
    QVERIFY(answers.seen[1].text.contains(QStringLiteral("45")));
    QList<int> expected;
    for (int i = 0; i < palette::kSlots; ++i)
        expected << core::MakeRgb(i, 2 * i, 255 - i);
    QCOMPARE(f.slotValues(), expected);
    palette::Values saved;
    std::copy(expected.begin(), expected.end(), saved.begin());
    QCOMPARE(readBytes(paletteFile()), palette::formatPalette(saved));
}

void TestPaletteTools::importCancelled()
{
    startWith(someColours());
    const QByteArray before = readBytes(paletteFile());
    const desktop::FileDialogResponder cancel(
        [](const desktop::FileDialogRequest &) { return std::optional<QString>(); });
    Answers answers;
    QTest::mouseClick(tool("PaletteImport"), Qt::LeftButton);
    QCOMPARE(answers.seen.size(), 0);
    QCOMPARE(f.slotValues(), listOf(someColours()));
    QCOMPARE(readBytes(paletteFile()), before);
}

void TestPaletteTools::dropOnTheFrame()
{
    startWith(someColours());
    QTest::mouseClick(f.ui->ColPlt[2], Qt::LeftButton);
    const QString path = exchangeFile(QStringLiteral("three.gpl"));
    QVERIFY(writeBytes(path, gplOf(3)));
    Answers answers;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    QVERIFY(drop(&data));
    // The import follows once the drop has ended.
    QTRY_COMPARE(answers.texts(), QStringList{kQuestion});
    QList<int> expected(palette::kSlots, kSlotGrey);
    for (int i = 0; i < 3; ++i)
        expected[i] = core::MakeRgb(i, 2 * i, 255 - i);
    QCOMPARE(f.slotValues(), expected);
    palette::Values saved;
    std::copy(expected.begin(), expected.end(), saved.begin());
    QCOMPARE(readBytes(paletteFile()), palette::formatPalette(saved));
    QCOMPARE(f.frames(), f.framesSelecting(2));

    // A damaged file dropped: the one message, and the palette stays.
    const QByteArray before = readBytes(paletteFile());
    const QString damaged = exchangeFile(QStringLiteral("damaged.gpl"));
    QVERIFY(writeBytes(damaged, "GIMP Palette\n1 2\n"));
    data.setUrls({QUrl::fromLocalFile(damaged)});
    QVERIFY(drop(&data));
    QTRY_COMPARE(answers.seen.size(), 2);
    QVERIFY(answers.seen[1].text.contains(damaged));
    QCOMPARE(f.slotValues(), expected);
    QCOMPARE(readBytes(paletteFile()), before);
}

void TestPaletteTools::dropOfOtherThingsRefused_data()
{
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("text");
    QTest::newRow("text") << QList<QUrl>() << "GIMP Palette";
    QTest::newRow("two files") << QList<QUrl>{QUrl::fromLocalFile("/tmp/a.gpl"), QUrl::fromLocalFile("/tmp/b.gpl")} << "";
    QTest::newRow("a remote file") << QList<QUrl>{QUrl("https://example.org/a.gpl")} << "";
    QTest::newRow("a folder") << QList<QUrl>{QUrl::fromLocalFile(QDir::tempPath())} << "";
}

void TestPaletteTools::dropOfOtherThingsRefused()
{
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, text);
    startWith(someColours());
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    Answers answers;
    QVERIFY(!drop(&data));
    QCoreApplication::processEvents();
    QCOMPARE(answers.seen.size(), 0);
    QCOMPARE(f.slotValues(), listOf(someColours()));
}

QTEST_MAIN(TestPaletteTools)
#include "tst_palette_tools.moc"
