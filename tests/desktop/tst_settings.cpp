#include "desktop/settings.h"

#include "messagerecorder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <unistd.h>

using namespace desktop;

// Each case gets a configuration folder of its own.
class TestSettings : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void firstRunHasNoCheckMark();
    void checkMarkIsKeptInTheUsersConfigurationFolder();
    void strangeValuesReadAsTheDefault_data();
    void strangeValuesReadAsTheDefault();
    void ownedSettingIsKeptUnderItsKey();
    void unwritableFolderIsReported();
    void onlyASmallRegularFileIsRead_data();
    void onlyASmallRegularFileIsRead();
    void oneMebibyteIsReadOneByteMoreIsNot_data();
    void oneMebibyteIsReadOneByteMoreIsNot();

private:
    void writeFile(const QByteArray &contents);
    std::unique_ptr<QTemporaryDir> m_home;
};

void TestSettings::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    QVERIFY(m_home->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home->path()));
}

void TestSettings::cleanup()
{
    qunsetenv("XDG_CONFIG_HOME");
    m_home.reset();
}

void TestSettings::writeFile(const QByteArray &contents)
{
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Tintelo"))));
    QFile file(settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

void TestSettings::firstRunHasNoCheckMark()
{
    QVERIFY(!extendedViewShown());
    QVERIFY(!QFile::exists(settingsFile())); // reading creates nothing
}

void TestSettings::checkMarkIsKeptInTheUsersConfigurationFolder()
{
    QCOMPARE(settingsFile(), m_home->filePath(QStringLiteral("Tintelo/Tintelo.conf")));
    QVERIFY(setExtendedViewShown(true));
    QVERIFY(QFile::exists(settingsFile()));
    QVERIFY(extendedViewShown());
    QVERIFY(setExtendedViewShown(false));
    QVERIFY(!extendedViewShown());
    // Another setting leaves it as it was.
    QVERIFY(setExtendedViewShown(true));
    QVERIFY(writeSetting(QStringLiteral("ExtendedView/copyFormat"), QStringLiteral("1")));
    QVERIFY(extendedViewShown());
}

void TestSettings::strangeValuesReadAsTheDefault_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("unreadable");
    QTest::newRow("word") << QByteArray("[ExtendedView]\nshown=banana\ncopyFormat=two\n") << false;
    QTest::newRow("number") << QByteArray("[ExtendedView]\nshown=1\ncopyFormat=-1\n") << false;
    QTest::newRow("empty") << QByteArray("[ExtendedView]\nshown=\ncopyFormat=\n") << false;
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[[[\n=\n", 10) << true;
}

void TestSettings::strangeValuesReadAsTheDefault()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, unreadable);
    writeFile(contents);
    QVERIFY(!extendedViewShown());
    // A file that cannot be read holds no setting at all.
    if (unreadable)
        QCOMPARE(readSetting(QStringLiteral("ExtendedView/copyFormat")), QString());
    // Storing mends the file; one that could not be read is kept beside it,
    // and the user told where.
    MessageRecorder messages;
    QVERIFY(setExtendedViewShown(true));
    QVERIFY(extendedViewShown());
    QFile kept(settingsFile() + QStringLiteral(".bak"));
    QCOMPARE(kept.exists(), unreadable);
    QCOMPARE(messages.count(), unreadable ? 1 : 0);
    if (unreadable) {
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), contents);
        QVERIFY(messages.messages().first().text.contains(kept.fileName()));
    }
}

void TestSettings::ownedSettingIsKeptUnderItsKey()
{
    const QString key = QStringLiteral("ExtendedView/copyFormat");
    QCOMPARE(readSetting(key), QString());
    QVERIFY(writeSetting(key, QStringLiteral("2")));
    QCOMPARE(readSetting(key), QStringLiteral("2"));
    QVERIFY(writeSetting(key, QStringLiteral("0")));
    QCOMPARE(readSetting(key), QStringLiteral("0"));
    // Each key is its own: the check mark's stays unset.
    QVERIFY(!extendedViewShown());
}

