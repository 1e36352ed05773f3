// The palette file's reader and writer, over bytes and on disk.
#include "fileaccess.h"

#include "palette/palettefile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <QDateTime>

#include <cerrno>
#include <csignal>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <limits>
#include <memory>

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

// A save killed half-way, as by a crash: a child process starts it and is
// killed by the file-size limit while it writes the temporary file.
bool killedSave(const QString &path)
{
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{1024, RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        QString error;
        palette::writeFileAtOnce(path, QByteArray(4096, 'x'), &error);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status)
           && WTERMSIG(status) == SIGXFSZ;
}

// The temporary files saves left in a folder.
QStringList temporariesIn(const QString &folder)
{
    return QDir(folder).entryList({".tintelo-*.tmp"}, QDir::Files | QDir::Hidden, QDir::Name);
}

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
    void init();
    void cleanup();
    void writtenBytes_data();
    void writtenBytes();
    void reading_data();
    void reading();
    void writtenFormReadsBack();

    void missingFileIsNoFault();
    void unreadableFile();
    void longFileReadsOnlyItsStart();
    void writeCreatesFolderAndLeavesOneFile();
    void writeIntoReadOnlyFolderKeepsOldFile();
    void interruptedWriteKeepsOldFile();
    void oldFileKeptAsideNeverReplacesBackup();
    void hugeFileMovedAsideNotCopied();
    void refusedFiles_data();
    void refusedFiles();
    void ownLinkIsFollowed();
    void saveKeepsModeAndClearsKilledSaves();
    void startUpClearsTemporariesOfKilledSaves();
    void usersFilesAreNeverCleared_data();
    void usersFilesAreNeverCleared();
    void longNames_data();
    void longNames();
    void killedSavesMakeNoNewBackupNames_data();
    void killedSavesMakeNoNewBackupNames();
    void userKeepsReadingOwnPalette();
    void newFilesTakeTheUmask_data();
    void newFilesTakeTheUmask();
    void twoStoresOnOneFile();
    void errorsInJapanese_data();
    void errorsInJapanese();

private:
    // Each case notes its saves' temporaries in a state folder of its own.
    std::unique_ptr<QTemporaryDir> m_state;
};

void TestPaletteFile::init()
{
    m_state = std::make_unique<QTemporaryDir>();
    QVERIFY(m_state->isValid());
    qputenv("XDG_STATE_HOME", QFile::encodeName(m_state->path()));
}

void TestPaletteFile::cleanup()
{
    qunsetenv("XDG_STATE_HOME");
    m_state.reset();
}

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

void TestPaletteFile::unreadableFile()
{
    // A folder or a link to nothing in its place: refusedFiles.
    QTemporaryDir dir;
    QVERIFY(setFolderWritable(dir.path(), true));
    const QString path = dir.filePath("colplt.qcp");
    QVERIFY(writeBytes(path, joined(slot3RedItems())));
    QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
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
    QVERIFY2(error.contains("アクセスが拒否されました"), qPrintable(error));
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
    QVERIFY2(error.contains("ファイルが大きすぎます"), qPrintable(error));
    QCOMPARE(readBytes(path), old);
    QCOMPARE(entries(dir.path()), QStringList{"colplt.qcp"});
}

void TestPaletteFile::oldFileKeptAsideNeverReplacesBackup()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    QString error;
    QCOMPARE(palette::freeBackupName(path), path + ".bak");

    // Nothing to keep: no backup appears.
    QVERIFY2(palette::writePaletteFile(path, grey(), &error, path + ".bak"), qPrintable(error));
    QVERIFY(!QFileInfo::exists(path + ".bak"));

    QByteArray bytes("not\0a\r\npalette\xff", 16);
    QVERIFY(writeBytes(path, bytes));
    QVERIFY(writeBytes(path + ".bak", "an older backup"));
    // An older backup is no name for the next one; neither is a link to nothing.
    QVERIFY(QFile::link(dir.filePath("gone"), path + ".bak2"));
    const QString next = palette::freeBackupName(path);
    QCOMPARE(next, path + ".bak3");
    // A backup is never replaced, even when asked to.
    QVERIFY(!palette::writePaletteFile(path, kSlot3Red, &error, path + ".bak"));
    QVERIFY2(error.contains("同じ名前のファイルがすでにあります"), qPrintable(error));
    QCOMPARE(readBytes(path), bytes);
    QCOMPARE(readBytes(path + ".bak"), QByteArray("an older backup"));

    QVERIFY2(palette::writePaletteFile(path, kSlot3Red, &error, next), qPrintable(error));
    QCOMPARE(readBytes(next), bytes);
    QCOMPARE(readBytes(path), joined(slot3RedItems()));
    QCOMPARE(readBytes(path + ".bak"), QByteArray("an older backup"));
}

