// What a screen reader is told about every window's controls: a name for each,
// the names of the main window's, and the descriptions of its read-outs.
#include "form1fixture.h"

#include "hexentry/form2.h"
#include "image/form3.h"
#include "productinfo/seihin.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>

namespace {

QAccessibleInterface *accessible(QWidget *w)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    if (!iface)
        qFatal("%s has no accessible interface", qPrintable(w->objectName()));
    return iface;
}
QString nameOf(QWidget *w) { return accessible(w)->text(QAccessible::Name); }
QString descriptionOf(QWidget *w) { return accessible(w)->text(QAccessible::Description); }

// "Form1/Frame1/Scr(0)": where a control sits, for the failure message.
QString pathOf(const QWidget *w)
{
    QString path = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                             : w->objectName();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        path.prepend(p->objectName() + QLatin1Char('/'));
    return path;
}

} // namespace

class TestForm1Accessible : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup() { f.stop(); }

    void everyControlOfEveryWindowIsNamed();
    void mainWindowNames_data();
    void mainWindowNames();
    void namesAreUnique();
    void readOutsDescribeTheirValues();
    void paletteSlotFollowsItsColour();

private:
    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

void TestForm1Accessible::initTestCase()
{
    // The extended view is opened below, which writes the setting; the palette
    // file of "追加" goes to folders of this test's own.
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
}

void TestForm1Accessible::init() { f.start(); }

void TestForm1Accessible::everyControlOfEveryWindowIsNamed()
{
    mainwindow::Form1 &main = *f.form;
    auto *extended = main.findChild<QCheckBox *>(QStringLiteral("CKExtended"));
    QVERIFY(extended);
    QTest::mouseClick(extended, Qt::LeftButton, {}, QPoint(5, extended->height() / 2));
    QVERIFY(extended->isChecked());
    QTest::mouseClick(::control<QWidget>(main, QStringLiteral("ContrastTableButton")), Qt::LeftButton);
    auto *table = main.findChild<QWidget *>(QStringLiteral("ContrastTableWindow"));
    QVERIFY(table);
    // The copy format's list, a window of its own while it is open.
    auto *formats = ::control<QComboBox>(main, QStringLiteral("CopyFormat"));
    formats->showPopup();
    QWidget *popup = formats->view()->window();
    QVERIFY(popup != &main && popup->isVisible());

    QTest::mouseClick(f.ui->Command3, Qt::LeftButton);
    QTest::mouseClick(f.ui->Command4, Qt::LeftButton);
    QTest::mouseDClick(f.ui->Text1, Qt::LeftButton, {}, QPoint(10, 5));
    QVERIFY(main.imageWindow());
    QVERIFY(main.productInfo());
    QVERIFY(main.hexEntry());

    const QList<QWidget *> windows = {&main, main.imageWindow(), main.productInfo(),
                                      main.hexEntry(), table, popup};
    QStringList unnamed;
    int walked = 0;
    for (QWidget *window : windows) {
        for (QWidget *control : window->findChildren<QWidget *>()) {
            // Each other window is walked as a window of its own.
            if (control->isWindow() || windows.contains(control->window()) == false
                || control->window() != window)
                continue;
            // An item view shows assistive technology its items and headers,
            // not the widgets it is made of; its corner button is checked below.
            bool insideView = false;
            for (QWidget *p = control->parentWidget(); p && p != window; p = p->parentWidget())
                insideView = insideView || qobject_cast<QAbstractItemView *>(p);
            if (insideView)
                continue;
            ++walked;
            if (nameOf(control).trimmed().isEmpty())
                unnamed << pathOf(control);
        }
    }
    QWidget *corner = table->findChild<QAbstractButton *>();
    QVERIFY(corner);
    for (QWidget *w : {table, popup, corner}) {
        if (nameOf(w).trimmed().isEmpty())
            unnamed << pathOf(w);
    }
    formats->hidePopup();
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("without an accessible name: ")
                                           + unnamed.join(QStringLiteral(", "))));
    // The four windows' controls, the palette's 80 and the panel's among them.
    QVERIFY2(walked > 150, qPrintable(QString::number(walked)));
}