void TestSettings::unwritableFolderIsReported()
{
    // A file where the program's folder should be: even root cannot write there.
    QFile blocker(m_home->filePath(QStringLiteral("Tintelo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!setExtendedViewShown(true));
    QVERIFY(!writeSetting(QStringLiteral("ExtendedView/copyFormat"), QStringLiteral("1")));
    QVERIFY(!extendedViewShown());
}

void TestSettings::onlyASmallRegularFileIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("a FIFO") << "fifo" << "通常のファイルではありません" << false;
    QTest::newRow("a sparse file of 4 GiB") << "sparse" << "ファイルが大きすぎます（4096 MB" << true;
}

void TestSettings::onlyASmallRegularFileIsRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    QFETCH(bool, replaced);
    QVERIFY(QDir().mkpath(m_home->filePath(QStringLiteral("Tintelo"))));
    const QByteArray name = QFile::encodeName(settingsFile());
    if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(name.constData(), 0600), 0);
    } else {
        // Its first line would turn the view on, were the file read.
        writeFile("[ExtendedView]\nshown=true\n");
        QCOMPARE(truncate(name.constData(), off_t(4) << 30), 0);
    }
    MessageRecorder messages;
    // Neither read waits on the FIFO or reads the 4 GiB; one message for both.
    QVERIFY(!extendedViewShown());
    QCOMPARE(readSetting(QStringLiteral("ExtendedView/copyFormat")), QString());
    QCOMPARE(messages.count(), 1);
    const QString told = messages.messages().first().text;
    QVERIFY2(told.contains(settingsFile()), qPrintable(told));
    QVERIFY2(told.contains(reason), qPrintable(told));

    // Earlier backups, which the huge file must not replace.
    QFile earlier(settingsFile() + QStringLiteral(".bak"));
    QVERIFY(earlier.open(QIODevice::WriteOnly) && earlier.write("[ExtendedView]\nshown=false\n") > 0);
    earlier.close();
    QVERIFY(QFile::copy(earlier.fileName(), settingsFile() + QStringLiteral(".bak2")));
    QCOMPARE(setExtendedViewShown(true), replaced);
    struct stat st{};
    QCOMPARE(lstat(name.constData(), &st), 0);
    if (replaced) {
        // A fresh file in its place; the huge one kept beside it under the
        // first free name, which the user is told.
        QVERIFY(S_ISREG(st.st_mode));
        QVERIFY(st.st_size < 100);
        QVERIFY(extendedViewShown());
        const QString kept = settingsFile() + QStringLiteral(".bak3");
        QCOMPARE(QFileInfo(kept).size(), qint64(4) << 30);
        for (const char *backup : {".bak", ".bak2"})
            QCOMPARE(QFileInfo(settingsFile() + QLatin1String(backup)).size(), earlier.size());
        QVERIFY2(messages.messages().last().text.contains(kept), qPrintable(messages.messages().last().text));
    } else {
        // The FIFO is no file of ours: it stays, and the write says why.
        QVERIFY(S_ISFIFO(st.st_mode));
        QVERIFY2(settingsError().contains(reason), qPrintable(settingsError()));
        QVERIFY(!writeSetting(QStringLiteral("ExtendedView/copyFormat"), QStringLiteral("1")));
        QVERIFY(!extendedViewShown());
    }
    // The reading told once; the move aside, when there was one, once more.
    QCOMPARE(messages.count(), replaced ? 2 : 1);
}

void TestSettings::oneMebibyteIsReadOneByteMoreIsNot_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("1 MiB") << kMaxSettingsBytes << true;
    QTest::newRow("1 MiB and a byte") << kMaxSettingsBytes + 1 << false;
}

void TestSettings::oneMebibyteIsReadOneByteMoreIsNot()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QCOMPARE(kMaxSettingsBytes, qint64(1) << 20);
    // The setting, then comment lines up to the size.
    QByteArray contents = "[ExtendedView]\nshown=true\n";
    while (contents.size() < size) {
        const qsizetype line = std::min<qsizetype>(qsizetype(size) - contents.size(), 100);
        contents += line == 1 ? QByteArray("\n") : ";" + QByteArray(line - 2, 'x') + "\n";
    }
    QCOMPARE(contents.size(), size);
    writeFile(contents);
    MessageRecorder messages;
    QCOMPARE(extendedViewShown(), read);
    QCOMPARE(messages.count(), read ? 0 : 1);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
