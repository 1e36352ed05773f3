// The file-save dialog: the chosen filter entry, its extension on a bare name,
// and the responder that tests answer it with.
#include "desktop/filedialog.h"
#include "messagerecorder.h"
#include "whenopen.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using desktop::FileDialog;

namespace {

// One description names its patterns, as the program's do, one does not.
const QString kFilter = QStringLiteral("Text (*.txt)|*.txt|Swatches|*.ase|All (*)|*");

} // namespace

class TestSaveDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void chosenEntryGivesTheExtension();
    void cancelKeepsNameAndEntry();
    void responderAnswers();
    void tooLongANameIsSaidSo();
};

void TestSaveDialog::chosenEntryGivesTheExtension()
{
    QTemporaryDir dir;
    FileDialog cd;
    cd.setFilter(kFilter);
    cd.setFileName(dir.filePath(QStringLiteral("start")));
    whenOpen([](QFileDialog *dialog) {
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        // What the user reads: each description once, its patterns not repeated.
        QStringList shown;
        for (int i = 0; i < types->count(); ++i)
            shown << types->itemText(i);
        QCOMPARE(shown, (QStringList{QStringLiteral("Text (*.txt)"), QStringLiteral("Swatches"),
                                     QStringLiteral("All (*)")}));
        QCOMPARE(types->currentIndex(), 0);
        // Chosen by the user, as with the keyboard.
        types->setFocus();
        QTest::keyClick(types, Qt::Key_Down);
        QCOMPARE(types->currentIndex(), 1);
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(QStringLiteral("colours"));
        static_cast<QDialog *>(dialog)->accept();
    });
    QVERIFY(cd.showSave(nullptr));
    QCOMPARE(cd.fileName(), dir.filePath(QStringLiteral("colours.ase")));
    QCOMPARE(cd.filterIndex(), 1);
}

void TestSaveDialog::cancelKeepsNameAndEntry()
{
    FileDialog cd;
    cd.setFilter(kFilter);
    cd.setFileName(QStringLiteral("before.txt"));
    cd.setFilterIndex(2);
    whenOpen([](QFileDialog *dialog) {
        auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        QVERIFY(types);
        QCOMPARE(types->currentIndex(), 2); // the entry it was given to start with
        dialog->reject();
    });
    QVERIFY(!cd.showSave(nullptr));
    QCOMPARE(cd.fileName(), QStringLiteral("before.txt"));
    QCOMPARE(cd.filterIndex(), 2);
}

void TestSaveDialog::responderAnswers()
{
    std::optional<desktop::SaveDialogChoice> answer = desktop::SaveDialogChoice{QStringLiteral("/x/p.ase"), 1};
    QList<desktop::FileDialogRequest> asked;
    desktop::SaveDialogResponder responder([&](const desktop::FileDialogRequest &request) {
        asked.append(request);
        return answer;
    });
    FileDialog cd;
    cd.setDialogTitle(QStringLiteral("T"));
    cd.setFilter(kFilter);
    QVERIFY(cd.showSave(nullptr));
    QCOMPARE(cd.fileName(), QStringLiteral("/x/p.ase"));
    QCOMPARE(cd.filterIndex(), 1);
    answer.reset();
    QVERIFY(!cd.showSave(nullptr));
    QCOMPARE(cd.fileName(), QStringLiteral("/x/p.ase"));
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0].title, QStringLiteral("T"));
    QCOMPARE(asked[0].filter, kFilter);
    QCOMPARE(asked[1].filterIndex, 1);
}

void TestSaveDialog::tooLongANameIsSaidSo()
{
    // Qt's own dialog stays open on such a name without a word.
    QTemporaryDir dir;
    FileDialog cd;
    cd.setFilter(kFilter);
    cd.setFileName(dir.filePath(QStringLiteral("start.txt")));
    const QString tooLong = QString(296, QLatin1Char('a')) + QStringLiteral(".txt");
    const QString longest = QString(251, QLatin1Char('b')) + QStringLiteral(".txt");
    MessageRecorder messages;
    whenOpen([&](QFileDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        QVERIFY(name);
        name->setText(tooLong);
        static_cast<QDialog *>(dialog)->accept();
        QVERIFY(dialog->isVisible());
        QCOMPARE(messages.count(), 1);
        const QString told = messages.messages().first().text;
        QVERIFY2(told.contains(QStringLiteral("ファイル名が長すぎます")) && told.contains(QStringLiteral("255 バイトまで"))
                     && told.contains(QStringLiteral("300 バイトです")),
                 qPrintable(told));
        // The longest name the folder allows is taken.
        name->setText(longest);
        static_cast<QDialog *>(dialog)->accept();
        QVERIFY(!dialog->isVisible());
    });
    QVERIFY(cd.showSave(nullptr));
    QCOMPARE(cd.fileName(), dir.filePath(longest));
    QCOMPARE(messages.count(), 1);
}

QTEST_MAIN(TestSaveDialog)
#include "tst_savedialog.moc"
