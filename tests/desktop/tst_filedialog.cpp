// The file-open dialog service: its filter as Qt reads it, the real dialog's
// answers, and the responder that tests answer it with.
#include "desktop/filedialog.h"
#include "desktop/fileiconprovider.h"
#include "whenopen.h"

#include <QLineEdit>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using desktop::FileDialog;

namespace {

const QString kImageFilter =
    QStringLiteral("画像ファイル(*.bmp，*.gif，*.jpg)|*.bmp;*.gif;*.jpg;*.BMP;*.GIF;*.JPG");

} // namespace

class TestFileDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void nameFilters_data();
    void nameFilters();
    void realDialogShowsTitleAndFilter();
    void realDialogCancelKeepsName();
    void responderAnswers();
    void kindsJudgedWithoutOpening();
    void specialFoldersTypedIntoEachDialog_data();
    void specialFoldersTypedIntoEachDialog();
};

void TestFileDialog::nameFilters_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("one entry with its own parentheses")
        << kImageFilter
        << QStringList{QStringLiteral(
               "画像ファイル(*.bmp，*.gif，*.jpg) (*.bmp *.gif *.jpg *.BMP *.GIF *.JPG)")};
    QTest::newRow("two entries")
        << QStringLiteral("Text|*.txt|All|*")
        << QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")};
    QTest::newRow("none") << QString() << QStringList{};
}

void TestFileDialog::nameFilters()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, expected);
    QCOMPARE(desktop::nameFilters(filter), expected);
}

void TestFileDialog::realDialogShowsTitleAndFilter()
{
    QTemporaryDir dir;
    const QString chosen = dir.filePath(QStringLiteral("a.BMP"));
    QFile file(chosen);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FileDialog cd;
    cd.setDialogTitle(QStringLiteral("ビットマップを開く"));
    cd.setFilter(kImageFilter);
    whenOpen([&](QFileDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("ビットマップを開く"));
        // The list shows the description alone; the patterns are the filter.
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->count(), 1);
        QCOMPARE(types->currentText(), QStringLiteral("画像ファイル(*.bmp，*.gif，*.jpg)"));
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        QCOMPARE(model->nameFilters(),
                 (QStringList{"*.bmp", "*.gif", "*.jpg", "*.BMP", "*.GIF", "*.JPG"}));
        dialog->selectFile(chosen);
        static_cast<QDialog *>(dialog)->accept();
    });
    QVERIFY(cd.showOpen(nullptr));
    QCOMPARE(cd.fileName(), chosen);
}

void TestFileDialog::realDialogCancelKeepsName()
{
    FileDialog cd;
    cd.setFilter(kImageFilter);
    cd.setFileName(QStringLiteral("before.bmp"));
    whenOpen([](QFileDialog *dialog) { dialog->reject(); });
    QVERIFY(!cd.showOpen(nullptr));
    QCOMPARE(cd.fileName(), QStringLiteral("before.bmp"));
}

void TestFileDialog::responderAnswers()
{
    std::optional<QString> answer = QStringLiteral("/x/y.gif");
    QList<desktop::FileDialogRequest> asked;
    desktop::FileDialogResponder responder([&](const desktop::FileDialogRequest &request) {
        asked.append(request);
        return answer;
    });
    FileDialog cd;
    cd.setDialogTitle(QStringLiteral("T"));
    cd.setFilter(kImageFilter);
    QVERIFY(cd.showOpen(nullptr));
    QCOMPARE(cd.fileName(), QStringLiteral("/x/y.gif"));
    answer.reset();
    QVERIFY(!cd.showOpen(nullptr));
    QCOMPARE(cd.fileName(), QStringLiteral("/x/y.gif"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].title, QStringLiteral("T"));
    QCOMPARE(asked[0].filter, kImageFilter);
    QCOMPARE(asked[1].fileName, QStringLiteral("/x/y.gif"));
}

void TestFileDialog::kindsJudgedWithoutOpening()
{
    QTemporaryDir dir;
    // A FIFO named like a picture: opened for reading, it would wait for a writer.
    const QString pipe = dir.filePath(QStringLiteral("pipe.png"));
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString picture = dir.filePath(QStringLiteral("photo.png"));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a PNG at all"); // the content is never what decides
    file.close();
    const desktop::FileIconProvider provider;
    QCOMPARE(provider.type(QFileInfo(pipe)), QStringLiteral("名前付きパイプ"));
    QCOMPARE(provider.type(QFileInfo(dir.path())), QStringLiteral("フォルダー"));
    QCOMPARE(provider.type(QFileInfo(QStringLiteral("/dev/null"))), QStringLiteral("デバイス"));
    const QString pngType = provider.type(QFileInfo(picture));
    QVERIFY(!pngType.isEmpty());
    QVERIFY(pngType != QStringLiteral("ファイル"));
    // A kernel file of no size, which for root may block on reading.
    QCOMPARE(provider.type(QFileInfo(QStringLiteral("/proc/kmsg"))), QStringLiteral("ファイル"));
    QVERIFY(!provider.icon(QFileInfo(pipe)).isNull());
}

void TestFileDialog::specialFoldersTypedIntoEachDialog_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entry");
    QTest::newRow("open, /proc/") << false << "/proc/" << "kmsg";
    QTest::newRow("save, /proc/") << true << "/proc/" << "kmsg";
    QTest::newRow("open, a folder with a FIFO") << false << "fifo" << "pipe.gpl";
    QTest::newRow("save, a folder with a FIFO") << true << "fifo" << "pipe.gpl";
}

void TestFileDialog::specialFoldersTypedIntoEachDialog()
{
    QFETCH(bool, save);
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QTemporaryDir dir;
    if (folder == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath(entry)).constData(), 0600), 0);
        folder = dir.path() + QLatin1Char('/');
    }
    if (!QFileInfo::exists(folder + entry))
        QSKIP("no such entry here");
    FileDialog cd;
    cd.setFilter(QStringLiteral("すべてのファイル (*)|*"));
    cd.setFileName(QStringLiteral("before.gpl"));
    bool answered = false;
    whenOpen([&](QFileDialog *dialog) {
        QVERIFY(dynamic_cast<const desktop::FileIconProvider *>(dialog->iconProvider()));
        QVERIFY(dialog->testOption(QFileDialog::DontUseCustomDirectoryIcons));
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->clear();
        QTest::keyClicks(name, folder);
        // Typing alone has the dialog read the folder, for its completion.
        auto *model = dialog->findChild<QFileSystemModel *>();
        QVERIFY(model);
        // The list fills in, kinds and all, and the dialog goes on answering.
        QTRY_VERIFY(model->index(folder + entry).isValid());
        QTRY_VERIFY(!model->type(model->index(folder + entry)).isEmpty());
        QTRY_VERIFY(model->data(model->index(folder + entry), Qt::DecorationRole).isValid());
        answered = true;
        dialog->reject();
    });
    QVERIFY(!(save ? cd.showSave(nullptr) : cd.showOpen(nullptr)));
    QVERIFY(answered);
    QCOMPARE(cd.fileName(), QStringLiteral("before.gpl"));
}

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