void TestPaletteFile::hugeFileMovedAsideNotCopied()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    // 4 GiB of nothing, taking no disk: a copy would write all of it.
    constexpr qint64 kSize = qint64(4) << 30;
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(kSize));
    }
    const palette::FileStamp before = palette::stampOf(path);
    palette::PaletteStore store;
    const palette::FileReading file = store.load(path);
    QCOMPARE(file.status, palette::FileReading::Status::Read);
    QVERIFY(file.malformed());
    QCOMPARE(store.keepOldAs(), path + ".bak");

    Values values = kSlot3Red;
    store.changed(3);
    QString error, kept;
    QCOMPARE(store.save(values, &error, &kept), palette::PaletteStore::Save::Saved);
    QCOMPARE(kept, path + ".bak");
    QCOMPARE(readBytes(path), joined(slot3RedItems()));
    // The same file under its new name: nothing was copied.
    const palette::FileStamp backup = palette::stampOf(kept);
    QCOMPARE(backup.size, kSize);
    QCOMPARE(backup.inode, before.inode);
}

void TestPaletteFile::refusedFiles_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("told"); // part of the reason
    QTest::newRow("a FIFO") << "fifo" << "通常のファイルではありません";
    QTest::newRow("a link to /dev/zero") << "zero" << "リンク先が通常のファイルではありません";
    QTest::newRow("a link to another user's file") << "foreign" << "リンク先のファイルの持ち主";
    QTest::newRow("another user's link") << "foreign link" << "その持ち主";
    QTest::newRow("a link to nothing") << "dangling" << "リンク先がありません";
    QTest::newRow("a folder") << "folder" << "フォルダー";
}

void TestPaletteFile::refusedFiles()
{
    QFETCH(QString, kind);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    const QString elsewhere = dir.filePath("elsewhere");
    const QByteArray theirs = joined(slot3RedItems());
    constexpr uid_t kNobody = 65534;
    if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "foreign" || kind == "foreign link") {
        if (geteuid() != 0)
            QSKIP("only root can give a file to another user");
        QVERIFY(writeBytes(elsewhere, theirs));
        QVERIFY(QFile::link(elsewhere, path));
        if (kind == "foreign")
            QCOMPARE(chown(QFile::encodeName(elsewhere).constData(), kNobody, kNobody), 0);
        else
            QCOMPARE(lchown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(elsewhere, path));
    } else {
        QVERIFY(QDir(dir.path()).mkdir("colplt.qcp"));
    }
    QVERIFY2(palette::refusal(path).contains(told), qPrintable(palette::refusal(path)));
    // Read without waiting for a writer, and nothing taken from it.
    const palette::FileReading file = palette::readPaletteFile(path);
    QCOMPARE(file.status, palette::FileReading::Status::Refused);
    QCOMPARE(file.error, palette::refusal(path));
    QCOMPARE(file.reading.values, grey());
    // Nothing saved through it.
    QString error;
    QVERIFY(!palette::writePaletteFile(path, grey(), &error, path + ".bak"));
    QCOMPARE(error, palette::refusal(path));
    if (kind == "foreign" || kind == "foreign link")
        QCOMPARE(readBytes(elsewhere), theirs);
    if (kind == "dangling")
        QVERIFY(!QFileInfo::exists(elsewhere));
    QVERIFY(!QFileInfo::exists(path + ".bak"));
}

void TestPaletteFile::ownLinkIsFollowed()
{
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir("real"));
    const QString target = dir.filePath("real/palette.txt");
    const QString path = dir.filePath("colplt.qcp");
    QVERIFY(writeBytes(target, joined(slot3RedItems())));
    QVERIFY(QFile::link(target, path));
    QCOMPARE(palette::refusal(path), QString());
    QCOMPARE(palette::readPaletteFile(path).reading.values, kSlot3Red);
    QString error;
    QVERIFY2(palette::writePaletteFile(path, grey(), &error), qPrintable(error));
    QVERIFY(QFileInfo(path).isSymLink());
    QCOMPARE(readBytes(target), joined(repeated("14737632", 40)));
}

