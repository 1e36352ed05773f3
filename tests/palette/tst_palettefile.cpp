// The palette file's reader and writer, over bytes and on disk.
#include "fileaccess.h"

#include "palette/palettefile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <limits>

using palette::Fault;
using palette::kSlotGrey;
using palette::Values;

Q_DECLARE_METATYPE(palette::Values)
Q_DECLARE_METATYPE(palette::Fault)

namespace {

Values grey()
{
    Values v;
    v.fill(kSlotGrey);
    return v;
}

Values with(Values v, std::initializer_list<std::pair<int, core::ColorValue>> changes)
{
    for (auto [slot, value] : changes)
        v[size_t(slot)] = value;
    return v;
}

// The items of a palette with slot 3 red and the others grey, as text.
QList<QByteArray> slot3RedItems()
{
    QList<QByteArray> items = repeated("14737632", 40);
    items[3] = "255";
    return items;
}

const Values kSlot3Red = with(grey(), {{3, 255}});

char *describe(const Values &v)
{
    QByteArray text;
    for (core::ColorValue c : v)
        text += QByteArray::number(c) + ' ';
    return qstrdup(text.constData());
}

} // namespace

namespace QTest {
template<>
char *toString(const Values &v)
{
    return describe(v);
}
} // namespace QTest

class TestPaletteFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writtenBytes_data();
    void writtenBytes();
    void reading_data();
    void reading();
    void writtenFormReadsBack();

    void missingFileIsNoFault();
    void unreadableFile_data();
    void unreadableFile();
    void longFileReadsOnlyItsStart();
    void writeCreatesFolderAndLeavesOneFile();
    void writeIntoReadOnlyFolderKeepsOldFile();
    void interruptedWriteKeepsOldFile();
    void copyKeepsExactBytes();
};

void TestPaletteFile::writtenBytes_data()
{
    QTest::addColumn<Values>("values");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("size");

    QTest::newRow("slot 3 red") << kSlot3Red << joined(slot3RedItems()) << 395;
    QTest::newRow("all grey") << grey() << joined(repeated("14737632", 40)) << 400;
    QTest::newRow("black, red, green, blue, white")
        << with(grey(), {{0, 0}, {1, 255}, {2, 65280}, {3, 16711680}, {4, 16777215}})
        << joined(QList<QByteArray>{"0", "255", "65280", "16711680", "16777215"}
                  + repeated("14737632", 35))
        << 385;
    QTest::newRow("values outside the colours as they are")
        << with(grey(), {{0, -1}, {1, 16777216}, {38, std::numeric_limits<qint32>::min()},
                         {39, std::numeric_limits<qint32>::max()}})
        << joined(QList<QByteArray>{"-1", "16777216"} + repeated("14737632", 36)
                  + QList<QByteArray>{"-2147483648", "2147483647"})
        << 399;
}

void TestPaletteFile::writtenBytes()
{
    QFETCH(Values, values);
    QFETCH(QByteArray, bytes);
    QFETCH(int, size);
    const QByteArray written = palette::formatPalette(values);
    QCOMPARE(written, bytes);
    QCOMPARE(written.size(), size);
}

