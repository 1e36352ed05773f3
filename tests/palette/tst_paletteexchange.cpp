// Exporting the filled to other programs' palette files and importing them.
#include "fileaccess.h"

#include "palette/paletteexchange.h"

#include "desktop/filedialog.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QTest>

#include <sys/stat.h>

using palette::ExchangeFormat;
using palette::kSlotGrey;
using palette::Values;

Q_DECLARE_METATYPE(palette::ExchangeFormat)

namespace {

// Forty different filled, one of them a value outside the colour values.
Values forty()
{
    Values v;
    for (int i = 0; i < palette::kSlots; ++i)
        v[size_t(i)] = core::MakeRgb((i * 37) % 256, (i * 101 + 7) % 256, 255 - (i * 53) % 256);
    v[0] = 0;
    v[1] = 0xFFFFFF;
    v[2] = kSlotGrey;
    v[3] = -1; // shows, and so exports, as white
    return v;
}

Values shown(Values v)
{
    for (core::ColorValue &c : v)
        c &= 0xFFFFFF;
    return v;
}

const QByteArray kRedAse = QByteArray::fromHex(
    "41534546 00010000 00000001 0001 0000001C 0004 0052 0065 0064 0000"
    " 52474220 3F800000 00000000 00000000 0002");

} // namespace

class TestPaletteExchange : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void exportFilterEntries();
    void importFilterEntries();
    void everyRowReachesEachPlace();
    void roundTrip_data();
    void roundTrip();
    void cssExport();
    void namesRoundTrip_data();
    void namesRoundTrip();
    void tokensImportTellsWhatWasLeftOut();
    void exportReplacesAtOnce();
    void exportFailureNamesFileAndReason();
    void referenceAseFile();
    void readerChosenByContentThenExtension();
    void refusals_data();
    void refusals();
    void largeFileReadOnlyUpToTheLimit();
    void sparseGigabyteRefused();
    void slotsOfAnImport();
    void exportTargetFromTheTypedName_data();
    void exportTargetFromTheTypedName();
    void unreadableFileReasonsAreJapanese_data();
    void unreadableFileReasonsAreJapanese();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString path(const QString &name) const { return m_dir->filePath(name); }
};

void TestPaletteExchange::init() { m_dir = std::make_unique<QTemporaryDir>(); }

void TestPaletteExchange::exportFilterEntries()
{
    QCOMPARE(desktop::nameFilters(palette::exportFilter()),
             (QStringList{QStringLiteral("GIMP パレット (*.gpl) (*.gpl)"),
                          QStringLiteral("Adobe スウォッチ交換 (*.ase) (*.ase)"),
                          QStringLiteral("CSS カスタムプロパティ (*.css) (*.css)"),
                          QStringLiteral("Photoshop スウォッチ (*.aco) (*.aco)"),
                          QStringLiteral("デザイントークン (*.tokens.json) (*.tokens.json)"),
                          QStringLiteral("SCSS 変数 (*.scss) (*.scss)"),
                          QStringLiteral("Tailwind テーマ (*.css) (*.css)")}));
    QCOMPARE(palette::exportFormatAt(0), ExchangeFormat::Gpl);
    QCOMPARE(palette::exportFormatAt(1), ExchangeFormat::Ase);
    QCOMPARE(palette::exportFormatAt(2), ExchangeFormat::Css);
    QCOMPARE(palette::exportFormatAt(3), ExchangeFormat::Aco);
    QCOMPARE(palette::exportFormatAt(4), ExchangeFormat::Tokens);
    QCOMPARE(palette::exportFormatAt(5), ExchangeFormat::Scss);
    QCOMPARE(palette::exportFormatAt(6), ExchangeFormat::Tailwind);
    QVERIFY(!palette::exportFormatAt(7));
    QVERIFY(!palette::exportFormatAt(-1));
}