void TestPaletteFile::saveKeepsModeAndClearsKilledSaves()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    QVERIFY(writeBytes(path, joined(slot3RedItems())));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    QVERIFY(killedSave(path));
    QCOMPARE(temporariesIn(dir.path()).size(), 1);
    QCOMPARE(readBytes(path), joined(slot3RedItems()));
    QString error;
    QVERIFY2(palette::writePaletteFile(path, grey(), &error), qPrintable(error));
    struct stat st{};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, 0u);
    QCOMPARE(entries(dir.path()), QStringList{"colplt.qcp"});
    QCOMPARE(entries(m_state->filePath("Tintelo/saves")), QStringList());
}

void TestPaletteFile::startUpClearsTemporariesOfKilledSaves()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    const QString exported = dir.filePath("out/site.css");
    QVERIFY(writeBytes(path, joined(slot3RedItems())));
    const QDir records(m_state->filePath("Tintelo/saves"));
    // A killed save whose file the user has since replaced with one of their own.
    QVERIFY(killedSave(path));
    QCOMPARE(temporariesIn(dir.path()).size(), 1);
    const QString replaced = dir.filePath(temporariesIn(dir.path()).constFirst());
    QVERIFY(QFile::remove(replaced));
    QVERIFY(writeBytes(replaced, "the user's own"));
    // A killed save of the palette, whose note is held as a save under way
    // holds its own; each save clears what the ones before it left.
    QVERIFY(killedSave(path));
    QCOMPARE(records.entryList(QDir::Files).size(), 1);
    QFile underWay(records.filePath(records.entryList(QDir::Files).constFirst()));
    QVERIFY(underWay.open(QIODevice::ReadOnly));
    QCOMPARE(flock(underWay.handle(), LOCK_EX | LOCK_NB), 0);
    QStringList left = temporariesIn(dir.path());
    QCOMPARE(left.size(), 2);
    left.removeOne(QFileInfo(replaced).fileName());
    const QString killed = dir.filePath(left.constFirst());
    QVERIFY(readBytes(underWay.fileName()).startsWith(QFile::encodeName(killed) + '\n'));
    // And a killed export, elsewhere.
    QVERIFY(killedSave(exported));
    QCOMPARE(temporariesIn(dir.filePath("out")).size(), 1);
    QCOMPARE(records.entryList(QDir::Files).size(), 2);

    palette::PaletteStore store;
    const palette::FileReading read = store.load(path);
    QCOMPARE(read.status, palette::FileReading::Status::Read);
    QCOMPARE(read.reading.values, kSlot3Red);
    QCOMPARE(entries(dir.filePath("out")), QStringList());
    QStringList kept{QFileInfo(killed).fileName(), QFileInfo(replaced).fileName()};
    kept.sort();
    QCOMPARE(temporariesIn(dir.path()), kept);
    QCOMPARE(readBytes(replaced), QByteArray("the user's own"));
    QCOMPARE(records.entryList(QDir::Files).size(), 1);
    underWay.close();
    // Once its writer is gone, the next start clears it too; the user's file stays.
    store.load(path);
    QCOMPARE(temporariesIn(dir.path()), QStringList{QFileInfo(replaced).fileName()});
    QCOMPARE(records.entryList(QDir::Files), QStringList());
}

void TestPaletteFile::usersFilesAreNeverCleared_data()
{
    QTest::addColumn<QString>("target"); // what is saved or exported
    QTest::addColumn<QStringList>("names"); // the user's files beside it
    const QStringList palette{"colplt.qcp.backup", "colplt.qcp.old001", "colplt.qcp.Ab3xY9",
                              ".tintelo-abcdefghij.tmp"};
    QTest::newRow("the palette") << "colplt.qcp" << palette;
    QTest::newRow("an export to a style sheet") << "out/site.css"
                                                << QStringList{"out/site.css.draft1", "out/site.css.v2abcd"};
    QTest::newRow("an export to a GIMP palette") << "tintelo.gpl"
                                                 << QStringList{"tintelo.gpl.backup", "tintelo.gpl.old001"};
}

