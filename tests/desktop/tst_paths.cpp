// Whether the program runs from an install: the data folder an install puts
// beside the program, found from the program's folder, and what the program
// folder's rule becomes then.
#include "desktop/paths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestPaths : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installFound_data();
    void installFound();
    void installedProgramWritesToUserFolder_data();
    void installedProgramWritesToUserFolder();
};

namespace {

bool touch(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("0\r\n") == 3;
}

} // namespace

void TestPaths::installFound_data()
{
    QTest::addColumn<QStringList>("folders"); // made under the root
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("program");     // the program's folder
    QTest::addColumn<QString>("expected");    // the data folder found, "" for none

    QTest::newRow("an install") << QStringList{"usr/bin", "usr/share/tintelo"}
                                << QStringList{"usr/share/tintelo/colplt.qcp"} << "usr/bin"
                                << "usr/share/tintelo";
    QTest::newRow("the build tree") << QStringList{"src/build"} << QStringList{"src/build/colplt.qcp"}
                                    << "src/build" << "";
    QTest::newRow("a data folder without the palette")
        << QStringList{"opt/bin", "opt/share/tintelo"} << QStringList{} << "opt/bin" << "";
    QTest::newRow("a file where the folder would be")
        << QStringList{"opt/bin", "opt/share"} << QStringList{"opt/share/tintelo"} << "opt/bin"
        << "";
    QTest::newRow("a folder where the palette would be")
        << QStringList{"opt/bin", "opt/share/tintelo/colplt.qcp"} << QStringList{} << "opt/bin"
        << "";
}

void TestPaths::installFound()
{
    QFETCH(QStringList, folders);
    QFETCH(QStringList, files);
    QFETCH(QString, program);
    QFETCH(QString, expected);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    for (const QString &folder : folders)
        QVERIFY(QDir(root.path()).mkpath(folder));
    for (const QString &file : files)
        QVERIFY(touch(root.filePath(file)));
    const QString found = desktop::installedDataFolderBeside(root.filePath(program));
    QCOMPARE(found, expected.isEmpty() ? QString() : QDir::cleanPath(root.filePath(expected)));
}

void TestPaths::installedProgramWritesToUserFolder_data()
{
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("programFolderWritable");
    QTest::addColumn<bool>("inUserFolder");
    QTest::newRow("installed, its folder writable (root)") << true << true << true;
    QTest::newRow("installed, its folder read-only") << true << false << true;
    QTest::newRow("not installed, its folder writable") << false << true << false;
}

void TestPaths::installedProgramWritesToUserFolder()
{
    QFETCH(bool, installed);
    QFETCH(bool, programFolderWritable);
    QFETCH(bool, inUserFolder);
    QTemporaryDir program, user, share;
    QVERIFY(program.isValid() && user.isValid() && share.isValid());
    if (!programFolderWritable && !QFile::setPermissions(program.path(), QFileDevice::ReadOwner
                                                                             | QFileDevice::ExeOwner))
        QFAIL("cannot make the folder read-only");
    // Root may write into a read-only folder: the rule then holds by the flag alone.
    const bool writable = QFileInfo(program.path()).isWritable();
    desktop::FolderOverride folders(program.path(), user.path(),
                                    installed ? share.path() : QString());
    QCOMPARE(desktop::installedDataFolder(), installed ? share.path() : QString());
    const bool userFolder = desktop::dataFolder() == user.path();
    if (installed || !writable)
        QCOMPARE(userFolder, true);
    else
        QCOMPARE(userFolder, inUserFolder);
    QFile::setPermissions(program.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                              | QFileDevice::ExeOwner);
}

QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