void TestPaletteExchange::importFilterEntries()
{
    QCOMPARE(palette::importFilter(),
             QStringLiteral("パレット (*.gpl, *.ase, *.aco, *.css, *.tokens.json, *.tokens, *.json)|"
                            "*.gpl;*.ase;*.aco;*.css;*.tokens.json;*.tokens;*.json;"
                            "*.GPL;*.ASE;*.ACO;*.CSS;*.TOKENS.JSON;*.TOKENS;*.JSON|"
                            "すべてのファイル (*)|*"));
}

// Whatever rows the table gains, export-only or import-only, each place
// follows them: a format is offered, guessed and written only when it has a
// writer, offered for import and read only when it has a reader.
void TestPaletteExchange::everyRowReachesEachPlace()
{
    const QStringList exportEntries = desktop::nameFilters(palette::exportFilter());
    const QString importFilter = palette::importFilter();
    int written = 0;
    for (const palette::ExchangeFormatRow &row : palette::exchangeFormats()) {
        const QString name = row.exportName;
        QVERIFY2(row.read || row.write, qPrintable(name));
        QCOMPARE(&palette::exchangeFormat(row.format), &row);
        QCOMPARE(palette::extensionOf(row.format), row.extensions.front());
        for (const QString &extension : row.extensions) {
            const QString file = QStringLiteral("/d/x.") + extension.toUpper();
            // An extension two rows share names the first of them, unless
            // the export's chosen entry is the other.
            const palette::ExchangeFormatRow *first = nullptr;
            const palette::ExchangeFormatRow *firstWritten = nullptr;
            for (const palette::ExchangeFormatRow &other : palette::exchangeFormats()) {
                if (other.extensions.contains(extension)) {
                    first = first ? first : &other;
                    firstWritten = firstWritten || !other.write ? firstWritten : &other;
                }
            }
            QCOMPARE(palette::formatOfName(file), first->format);
            const bool readByAnother = first != &row && first->read;
            QCOMPARE(importFilter.contains(QStringLiteral("*.") + extension + QLatin1Char(';')),
                     bool(row.read) || readByAnother);
            const palette::ExportTarget target = palette::exportTarget(file, 0);
            QCOMPARE(target.format == row.format, firstWritten == &row);
            QCOMPARE(target.path == file, firstWritten != nullptr);
            if (row.write)
                QCOMPARE(palette::exportTarget(file, palette::exportIndexOf(row.format)).format, row.format);
        }
        if (row.write) {
            QCOMPARE(palette::exportIndexOf(row.format), written);
            QCOMPARE(palette::exportFormatAt(written), row.format);
            QVERIFY2(exportEntries.value(written).startsWith(name + QStringLiteral(" (*.") + row.extensions.front()),
                     qPrintable(name));
            QVERIFY(!palette::exportBytes(row.format, forty()).isEmpty());
            ++written;
        } else {
            QCOMPARE(palette::exportIndexOf(row.format), -1);
            QVERIFY(palette::exportBytes(row.format, forty()).isEmpty());
        }
        if (row.read) {
            // What the format writes, it reads back by its extension.
            if (row.write) {
                const QString file = path(QStringLiteral("back.") + row.extensions.front());
                QVERIFY(writeBytes(file, palette::exportBytes(row.format, forty())));
                const palette::Import read = palette::importPalette(file);
                QVERIFY2(read.ok(), qPrintable(read.message));
                QCOMPARE(palette::importedSlots(read.swatches).values, shown(forty()));
            }
        }
    }
    QCOMPARE(exportEntries.size(), written);
    QVERIFY(!palette::exportFormatAt(written));
}

void TestPaletteExchange::roundTrip_data()
{
    QTest::addColumn<ExchangeFormat>("format");
    QTest::addColumn<QString>("name");
    QTest::newRow("gpl") << ExchangeFormat::Gpl << QStringLiteral("p.gpl");
    QTest::newRow("ase") << ExchangeFormat::Ase << QStringLiteral("p.ase");
    // The reader goes by the content, whatever the name.
    QTest::newRow("ase named .gpl") << ExchangeFormat::Ase << QStringLiteral("p.gpl");
    QTest::newRow("gpl without extension") << ExchangeFormat::Gpl << QStringLiteral("palette");
    QTest::newRow("aco") << ExchangeFormat::Aco << QStringLiteral("p.aco");
    QTest::newRow("aco in capitals") << ExchangeFormat::Aco << QStringLiteral("P.ACO");
    QTest::newRow("css") << ExchangeFormat::Css << QStringLiteral("p.css");
}