void TestPaletteFile::usersFilesAreNeverCleared()
{
    QFETCH(QString, target);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("out"));
    const QString path = dir.filePath(target);
    QVERIFY(writeBytes(path, joined(slot3RedItems())));
    for (const QString &name : names) {
        QVERIFY(writeBytes(dir.filePath(name), name.toUtf8()));
        // Long untouched, and nobody holds them.
        QFile f(dir.filePath(name));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                              QFileDevice::FileModificationTime));
    }
    // Start-up, a save and an export of that name.
    palette::PaletteStore store;
    store.load(path);
    Values values = grey();
    store.changed(0);
    QString error, kept;
    QCOMPARE(store.save(values, &error, &kept), palette::PaletteStore::Save::Saved);
    QVERIFY2(palette::writeFileAtOnce(path, ":root {\n}\n", &error), qPrintable(error));
    palette::clearStaleTemporaries();
    for (const QString &name : names)
        QCOMPARE(readBytes(dir.filePath(name)), name.toUtf8());
    QCOMPARE(readBytes(path), QByteArray(":root {\n}\n"));
}

void TestPaletteFile::longNames_data()
{
    QTest::addColumn<int>("bytes");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("249 bytes") << 249 << true;
    QTest::newRow("255 bytes, the limit") << 255 << true;
    QTest::newRow("255 bytes in Japanese") << -255 << true;
    QTest::newRow("256 bytes") << 256 << false;
    QTest::newRow("300 bytes") << 300 << false;
}

void TestPaletteFile::longNames()
{
    // The temporary's name does not grow with the target's: any name the
    // folder allows is saved, and a longer one is refused saying the limit.
    QFETCH(int, bytes);
    QFETCH(bool, allowed);
    QTemporaryDir dir;
    const QString name = bytes < 0 ? QString(-bytes / 3, QChar(u'色'))
                                   : QString(bytes - 4, QLatin1Char('a')) + ".css";
    QCOMPARE(QFile::encodeName(name).size(), qAbs(bytes));
    const QString path = dir.filePath(name);
    QString error;
    QCOMPARE(palette::writeFileAtOnce(path, ":root {\n}\n", &error), allowed);
    if (allowed) {
        QCOMPARE(readBytes(path), QByteArray(":root {\n}\n"));
        QCOMPARE(entries(dir.path()), QStringList{name});
    } else {
        QVERIFY2(error.contains("ファイル名が長すぎます") && error.contains("255 バイトまで")
                     && error.contains(QStringLiteral("%1 バイトです").arg(bytes)),
                 qPrintable(error));
        QCOMPARE(entries(dir.path()), QStringList());
    }
}

void TestPaletteFile::killedSavesMakeNoNewBackupNames_data()
{
    QTest::addColumn<bool>("sameFile");
    QTest::newRow("a second name of the file") << true;
    QTest::newRow("a copy of its bytes") << false;
}

void TestPaletteFile::killedSavesMakeNoNewBackupNames()
{
    QFETCH(bool, sameFile);
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    const QByteArray broken = "12\r\nnot a colour\r\n";
    QVERIFY(writeBytes(path, broken));
    // Many runs, each killed after keeping the old file but before replacing
    // it: start-up, then what the killed save had done.
    for (int run = 0; run < 20; ++run) {
        palette::PaletteStore store;
        QVERIFY(store.load(path).malformed());
        if (run == 0) {
            QCOMPARE(store.keepOldAs(), path + ".bak");
            QVERIFY(store.keptAlreadyAs().isEmpty());
            if (sameFile)
                QCOMPARE(link(QFile::encodeName(path).constData(),
                              QFile::encodeName(store.keepOldAs()).constData()),
                         0);
            else
                QVERIFY(writeBytes(store.keepOldAs(), broken));
        } else {
            QVERIFY(store.keepOldAs().isEmpty());
            QCOMPARE(store.keptAlreadyAs(), path + ".bak");
        }
    }
    QCOMPARE(entries(dir.path()), (QStringList{"colplt.qcp", "colplt.qcp.bak"}));
    // The save that gets through replaces the file and keeps that one backup.
    palette::PaletteStore store;
    store.load(path);
    palette::Values values = kSlot3Red;
    store.changed(3);
    QString error, keptAs;
    QCOMPARE(store.save(values, &error, &keptAs), palette::PaletteStore::Save::Saved);
    QVERIFY(keptAs.isEmpty());
    QCOMPARE(entries(dir.path()), (QStringList{"colplt.qcp", "colplt.qcp.bak"}));
    QCOMPARE(readBytes(path + ".bak"), broken);
    QCOMPARE(palette::readPaletteFile(path).reading.values, kSlot3Red);
    // A different broken file later gets a name of its own.
    QVERIFY(writeBytes(path, "other\r\n"));
    QCOMPARE(store.load(path).malformed(), true);
    QCOMPARE(store.keepOldAs(), path + ".bak2");
}