void TestPaletteFile::reading_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<Values>("values");
    QTest::addColumn<int>("firstFault"); // item number, 1-based; 0 when none
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QByteArray>("faultText");
    QTest::addColumn<int>("faultyItems");

    const QList<QByteArray> red = slot3RedItems();
    auto ok = [](const char *name, const QByteArray &bytes, const Values &values) {
        QTest::newRow(name) << bytes << true << values << 0 << Fault::None << QByteArray() << 0;
    };
    auto bad = [](const char *name, const QByteArray &bytes, const Values &values, int first,
                  Fault fault, const QByteArray &text, int count) {
        QTest::newRow(name) << bytes << true << values << first << fault << text << count;
    };

    ok("40 lines, CR LF", joined(red), kSlot3Red);
    ok("one line, commas", red.join(','), kSlot3Red);
    ok("LF only", joined(red, "\n"), kSlot3Red);
    ok("CR only", joined(red, "\r"), kSlot3Red);
    {
        QByteArray rows;
        for (int row = 0; row < 4; ++row)
            rows += red.mid(row * 10, 10).join(',') + "\r\n";
        ok("ten to a line", rows, kSlot3Red);
    }
    for (const char *item : {"\"255\"", "  255", "255   ", "\t255\t", "  \"255\"  ", "\" 255 \""}) {
        QList<QByteArray> items = red;
        items[3] = item;
        ok(qPrintable(QStringLiteral("item %1").arg(QLatin1String(item))), joined(items),
           kSlot3Red);
    }
    ok("more than 40 items", joined(red + repeated("0", 5)), kSlot3Red);
    ok("whatever follows the 40th item", joined(red) + "not, a \"palette", kSlot3Red);
    ok("no line end after the last item", red.join("\r\n"), kSlot3Red);
    {
        QList<QByteArray> items = red;
        items[0] = "+255";
        items[1] = "-1";
        items[2] = "00065280";
        items[4] = "-2147483648";
        items[5] = "2147483647";
        ok("signs and leading zeros", joined(items),
           with(kSlot3Red, {{0, 255}, {1, -1}, {2, 65280}, {4, std::numeric_limits<qint32>::min()},
                            {5, std::numeric_limits<qint32>::max()}}));
    }

    for (const char *item : {"12a", "0x10", "1 2", "- 1", "+", "1.0", "１２"}) {
        QList<QByteArray> items = red;
        items[7] = item;
        bad(qPrintable(QStringLiteral("not a number: %1").arg(QString::fromUtf8(item))),
            joined(items), kSlot3Red, 8, Fault::NotANumber, item, 1);
    }
    for (const char *item : {"2147483648", "-2147483649", "99999999999999999999"}) {
        QList<QByteArray> items = red;
        items[7] = item;
        bad(qPrintable(QStringLiteral("out of range: %1").arg(QLatin1String(item))), joined(items),
            kSlot3Red, 8, Fault::OutOfRange, item, 1);
    }
    {
        // The comma belongs to the quoted item, so the items after it keep their places.
        QList<QByteArray> items = red;
        items[3] = "\"2,55\"";
        items[4] = "65280";
        bad("comma inside quotes", joined(items), with(grey(), {{4, 65280}}), 4, Fault::NotANumber,
            "\"2,55\"", 1);
    }
    {
        QList<QByteArray> items = red;
        items[3] = "\"255\"x";
        bad("text after the closing quote", joined(items), grey(), 4, Fault::NotANumber,
            "\"255\"x", 1);
    }
    {
        // The rest of the file is the quoted item; nothing follows it.
        QList<QByteArray> items = red;
        items[3] = "\"255";
        bad("no closing quote", joined(items), grey(), 4, Fault::NotANumber,
            joined(items.mid(3)), 37);
    }
    {
        // A blank line is an item of its own: the later ones move down a slot.
        QList<QByteArray> items = red;
        items.insert(2, QByteArray());
        bad("blank line", joined(items), with(grey(), {{4, 255}}), 3, Fault::NotANumber, {}, 1);
    }
    {
        QByteArray bytes = red.join(',');
        bytes.replace("14737632,255", "14737632,,255");
        bad("two commas", bytes, with(grey(), {{4, 255}}), 4, Fault::NotANumber, {}, 1);
    }
    bad("25 items", joined(red.mid(0, 25)), kSlot3Red, 26, Fault::Missing, {}, 15);
    bad("empty file", QByteArray(), grey(), 1, Fault::Missing, {}, 40);
    bad("only line ends", "\r\n\r\n", grey(), 1, Fault::NotANumber, {}, 40);

    // The first part of a longer file: the item the end cuts off is not whole.
    QTest::newRow("item cut off") << red.join(',').chopped(4) << false << with(kSlot3Red, {{39, kSlotGrey}})
                                  << 40 << Fault::NotANumber << QByteArray("1473") << 1;
    QTest::newRow("cut after a line end") << joined(red) << false << kSlot3Red << 0 << Fault::None
                                          << QByteArray() << 0;
}

void TestPaletteFile::reading()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, whole);
    QFETCH(Values, values);
    QFETCH(int, firstFault);
    QFETCH(Fault, fault);
    QFETCH(QByteArray, faultText);
    QFETCH(int, faultyItems);

    const palette::Reading r = palette::parsePalette(bytes, whole);
    QCOMPARE(r.values, values);
    QCOMPARE(r.firstFault, firstFault - 1);
    QCOMPARE(r.ok(), firstFault == 0);
    QCOMPARE(r.fault, fault);
    QCOMPARE(r.faultText, faultText);
    QCOMPARE(r.faultyItems, faultyItems);
}

void TestPaletteFile::writtenFormReadsBack()
{
    QList<Values> palettes = {grey(), kSlot3Red};
    Values edges = grey();
    const core::ColorValue anchors[] = {0, 1, -1, 16777215, 16777216,
                                        std::numeric_limits<qint32>::min(),
                                        std::numeric_limits<qint32>::max()};
    std::copy(std::begin(anchors), std::end(anchors), edges.begin());
    palettes << edges;
    QRandomGenerator random(5);
    for (int n = 0; n < 200; ++n) {
        Values v;
        for (core::ColorValue &c : v)
            c = core::ColorValue(random.generate());
        palettes << v;
    }
    for (const Values &v : palettes) {
        const palette::Reading r = palette::parsePalette(palette::formatPalette(v));
        QVERIFY(r.ok());
        QCOMPARE(r.values, v);
    }
}

void TestPaletteFile::missingFileIsNoFault()
{
    QTemporaryDir dir;
    const palette::FileReading file = palette::readPaletteFile(dir.filePath("colplt.qcp"));
    QCOMPARE(file.status, palette::FileReading::Status::Missing);
    QVERIFY(!file.malformed());
    QCOMPARE(file.reading.values, grey());
}