void TestPaletteExchange::roundTrip()
{
    QFETCH(ExchangeFormat, format);
    QFETCH(QString, name);
    QString message;
    QVERIFY(palette::exportPalette(path(name), format, forty(), &message));
    QVERIFY(message.isEmpty());
    QCOMPARE(readBytes(path(name)), palette::exportBytes(format, forty()));
    const palette::Import imported = palette::importPalette(path(name));
    QVERIFY2(imported.ok(), qPrintable(imported.message));
    QCOMPARE(imported.swatches.size(), palette::kSlots);
    const palette::ImportedSlots filled = palette::importedSlots(imported.swatches);
    QCOMPARE(filled.values, shown(forty()));
    QCOMPARE(filled.leftOut, 0);
    // Named by their codes, or in CSS by the custom property.
    QCOMPARE(imported.swatches[3].name,
             format == ExchangeFormat::Css ? QStringLiteral("tintelo-4") : QStringLiteral("FFFFFF"));
}

void TestPaletteExchange::cssExport()
{
    QString message;
    QVERIFY(palette::exportPalette(path("p.css"), ExchangeFormat::Css, forty(), &message));
    const QList<QByteArray> lines = readBytes(path("p.css")).split('\n');
    QCOMPARE(lines.size(), 43); // ":root {", 40 properties, "}" and the empty rest
    QCOMPARE(lines[0], QByteArray(":root {"));
    QCOMPARE(lines[1], QByteArray("  --tintelo-1: #000000;"));
    QCOMPARE(lines[3], QByteArray("  --tintelo-3: #E0E0E0;"));
    QCOMPARE(lines[40], QByteArray("  --tintelo-40: #" + core::HexCode(core::SplitRgb(forty()[39])).toLatin1() + ';'));
    QCOMPARE(lines[41], QByteArray("}"));
}

void TestPaletteExchange::namesRoundTrip_data()
{
    QTest::addColumn<ExchangeFormat>("format");
    QTest::addColumn<QStringList>("expected"); // slots 0, 1, 5, 6, 7
    const QStringList asGiven{"Brand blue", "ボタン", "a.b", "Brand blue", "line break"};
    QTest::newRow("gpl") << ExchangeFormat::Gpl << asGiven;
    QTest::newRow("ase") << ExchangeFormat::Ase << asGiven;
    QTest::newRow("aco") << ExchangeFormat::Aco << asGiven;
    QTest::newRow("css") << ExchangeFormat::Css << QStringList{"Brand blue", "ボタン", "a.b", "Brand blue-2", "line break"};
    QTest::newRow("tokens") << ExchangeFormat::Tokens
                            << QStringList{"Brand blue", "ボタン", "a-b", "Brand blue-2", "line break"};
}

// Names go out and come back in each format's spelling; a slot without a
// name comes back without one, whatever the export called it.
void TestPaletteExchange::namesRoundTrip()
{
    QFETCH(ExchangeFormat, format);
    QFETCH(QStringList, expected);
    QStringList names(palette::kSlots);
    names[0] = QStringLiteral("Brand blue");
    names[1] = QStringLiteral("ボタン");
    names[5] = QStringLiteral("a.b");
    names[6] = QStringLiteral("Brand blue");
    names[7] = QStringLiteral("line\nbreak");
    const QString file = path(QStringLiteral("named.") + palette::extensionOf(format));
    QString message;
    QVERIFY(palette::exportPalette(file, format, forty(), names, QStringLiteral("作業用"), &message));
    const palette::Import read = palette::importPalette(file);
    QVERIFY2(read.ok(), qPrintable(read.message));
    const palette::ImportedSlots filled = palette::importedSlots(read.swatches);
    QCOMPARE(filled.values, shown(forty()));
    QStringList want(palette::kSlots);
    for (int i = 0; i < 5; ++i)
        want[QList<int>{0, 1, 5, 6, 7}[i]] = expected[i];
    QCOMPARE(filled.names, want);
    // Unnamed, the export is what it was before names.
    QCOMPARE(palette::exportBytes(format, forty(), QStringList(palette::kSlots)), palette::exportBytes(format, forty()));
}