void TestPaletteFile::userKeepsReadingOwnPalette()
{
    // A user's palette with no permissions at all: the user's next save keeps
    // them, but for the user's own reading, so the next start reads it.
    QTemporaryDir dir;
    QVERIFY(setFolderWritable(dir.path(), true));
    const QString path = dir.filePath("colplt.qcp");
    WithoutRootAccess user;
    QVERIFY(user.ok());
    QVERIFY(writeBytes(path, joined(repeated("14737632", 40))));
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    QString error;
    QVERIFY2(palette::writePaletteFile(path, kSlot3Red, &error), qPrintable(error));
    struct stat st{};
    QCOMPARE(stat(QFile::encodeName(path).constData(), &st), 0);
    QCOMPARE(st.st_mode & 07777, mode_t(S_IRUSR));
    QCOMPARE(palette::readPaletteFile(path).reading.values, kSlot3Red);
}

void TestPaletteFile::newFilesTakeTheUmask_data()
{
    QTest::addColumn<int>("mask");
    QTest::addColumn<int>("mode");
    QTest::newRow("022") << 022 << 0644;
    QTest::newRow("027") << 027 << 0640;
    QTest::newRow("077") << 077 << 0600;
}

void TestPaletteFile::newFilesTakeTheUmask()
{
    // A new palette or export is readable by whom the user's umask allows (a
    // style sheet for a web server, a palette for another program).
    QFETCH(int, mask);
    QFETCH(int, mode);
    QTemporaryDir dir;
    const mode_t previous = umask(mode_t(mask));
    QString error;
    const bool palette = palette::writePaletteFile(dir.filePath("colplt.qcp"), grey(), &error);
    const bool exported = palette::writeFileAtOnce(dir.filePath("out.css"), ":root {\n}\n", &error);
    umask(previous);
    QVERIFY2(palette && exported, qPrintable(error));
    for (const char *name : {"colplt.qcp", "out.css"}) {
        struct stat st{};
        QCOMPARE(stat(QFile::encodeName(dir.filePath(name)).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 07777), mode);
    }
}

void TestPaletteFile::twoStoresOnOneFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("colplt.qcp");
    QVERIFY(writeBytes(path, joined(repeated("14737632", 40))));
    palette::PaletteStore first, second;
    Values a = first.load(path).reading.values;
    Values b = second.load(path).reading.values;
    QString error, kept;

    a[3] = 255;
    first.changed(3);
    QCOMPARE(first.save(a, &error, &kept), palette::PaletteStore::Save::Saved);
    // The second has not seen the first's add: it is not undone.
    b[7] = 65280;
    second.changed(7);
    QCOMPARE(second.save(b, &error, &kept), palette::PaletteStore::Save::Saved);
    QCOMPARE(b, with(grey(), {{3, 255}, {7, 65280}}));
    QCOMPARE(palette::readPaletteFile(path).reading.values, b);
    // And the other way round; an unchanged slot of the first's own does not
    // overwrite what the second put there.
    a[3] = 16711680;
    first.changed(3);
    QCOMPARE(first.save(a, &error, &kept), palette::PaletteStore::Save::Saved);
    QCOMPARE(a, with(grey(), {{3, 16711680}, {7, 65280}}));
}

void TestPaletteFile::errorsInJapanese_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("EACCES") << EACCES << "アクセスが拒否されました";
    QTest::newRow("ENOSPC") << ENOSPC << "ディスクの空き容量が足りません";
    QTest::newRow("EROFS") << EROFS << "読み取り専用のファイルシステムです";
    QTest::newRow("EFBIG") << EFBIG << "ファイルが大きすぎます";
}

void TestPaletteFile::errorsInJapanese()
{
    QFETCH(int, error);
    QFETCH(QString, text);
    QCOMPARE(palette::errorText(error), text);
}

QTEST_GUILESS_MAIN(TestPaletteFile)
#include "tst_palettefile.moc"
