// The file-open dialog service: its filter as Qt reads it, the real dialog's
// answers, and the responder that tests answer it with.
#include "desktop/filedialog.h"
#include "whenopen.h"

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

QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
