// Which drags a window takes as a dropped file: the image window and the
// palette's frame ask the same question.
#include "desktop/droppedfile.h"

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <sys/stat.h>

class TestDroppedFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void takenOrNot_data();
    void takenOrNot();
    void nothingAtAll();

private:
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    QTemporaryDir m_dir;
};

void TestDroppedFile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QFile file(path("a.gpl"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("GIMP Palette\n");
    file.close();
    QFile other(path("b.gpl"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.close();
    QVERIFY(QFile::link(path("a.gpl"), path("link.gpl")));
    QVERIFY(QFile::link(path("folder"), path("link-to-folder")));
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("folder")));
    QCOMPARE(mkfifo(QFile::encodeName(path("pipe.gpl")).constData(), 0600), 0);
}

void TestDroppedFile::takenOrNot_data()
{
    QTest::addColumn<QStringList>("addresses"); // local paths, or an address with a scheme
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("taken");         // the name taken, or empty
    QTest::newRow("one regular file") << QStringList{"a.gpl"} << "" << "a.gpl";
    QTest::newRow("a link to a regular file") << QStringList{"link.gpl"} << "" << "link.gpl";
    QTest::newRow("with text beside it") << QStringList{"a.gpl"} << "a.gpl" << "a.gpl";
    QTest::newRow("two files") << QStringList{"a.gpl", "b.gpl"} << "" << "";
    QTest::newRow("a remote and a local file") << QStringList{"https://example.org/a.gpl", "a.gpl"} << "" << "";
    QTest::newRow("a remote file") << QStringList{"https://example.org/a.gpl"} << "" << "";
    QTest::newRow("a folder") << QStringList{"folder"} << "" << "";
    QTest::newRow("a link to a folder") << QStringList{"link-to-folder"} << "" << "";
    QTest::newRow("a named pipe") << QStringList{"pipe.gpl"} << "" << "";
    QTest::newRow("a file that is not there") << QStringList{"gone.gpl"} << "" << "";
    QTest::newRow("text only") << QStringList{} << "GIMP Palette" << "";
}

void TestDroppedFile::takenOrNot()
{
    QFETCH(QStringList, addresses);
    QFETCH(QString, text);
    QFETCH(QString, taken);
    QList<QUrl> urls;
    for (const QString &a : addresses)
        urls << (a.contains(u':') ? QUrl(a) : QUrl::fromLocalFile(m_dir.filePath(a)));
    QMimeData data;
    if (!urls.isEmpty())
        data.setUrls(urls);
    if (!text.isEmpty())
        data.setText(text);
    QCOMPARE(desktop::droppedFile(&data), taken.isEmpty() ? QString() : m_dir.filePath(taken));
}

void TestDroppedFile::nothingAtAll()
{
    QCOMPARE(desktop::droppedFile(nullptr), QString());
    QMimeData empty;
    QCOMPARE(desktop::droppedFile(&empty), QString());
}

QTEST_MAIN(TestDroppedFile)
#include "tst_droppedfile.moc"
