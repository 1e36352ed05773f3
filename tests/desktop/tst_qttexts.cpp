// The texts Qt draws itself (its file dialogs' labels and buttons, the
// context menu of a text box) are Japanese once the application is set up,
// as every word of the program is.
#include "desktop/application.h"
#include "desktop/filedialog.h"
#include "whenopen.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Whether the text holds kana or kanji: an English text holds neither.
bool isJapanese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF))
            return true;
    }
    return false;
}

} // namespace

class TestQtTexts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void fileDialogs_data();
    void fileDialogs();
    void textBoxMenu();

private:
    QTemporaryDir m_config;
};

void TestQtTexts::initTestCase()
{
    // Qt's dialogs keep their splitter's sizes in a settings file: none kept
    // from an earlier run may hide what a first showing looks like.
    QVERIFY(m_config.isValid());
    qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    desktop::initApplication(*qApp);
}

void TestQtTexts::fileDialogs_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save") << true;
}

void TestQtTexts::fileDialogs()
{
    QFETCH(bool, save);
    desktop::FileDialog cd;
    cd.setDialogTitle(QStringLiteral("開く"));
    cd.setFilter(QStringLiteral("GIMP パレット|*.gpl"));
    QStringList seen;
    whenOpen([&](QFileDialog *dialog) {
        for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
            auto *label = dialog->findChild<QLabel *>(QLatin1String(name));
            QVERIFY2(label, name);
            seen << label->text();
        }
        auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        QVERIFY(buttons);
        for (QAbstractButton *button : buttons->buttons())
            seen << button->text();
        // The places of the side bar show their whole names.
        auto *sidebar = dialog->findChild<QListView *>(QStringLiteral("sidebar"));
        QVERIFY(sidebar);
        QVERIFY(sidebar->model()->rowCount() > 0);
        for (int row = 0; row < sidebar->model()->rowCount(); ++row) {
            const QModelIndex place = sidebar->model()->index(row, 0);
            QVERIFY2(sidebar->viewport()->width() >= sidebar->sizeHintForIndex(place).width(),
                     qPrintable(place.data().toString()));
        }
        dialog->reject();
    });
    if (save)
        QVERIFY(!cd.showSave(nullptr));
    else
        QVERIFY(!cd.showOpen(nullptr));
    QCOMPARE(seen.size(), 5); // three labels, the accept and the cancel button
    for (const QString &text : std::as_const(seen))
        QVERIFY2(isJapanese(text), qPrintable(seen.join(QLatin1String(" | "))));
}

void TestQtTexts::textBoxMenu()
{
    QLineEdit edit(QStringLiteral("abc"));
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    QVERIFY(texts.size() >= 5); // undo, redo, cut, copy, paste, delete, select all
    for (const QString &text : std::as_const(texts))
        QVERIFY2(isJapanese(text), qPrintable(texts.join(QLatin1String(" | "))));
}

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