void TestPaletteExchange::tokensImportTellsWhatWasLeftOut()
{
    QVERIFY(writeBytes(path("t.tokens.json"),
                       R"({"p": {"a": {"$type": "color", "$value": "#336699"}, "gap": {"$type": "dimension", "$value": "4px"}}})"));
    const palette::Import read = palette::importPalette(path("t.tokens.json"));
    QVERIFY2(read.ok(), qPrintable(read.message));
    QCOMPARE(read.swatches, (core::Swatches{{{0x33, 0x66, 0x99}, QStringLiteral("a")}}));
    QCOMPARE(read.note, QStringLiteral("色ではないトークン 1 個は読み込んでいません。"));
    QCOMPARE(palette::importedSlots(read.swatches).names.front(), QStringLiteral("a"));
    // The group is the palette's name.
    QVERIFY(palette::exportBytes(ExchangeFormat::Tokens, forty(), {}, QStringLiteral("作業用")).startsWith("{\n  \"作業用\": {"));
    QVERIFY(palette::exportBytes(ExchangeFormat::Tokens, forty()).startsWith("{\n  \"既定\": {"));
}

void TestPaletteExchange::exportReplacesAtOnce()
{
    QVERIFY(writeBytes(path("p.gpl"), QByteArray(5000, 'x')));
    QString message;
    QVERIFY(palette::exportPalette(path("p.gpl"), ExchangeFormat::Gpl, forty(), &message));
    QCOMPARE(readBytes(path("p.gpl")), palette::exportBytes(ExchangeFormat::Gpl, forty()));
    QCOMPARE(entries(m_dir->path()), QStringList{QStringLiteral("p.gpl")}); // no temporary left
}

void TestPaletteExchange::exportFailureNamesFileAndReason()
{
    const QString folder = path("locked");
    QVERIFY(QDir().mkdir(folder));
    const QString target = QDir(folder).filePath(QStringLiteral("p.ase"));
    QVERIFY(writeBytes(target, "old"));
    QVERIFY(setFolderWritable(folder, false));
    QString message;
    bool written = true;
    {
        WithoutRootAccess asUser;
        QVERIFY(asUser.ok());
        written = palette::exportPalette(target, ExchangeFormat::Ase, forty(), &message);
    }
    QVERIFY(setFolderWritable(folder, true));
    QVERIFY(!written);
    QVERIFY2(message.startsWith(QStringLiteral("パレットを書き出せませんでした。\n\n") + target
                                + QStringLiteral("\n\n理由: ")),
             qPrintable(message));
    QVERIFY(message.size() > message.indexOf(QStringLiteral("理由: ")) + 4); // a reason follows
    QCOMPARE(readBytes(target), QByteArray("old"));

    // A folder where the file should be.
    QVERIFY(!palette::exportPalette(m_dir->path(), ExchangeFormat::Gpl, forty(), &message));
    QVERIFY(message.contains(m_dir->path()));
}

void TestPaletteExchange::referenceAseFile()
{
    QVERIFY(writeBytes(path("red.ase"), kRedAse));
    const palette::Import imported = palette::importPalette(path("red.ase"));
    QVERIFY2(imported.ok(), qPrintable(imported.message));
    QCOMPARE(imported.swatches, (core::Swatches{{{255, 0, 0}, QStringLiteral("Red")}}));
    const palette::ImportedSlots filled = palette::importedSlots(imported.swatches);
    QCOMPARE(filled.values[0], 0xFF); // red is the low byte
    QCOMPARE(filled.values[1], kSlotGrey);
    QCOMPARE(filled.values[39], kSlotGrey);
}

void TestPaletteExchange::readerChosenByContentThenExtension()
{
    // Content that neither reader knows: the extension picks the reader, which names the fault.
    QVERIFY(writeBytes(path("x.ase"), "hello"));
    QVERIFY(palette::importPalette(path("x.ase")).message.contains(QStringLiteral("先頭が「ASEF」ではありません")));
    QVERIFY(writeBytes(path("x.GPL"), "hello"));
    QVERIFY(palette::importPalette(path("x.GPL")).message.contains(QStringLiteral("「GIMP Palette」で始まっていません")));
    QVERIFY(writeBytes(path("x.txt"), "hello"));
    QVERIFY(palette::importPalette(path("x.txt")).message.contains(
        QStringLiteral("GIMP パレット（.gpl）、Adobe スウォッチ交換ファイル（.ase）、Photoshop スウォッチ（.aco）、CSS（.css）、デザイントークン（.tokens.json）のどれでもありません。")));
    // A Photoshop swatch file has no mark of its own: its extension picks its reader.
    QVERIFY(writeBytes(path("x.aco"), "hello"));
    QVERIFY(palette::importPalette(path("x.aco")).message.contains(QStringLiteral("先頭のバージョンが 1 でも 2 でもなく")));
    QVERIFY(writeBytes(path("a.bin"), palette::exportBytes(ExchangeFormat::Aco, forty())));
    QVERIFY(!palette::importPalette(path("a.bin")).ok());
    // A GIMP palette named .ase is read as what it is.
    QVERIFY(writeBytes(path("g.ase"), "GIMP Palette\n1 2 3\n"));
    QCOMPARE(palette::importPalette(path("g.ase")).swatches.size(), 1);
}

void TestPaletteExchange::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut .ase") << "cut.ase" << kRedAse.first(40) << "1 番目のブロックの長さ（28 バイト）がファイルの終わりを越えています。";
    QTest::newRow("256 in .gpl") << "w.gpl" << QByteArray("GIMP Palette\n256 0 0\n") << "2 行目: 値「256」が 0～255 の範囲外です。";
    QTest::newRow("empty file") << "e.gpl" << QByteArray() << "「GIMP Palette」で始まっていません";
    QTest::newRow("empty .aco") << "e.aco" << QByteArray() << "Photoshop スウォッチファイルではありません（ファイルが空です）。";
    QTest::newRow("cut .aco") << "cut.aco" << QByteArray::fromHex("0001 0002 0000 ffff 0000 0000 0000 0000")
                              << "バージョン 1 の一覧の 2 番目の色が途中で切れています。";
    QTest::newRow("no colour in .css") << "n.css" << QByteArray(":root { --gap: 4px }") << "色として読めるカスタムプロパティ（--名前: 色;）がひとつもありません。";
    QTest::newRow("colour book .aco") << "book.aco" << QByteArray::fromHex("0001 0001 0003 0001 0002 0003 0000")
                                      << "バージョン 1 の一覧の 1 番目の色の色空間（3）には対応していません";
}

void TestPaletteExchange::refusals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QVERIFY(writeBytes(path(name), bytes));
    const palette::Import imported = palette::importPalette(path(name));
    QVERIFY(!imported.ok());
    QVERIFY(imported.swatches.isEmpty());
    QVERIFY2(imported.message.startsWith(QStringLiteral("パレットを読み込めませんでした。\n\n") + path(name)
                                         + QStringLiteral("\n\n理由: ")),
             qPrintable(imported.message));
    QVERIFY2(imported.message.contains(reason), qPrintable(imported.message));
}