void TestForm1Accessible::mainWindowNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    const std::pair<const char *, const char16_t *> rows[] = {
        {"Scr(0)", u"赤"},
        {"Scr(1)", u"緑"},
        {"Scr(2)", u"青"},
        {"RgbCNo(0)", u"赤の値"},
        {"RgbCNo(1)", u"緑の値"},
        {"RgbCNo(2)", u"青の値"},
        {"RgbNo(5)", u"赤の見出し"},
        {"RgbNo(4)", u"緑の見出し"},
        {"RgbNo(3)", u"青の見出し"},
        {"Text1", u"文字色のコード"},
        {"Text2", u"背景色のコード"},
        {"Label2", u"文字色のコードの記号"},
        {"Label1", u"背景色のコードの記号"},
        {"Pic1", u"文字色の見本"},
        {"Pic2", u"背景色の見本"},
        {"Command2", u"文字色をコピー"},
        {"Command5", u"背景色をコピー"},
        {"Command7", u"文字色をパレットに追加"},
        {"Command8", u"背景色をパレットに追加"},
        {"Col", u"カラーフィールド"},
        {"Mxy", u"選んだ位置の印"},
        {"Picture1", u"色相バー"},
        {"Picture2", u"色相バーの矢印"},
        {"PicGr", u"選んだ色相"},
        {"Pic", u"プレビュー"},
        {"Frame1", u"RGBカラーバー"},
        {"Frame2", u"ユーザーパレット"},
        {"Option2", u"文字色"},
        {"Option1", u"背景色"},
        {"Command1", u"WebSafeカラーに近い色にする"},
        {"Command4", u"製品情報"},
        {"Command3", u"画像読込"},
        {"Command6", u"終了"},
        {"CK", u"前面に表示"},
        {"CKExtended", u"拡張表示"},
        {"ExtendedView", u"拡張表示の欄"},
        {"Text3", u"選んだパレットの番号"},
        {"ColPlt(0)", u"パレット 1"},
        {"ColPlt(9)", u"パレット 10"},
        {"ColPlt(39)", u"パレット 40"},
        {"ColPlt_B(0)", u"パレット 1の選択枠"},
        {"ColPlt_B(39)", u"パレット 40の選択枠"},
    };
    for (const auto &[control, name] : rows)
        QTest::newRow(control) << QString::fromLatin1(control) << QString::fromUtf16(name);
}

void TestForm1Accessible::mainWindowNames()
{
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(nameOf(::control<QWidget>(*f.form, control)), name);
}

void TestForm1Accessible::namesAreUnique()
{
    // A screen reader, or a search by name, tells controls apart by name alone.
    // A label names its buddy (the combo box, whose own name on Linux is its
    // current text), so the two may share it.
    QHash<QString, QList<QWidget *>> named;
    for (QWidget *w : f.form->findChildren<QWidget *>()) {
        if (!w->accessibleName().isEmpty())
            named[w->accessibleName()] << w;
    }
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QList<QWidget *> &ws = *it;
        auto *label = ws.size() == 2 ? qobject_cast<QLabel *>(ws[0]) : nullptr;
        const bool labelAndBuddy = label && label->buddy() == ws[1];
        QStringList names;
        for (QWidget *w : ws)
            names << w->objectName();
        QVERIFY2(ws.size() == 1 || labelAndBuddy,
                 qPrintable(it.key() + QLatin1String(": ") + names.join(u' ')));
    }
}

void TestForm1Accessible::readOutsDescribeTheirValues()
{
    Form1Controls &w = *f.ui;
    // Black on white at start-up; the text colour's swatch shows grey until
    // the first change, and says so.
    QCOMPARE(descriptionOf(w.Pic1), QStringLiteral("C0C0C0"));
    QCOMPARE(descriptionOf(w.Pic2), QStringLiteral("FFFFFF"));
    QCOMPARE(descriptionOf(w.Pic), QStringLiteral("文字色 000000、背景色 FFFFFF"));
    // A read-out says what it shows now, not what it showed when first asked.
    w.Scr[0]->setValue(0x12);
    w.Scr[1]->setValue(0x34);
    w.Scr[2]->setValue(0x56);
    QCOMPARE(descriptionOf(w.Pic1), QStringLiteral("123456"));
    QCOMPARE(descriptionOf(w.Pic), QStringLiteral("文字色 123456、背景色 FFFFFF"));
    // The hue swatch shows the system's button colour until the first pick,
    // and says the code of what it shows.
    const QImage hue = w.PicGr->grab().toImage();
    const QColor shownHue = hue.pixelColor(hue.width() / 2, hue.height() / 2);
    QCOMPARE(descriptionOf(w.PicGr), core::HexCode(core::SplitRgb(controls::fromQColor(shownHue))));
    // The bars and boxes give their values as values and text.
    QAccessibleValueInterface *bar = accessible(w.Scr[1])->valueInterface();
    QVERIFY(bar);
    QCOMPARE(bar->currentValue().toInt(), 0x34);
    QCOMPARE(accessible(w.RgbCNo[1])->text(QAccessible::Value), QStringLiteral("52"));
}

void TestForm1Accessible::paletteSlotFollowsItsColour()
{
    Form1Controls &w = *f.ui;
    // A slot without a colour of its own shows the window's grey.
    QCOMPARE(descriptionOf(w.ColPlt[0]), QStringLiteral("E0E0E0"));
    w.Scr[0]->setValue(0xAB);
    w.Scr[1]->setValue(0xCD);
    w.Scr[2]->setValue(0xEF);
    QTest::mouseClick(w.ColPlt[3], Qt::LeftButton);
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    QCOMPARE(descriptionOf(w.ColPlt[3]), QStringLiteral("ABCDEF"));
    QCOMPARE(nameOf(w.ColPlt[3]), QStringLiteral("パレット 4"));
    QCOMPARE(descriptionOf(w.ColPlt[2]), QStringLiteral("E0E0E0"));
}

QTEST_MAIN(TestForm1Accessible)
#include "tst_form1_accessible.moc"