void TestPaletteFile::unreadableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("no read permission") << "permission";
    QTest::newRow("a link to nothing") << "dangling link";
}

void TestPaletteFile::unreadableFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    QVERIFY(setFolderWritable(dir.path(), true));
    const QString path = dir.filePath("colplt.qcp");
    if (kind == "folder") {
        QVERIFY(QDir(dir.path()).mkdir("colplt.qcp"));
    } else if (kind == "permission") {
        QVERIFY(writeBytes(path, joined(slot3RedItems())));
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    } else {
        QVERIFY(QFile::link(dir.filePath("elsewhere"), path));
    }
    palette::FileReading file;
    {
        WithoutRootAccess user;
        QVERIFY(user.ok());
        file = palette::readPaletteFile(path);
    }
    QCOMPARE(file.status, palette::FileReading::Status::Unreadable);
    QVERIFY(file.malformed());
    QVERIFY(!file.error.isEmpty());
    QCOMPARE(file.reading.values, grey());
}

void TestPaletteFile::longFileReadsOnlyItsStart()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    // A palette followed by more than the reader reads.
    QByteArray bytes = joined(slot3RedItems());
    bytes += QByteArray(palette::kMaxReadBytes, 'x');
    QVERIFY(writeBytes(path, bytes));
    palette::FileReading file = palette::readPaletteFile(path);
    QVERIFY(!file.malformed());
    QCOMPARE(file.reading.values, kSlot3Red);

    // The 40th item stands where the reading stops: it is not taken half-read.
    QList<QByteArray> items = slot3RedItems();
    items[39] = QByteArray(palette::kMaxReadBytes, ' ') + "16777215";
    QVERIFY(writeBytes(path, joined(items)));
    file = palette::readPaletteFile(path);
    QVERIFY(file.malformed());
    QCOMPARE(file.reading.firstFault, 39);
    QCOMPARE(file.reading.values[39], kSlotGrey);
}

void TestPaletteFile::writeCreatesFolderAndLeavesOneFile()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("not/yet");
    const QString path = folder + "/colplt.qcp";
    QString error;
    QVERIFY2(palette::writePaletteFile(path, kSlot3Red, &error), qPrintable(error));
    QCOMPARE(readBytes(path), joined(slot3RedItems()));
    QVERIFY2(palette::writePaletteFile(path, grey(), &error), qPrintable(error));
    QCOMPARE(readBytes(path), joined(repeated("14737632", 40)));
    QCOMPARE(entries(folder), QStringList{"colplt.qcp"});
}

void TestPaletteFile::writeIntoReadOnlyFolderKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    const QByteArray old = joined(slot3RedItems());
    QVERIFY(writeBytes(path, old));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
    QVERIFY(setFolderWritable(dir.path(), false));
    QString error;
    bool written = true;
    {
        WithoutRootAccess user;
        QVERIFY(user.ok());
        written = palette::writePaletteFile(path, grey(), &error);
    }
    QVERIFY(setFolderWritable(dir.path(), true));
    QVERIFY(!written);
    QVERIFY2(error.contains(qt_error_string(EACCES)), qPrintable(error));
    QCOMPARE(readBytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{"colplt.qcp"});
}

void TestPaletteFile::interruptedWriteKeepsOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    const QByteArray old = joined(slot3RedItems());
    QVERIFY(writeBytes(path, old));
    QString error;
    bool written = true;
    {
        // The new palette is 400 bytes: the write stops after 100 of them.
        FileSizeLimit limit(100);
        QVERIFY(limit.ok());
        written = palette::writePaletteFile(path, grey(), &error);
    }
    QVERIFY(!written);
    QVERIFY2(error.contains(qt_error_string(EFBIG)), qPrintable(error));
    QCOMPARE(readBytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{"colplt.qcp"});
}

void TestPaletteFile::copyKeepsExactBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    const QString copy = path + ".bak";
    QString error;

    // Nothing to keep: no copy appears.
    QVERIFY2(palette::keepCopy(path, copy, &error), qPrintable(error));
    QVERIFY(!QFile::exists(copy));

    QByteArray bytes("not\0a\r\npalette\xff", 16);
    bytes += QByteArray(200000, 'z'); // longer than one read
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(writeBytes(copy, "an older copy"));
    QVERIFY2(palette::keepCopy(path, copy, &error), qPrintable(error));
    QCOMPARE(readBytes(copy), bytes);
    QCOMPARE(readBytes(path), bytes);

    // A folder cannot be copied: the old copy stays.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(dir.path()).mkdir("colplt.qcp"));
    QVERIFY(!palette::keepCopy(path, copy, &error));
    QVERIFY(!error.isEmpty());
    QCOMPARE(readBytes(copy), bytes);
}

QTEST_GUILESS_MAIN(TestPaletteFile)
#include "tst_palettefile.moc"