void TestPaletteExchange::largeFileReadOnlyUpToTheLimit()
{
    // Exactly the limit is read (and here refused for what it holds); one byte more is too large.
    QByteArray bytes = "GIMP Palette\n";
    bytes += QByteArray(palette::kMaxImportBytes - bytes.size(), '\n');
    QVERIFY(writeBytes(path("limit.gpl"), bytes));
    QVERIFY(palette::importPalette(path("limit.gpl")).message.contains(QStringLiteral("色がひとつもありません。")));
    QVERIFY(writeBytes(path("over.gpl"), bytes + '\n'));
    QVERIFY(palette::importPalette(path("over.gpl")).message.contains(
        QStringLiteral("ファイルが大きすぎます（パレットとして読むのは 1 MiB までです）。")));

    // Not a regular file: a folder, a pipe (which would keep a read waiting), nothing.
    QVERIFY(palette::importPalette(m_dir->path()).message.contains(QStringLiteral("通常のファイルではありません。")));
    QVERIFY(mkfifo(QFile::encodeName(path("pipe.ase")).constData(), 0600) == 0);
    QVERIFY(palette::importPalette(path("pipe.ase")).message.contains(QStringLiteral("通常のファイルではありません。")));
    QVERIFY(palette::importPalette(path("none.ase")).message.contains(QStringLiteral("ファイルがありません。")));
}

