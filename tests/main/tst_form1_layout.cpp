#include "form1fixture.h"

#include "controls/shape.h"
#include "controls/twips.h"

#include <QCheckBox>
#include "controls/frame.h"

class TestForm1Layout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void window();
    void controlPlaces_data();
    void controlPlaces();
    void everyVisibleControlFits();
    void stateAfterStartUp();
    void captionsAndFonts();

private:
    Form1Fixture f;
};

void TestForm1Layout::window()
{
    Form1Controls &w = *f.ui;
    QCOMPARE(w.form->windowTitle(), QStringLiteral("Tintelo     [Version3.000]"));
    // The client area of the reduced window: 8260 x 3845 twips.
    QCOMPARE(w.form->size(), QSize(551, 256));
    QCOMPARE(w.form->minimumSize(), w.form->maximumSize());
    QVERIFY(w.form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(w.form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.form->windowFlags() & Qt::WindowCloseButtonHint);
    // Centred on the screen when first shown.
    const QRect screen = w.form->screen()->availableGeometry();
    QVERIFY(qAbs(w.form->frameGeometry().center().x() - screen.center().x()) <= 1);
    QVERIFY(qAbs(w.form->frameGeometry().center().y() - screen.center().y()) <= 1);
}

void TestForm1Layout::controlPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    const std::pair<const char *, QRect> rows[] = {
        {"Col", {120, 120, 3560, 1740}},       {"PicGr", {3870, 50, 270, 255}},
        {"Picture1", {3870, 320, 270, 3150}},  {"Picture2", {4140, 80, 390, 3735}},
        {"Frame1", {4560, 120, 3615, 1335}},   {"Option2", {4515, 1560, 855, 255}},
        {"Label2", {5445, 1575, 180, 285}},    {"Text1", {5640, 1560, 735, 270}},
        {"Pic1", {6390, 1575, 255, 255}},      {"Command2", {6720, 1560, 615, 285}},
        {"Command7", {7440, 1560, 735, 255}},  {"Option1", {4515, 2040, 855, 180}},
        {"Label1", {5445, 1995, 180, 285}},    {"Text2", {5640, 1995, 735, 270}},
        {"Pic2", {6390, 2010, 255, 255}},      {"Command5", {6720, 1995, 615, 285}},
        {"Command8", {7440, 2040, 735, 255}},  {"Frame2", {120, 2000, 3735, 1695}},
        {"Command1", {4560, 2400, 1455, 495}}, {"Pic", {6120, 2400, 2055, 495}},
        {"Command4", {4680, 3000, 1095, 375}}, {"Command3", {5880, 3000, 1095, 375}},
        {"Command6", {7080, 3000, 1095, 375}}, {"CK", {4680, 3480, 1695, 255}},
        {"Text3", {2040, 5400, 975, 270}},
        // Inside Frame1
        {"RgbNo(5)", {120, 270, 135, 195}},    {"Scr(0)", {360, 240, 2535, 255}},
        {"RgbCNo(0)", {3000, 240, 375, 270}},  {"RgbNo(4)", {120, 630, 135, 195}},
        {"Scr(1)", {360, 600, 2535, 255}},     {"RgbCNo(1)", {3000, 600, 375, 270}},
        {"RgbNo(3)", {120, 1020, 135, 195}},   {"Scr(2)", {360, 960, 2535, 255}},
        {"RgbCNo(2)", {3000, 960, 375, 270}},
        // Inside Frame2
        {"ColPlt(0)", {120, 240, 255, 255}},   {"ColPlt(9)", {3360, 240, 255, 255}},
        {"ColPlt(10)", {120, 600, 255, 255}},  {"ColPlt(39)", {3360, 1320, 255, 255}},
    };
    for (const auto &[name, r] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << r;
}

void TestForm1Layout::controlPlaces()
{
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    auto *control = f.form->findChild<QWidget *>(name);
    QVERIFY2(control, qPrintable(name));
    QCOMPARE(control->geometry(),
             controls::twipsRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void TestForm1Layout::everyVisibleControlFits()
{
    Form1Controls &w = *f.ui;
    const QRect client = w.form->rect();
    for (QWidget *child : w.form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // The extended view's panel, hidden here, lies below when shown.
        if (child->objectName() == QLatin1String("Text3") || child->isWindow()
            || !child->isVisibleTo(w.form))
            continue;
        QVERIFY2(client.contains(child->geometry()), qPrintable(child->objectName()));
    }
    QVERIFY(!client.intersects(w.Text3->geometry()));
    // The marker lies inside the field at its design place.
    QCOMPARE(w.Mxy->box(), controls::twipsRect(1800, 840, 135, 135));
    QCOMPARE(w.Mxy->parentWidget(), w.Col);
}

void TestForm1Layout::stateAfterStartUp()
{
    Form1Controls &w = *f.ui;
    QCOMPARE(w.model().target(), core::Target::Text);
    QVERIFY(w.Option2->isChecked());
    QVERIFY(!w.Option1->isChecked());
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
    QCOMPARE(f.boxes(), (QStringList{"0", "0", "0"}));
    QCOMPARE(w.state().Rm1 + w.state().Gm1 + w.state().Bm1, 0);
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(w.Text2->text(), QStringLiteral("FFFFFF"));
    QCOMPARE(f.previewBack(), core::kWhite);
    QCOMPARE(w.Pic->foreColor(), controls::fromQColor(w.form->palette().color(QPalette::WindowText)));
    QCOMPARE(f.shown(w.Pic1), 0xC0C0C0); // its design colour until first applied
    QCOMPARE(f.shown(w.Pic2), core::kWhite);
    // The model holds what the preview and swatches show.
    QCOMPARE(w.model().textColor(), w.Pic->foreColor());
    QCOMPARE(w.model().backgroundColor(), core::kWhite);
    QCOMPARE(w.model().swatchColor(core::Target::Text), 0xC0C0C0);
    QCOMPARE(w.model().swatchColor(core::Target::Background), core::kWhite);
    QVERIFY(!w.Timer1->isRunning());
    QVERIFY(!w.Timer2->isRunning());
    QVERIFY(!w.CK->isChecked());
    QCOMPARE(w.Col->point(0, 0), core::kWhite);
    QCOMPARE(w.Col->point(3554, 1739), core::kWhite);
    QCOMPARE(f.messages->count(), 0);
    // Digits-only boxes, locked hex fields.
    for (controls::TextBox *box : w.RgbCNo) {
        QVERIFY(box->digitsOnly());
        QCOMPARE(box->maxLength(), 3);
    }
    QVERIFY(w.Text1->isReadOnly());
    QVERIFY(w.Text2->isReadOnly());
    QCOMPARE(w.Text1->maxLength(), 6);
}

void TestForm1Layout::captionsAndFonts()
{
    Form1Controls &w = *f.ui;
    QCOMPARE(w.Frame1->title(), QStringLiteral("RGBカラーバー"));
    QCOMPARE(w.Frame2->title(), QStringLiteral("ユーザーパレット"));
    QCOMPARE(w.Option2->text(), QStringLiteral("文字色"));
    QCOMPARE(w.Option1->text(), QStringLiteral("背景色"));
    QCOMPARE(w.Option2->toolTip(), QStringLiteral("プレビューの文字色を指定します。"));
    QCOMPARE(w.Option1->toolTip(), QStringLiteral("プレビューの背景色を指定します。"));
    QCOMPARE(w.Command1->text(), QStringLiteral("WebSafeカラーに近い色にする"));
    QCOMPARE(w.Command6->text(), QStringLiteral("終了"));
    QCOMPARE(w.CK->text(), QStringLiteral("前面に表示"));
    QCOMPARE(w.Pic->text(), QStringLiteral("プレビュー"));
    QCOMPARE(w.RgbNo[5]->text(), QStringLiteral("R"));
    QCOMPARE(w.RgbNo[3]->text(), QStringLiteral("B"));
    // The Japanese fixed-pitch gothic stands in for the design's font.
    QCOMPARE(QFontInfo(w.form->font()).family(), QStringLiteral("IPAGothic"));
    QCOMPARE(w.form->font().pointSizeF(), 9.0);
    QCOMPARE(QFontInfo(w.Col->font()).family(), QStringLiteral("IPAPGothic"));
    QCOMPARE(w.Pic->font().pointSizeF(), 14.25);
    QVERIFY(w.Pic->font().bold());
}

QTEST_MAIN(TestForm1Layout)
#include "tst_form1_layout.moc"