void TestPaletteExchange::sparseGigabyteRefused()
{
    // A gigabyte that takes no room on disk: it starts like a palette.
    QFile f(path("huge.ase"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(kRedAse), kRedAse.size());
    QVERIFY(f.resize(qint64(1) << 30));
    f.close();
    QCOMPARE(QFileInfo(path("huge.ase")).size(), qint64(1) << 30);
    const palette::Import imported = palette::importPalette(path("huge.ase"));
    QVERIFY(imported.swatches.isEmpty());
    QVERIFY2(imported.message.contains(QStringLiteral("ファイルが大きすぎます")), qPrintable(imported.message));
    QVERIFY(imported.message.contains(path("huge.ase")));
}

void TestPaletteExchange::exportTargetFromTheTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("path");
    QTest::addColumn<ExchangeFormat>("format");
    QTest::newRow(".gpl typed, the CSS entry chosen") << "/d/x.gpl" << 2 << "/d/x.gpl" << ExchangeFormat::Gpl;
    QTest::newRow(".GPL in capitals") << "/d/x.GPL" << 2 << "/d/x.GPL" << ExchangeFormat::Gpl;
    QTest::newRow(".ase typed, the GIMP entry") << "/d/x.ase" << 0 << "/d/x.ase" << ExchangeFormat::Ase;
    QTest::newRow(".css typed, the Adobe entry") << "/d/x.css" << 1 << "/d/x.css" << ExchangeFormat::Css;
    QTest::newRow("the last extension counts") << "/d/x.gpl.css" << 0 << "/d/x.gpl.css" << ExchangeFormat::Css;
    QTest::newRow("no extension: the entry's") << "/d/x" << 1 << "/d/x.ase" << ExchangeFormat::Ase;
    QTest::newRow("a trailing dot") << "/d/x." << 2 << "/d/x.css" << ExchangeFormat::Css;
    QTest::newRow("unknown extension: the entry's added") << "/d/x.txt" << 0 << "/d/x.txt.gpl" << ExchangeFormat::Gpl;
    QTest::newRow("a folder's dot is no extension") << "/d.gpl/x" << 2 << "/d.gpl/x.css" << ExchangeFormat::Css;
    QTest::newRow("no entry: the first") << "/d/x" << -1 << "/d/x.gpl" << ExchangeFormat::Gpl;
    QTest::newRow(".aco typed, the GIMP entry") << "/d/x.aco" << 0 << "/d/x.aco" << ExchangeFormat::Aco;
    QTest::newRow(".ACO in capitals") << "/d/x.ACO" << 1 << "/d/x.ACO" << ExchangeFormat::Aco;
    QTest::newRow("no extension: the Photoshop entry's") << "/d/x" << 3 << "/d/x.aco" << ExchangeFormat::Aco;
    QTest::newRow(".gpl typed, the Photoshop entry") << "/d/x.gpl" << 3 << "/d/x.gpl" << ExchangeFormat::Gpl;
    // .css is CSS custom properties, unless the Tailwind entry is chosen.
    QTest::newRow(".css typed, the Tailwind entry") << "/d/x.css" << 6 << "/d/x.css" << ExchangeFormat::Tailwind;
    QTest::newRow(".css typed, the GIMP entry") << "/d/x.css" << 0 << "/d/x.css" << ExchangeFormat::Css;
    QTest::newRow(".css typed, the SCSS entry") << "/d/x.css" << 5 << "/d/x.css" << ExchangeFormat::Css;
    QTest::newRow("no extension: the Tailwind entry's") << "/d/x" << 6 << "/d/x.css" << ExchangeFormat::Tailwind;
    QTest::newRow(".scss typed, the Tailwind entry") << "/d/x.scss" << 6 << "/d/x.scss" << ExchangeFormat::Scss;
    QTest::newRow("no extension: the tokens entry's") << "/d/x" << 4 << "/d/x.tokens.json" << ExchangeFormat::Tokens;
    QTest::newRow(".tokens.json typed, the CSS entry") << "/d/x.tokens.json" << 2 << "/d/x.tokens.json" << ExchangeFormat::Tokens;
    QTest::newRow(".json typed, the GIMP entry") << "/d/x.json" << 0 << "/d/x.json" << ExchangeFormat::Tokens;
}

void TestPaletteExchange::exportTargetFromTheTypedName()
{
    QFETCH(QString, typed);
    QFETCH(int, filterIndex);
    QFETCH(QString, path);
    QFETCH(palette::ExchangeFormat, format);
    const palette::ExportTarget target = palette::exportTarget(typed, filterIndex);
    QCOMPARE(target.path, path);
    QCOMPARE(target.format, format);
}

void TestPaletteExchange::unreadableFileReasonsAreJapanese_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no permission") << "chmod 000" << "アクセスが拒否されました";
    QTest::newRow("a link to itself") << "loop" << "シンボリックリンクが多すぎます";
    QTest::newRow("a file as a folder") << "notdir" << "途中の名前がフォルダーではありません";
}

void TestPaletteExchange::unreadableFileReasonsAreJapanese()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QString file = path("p.gpl");
    // The ordinary user reaches the folder, so that what stands in it refuses.
    QVERIFY(setFolderWritable(m_dir->path(), true));
    if (kind == QLatin1String("chmod 000")) {
        QVERIFY(writeBytes(file, "GIMP Palette\n1 2 3\n"));
        QVERIFY(QFile::setPermissions(file, {}));
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(QFile::link(file, file));
    } else {
        QVERIFY(writeBytes(file, "GIMP Palette\n"));
        file += QStringLiteral("/inner.gpl");
    }
    palette::Import imported;
    {
        const WithoutRootAccess ordinaryUser;
        QVERIFY(ordinaryUser.ok());
        imported = palette::importPalette(file);
    }
    QVERIFY(!imported.ok());
    const QString shown = imported.message.section(QStringLiteral("理由: "), 1);
    QCOMPARE(shown, reason);
    // Not a word of the system's English.
    QVERIFY2(!shown.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))), qPrintable(shown));
}

void TestPaletteExchange::slotsOfAnImport()
{
    core::Swatches many;
    for (int i = 0; i < 45; ++i)
        many.append({{i, 0, 0}, QString()});
    const palette::ImportedSlots filled = palette::importedSlots(many);
    QCOMPARE(filled.values[39], 39);
    QCOMPARE(filled.leftOut, 5);
    QCOMPARE(palette::leftOutMessage(filled),
             QStringLiteral("ファイルには 45 色ありました。最初の 40 色を読み込み、残りの 5 色は読み込んでいません。"));

    const palette::ImportedSlots three = palette::importedSlots(many.first(3));
    QCOMPARE(three.values[2], 2);
    QCOMPARE(three.values[3], kSlotGrey);
    QCOMPARE(three.leftOut, 0);
    QVERIFY(palette::leftOutMessage(three).isEmpty());
}

QTEST_MAIN(TestPaletteExchange)
#include "tst_paletteexchange.moc"
