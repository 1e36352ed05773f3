// The extended view in the main window: the window of its own controls
// untouched without it, the check mark kept between runs, and the contrast row
// following both colours and adjusting the edited one through the window.
#include "form1fixture.h"

#include "controls/twips.h"
#include "core/contrast.h"
#include "extended/extendedview.h"
#include "extended/previews.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPainter>

namespace {

using core::ColorValue;

ColorValue rgb(int code) { return core::MakeRgb((code >> 16) & 0xFF, (code >> 8) & 0xFF, code & 0xFF); }
QString hex(int code) { return QStringLiteral("%1").arg(code, 6, 16, QLatin1Char('0')).toUpper(); }

// What a widget's text stands on: its own background where it fills it, else
// the nearest one behind it that does.
QColor backgroundOf(const QWidget *w)
{
    for (; w; w = w->parentWidget()) {
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    }
    return Qt::white;
}

double ratio(QColor a, QColor b)
{
    return core::ContrastRatio(core::MakeRgb(a.red(), a.green(), a.blue()),
                               core::MakeRgb(b.red(), b.green(), b.blue()));
}

// The ink of text painted within region of the widget, as the screen shows
// it: of all its pixels, the one farthest in contrast from the background.
double paintedRatio(QWidget *w, QRect region)
{
    const QImage shot = w->grab().toImage();
    const QColor back = backgroundOf(w);
    double best = 1;
    const QRect r = region.intersected(shot.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            best = std::max(best, ratio(shot.pixelColor(x, y), back));
    }
    return best;
}

} // namespace

class TestForm1Extended : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void withoutTheCheckMarkTheWindowIsAsBefore();
    void panelAddsBelowWithoutTouchingThePixelsAbove();
    void checkMarkRememberedAcrossARestart();
    void panelFollowsTheBoxHoweverTicked();
    void slotNumberBoxOutOfReachUnderThePanel();
    void contrastFollowsBarsFieldAndPalette();
    void contrastVectors_data();
    void contrastVectors();
    void adjust_data();
    void adjust();
    void impossibleLevelChangesNothing();
    void unwritableSettingsGiveOneMessage();
    void addedTextsAreLegible_data();
    void addedTextsAreLegible();

private:
    void restart();
    QCheckBox *checkBox() const { return control<QCheckBox>(*f.form, QStringLiteral("CKExtended")); }
    extended::ExtendedView *panel() const { return control<extended::ExtendedView>(*f.form, QStringLiteral("ExtendedView")); }
    QString ratioText() const { return control<extended::RatioReadOut>(*panel(), QStringLiteral("RatioText"))->text(); }
    QString result(const QString &level) const;
    void press(const char *button) const;
    // Makes one colour the target and gives it code through the bars.
    void setColour(core::Target which, int code);
    void settle();

    std::unique_ptr<Form1Folders> m_folders;
    Form1Fixture f;
};

void TestForm1Extended::init()
{
    // Settings and palette of this case alone; the window is made afterwards.
    m_folders = std::make_unique<Form1Folders>();
    QVERIFY(m_folders->isValid());
    f.start();
}

void TestForm1Extended::cleanup()
{
    f.stop();
    m_folders.reset();
}

void TestForm1Extended::restart()
{
    f.stop();
    f.start();
}

QString TestForm1Extended::result(const QString &level) const
{
    for (extended::LevelMark *mark : panel()->findChildren<extended::LevelMark *>()) {
        if (mark->level() == level)
            return mark->result();
    }
    qFatal("no mark %s", qPrintable(level));
}

void TestForm1Extended::press(const char *button) const
{
    QTest::mouseClick(control<controls::Button>(*panel(), QLatin1String(button)), Qt::LeftButton);
}

void TestForm1Extended::settle()
{
    for (desktop::Timer *timer : {f.ui->Timer1, f.ui->Timer2}) {
        if (timer->isRunning())
            timer->fire();
    }
}

void TestForm1Extended::setColour(core::Target which, int code)
{
    Form1Controls &w = *f.ui;
    QTest::mouseClick(which == core::Target::Text ? w.Option2 : w.Option1, Qt::LeftButton);
    settle();
    w.Scr[0]->setValue((code >> 16) & 0xFF);
    w.Scr[1]->setValue((code >> 8) & 0xFF);
    w.Scr[2]->setValue(code & 0xFF);
    settle();
}

void TestForm1Extended::withoutTheCheckMarkTheWindowIsAsBefore()
{
    // The first run: no setting yet.
    QVERIFY(!checkBox()->isChecked());
    QVERIFY(!panel()->isVisible());
    QCOMPARE(f.form->size(), QSize(551, 256));
    const QImage before = f.form->grab().toImage();
    checkBox()->click();
    QVERIFY(panel()->isVisible());
    QVERIFY(f.form->height() > 256);
    checkBox()->click();
    QVERIFY(!panel()->isVisible());
    QCOMPARE(f.form->size(), QSize(551, 256));
    QCOMPARE(f.form->minimumSize(), f.form->maximumSize());
    QCOMPARE(f.form->grab().toImage(), before);
}

void TestForm1Extended::panelAddsBelowWithoutTouchingThePixelsAbove()
{
    const QRect parts(0, 0, 551, 256);
    // The check box's own mark changes; everything else above the panel stays.
    const QRect checkBoxPlace = checkBox()->geometry();
    auto partsOnly = [&] {
        QImage shot = f.form->grab(parts).toImage();
        QPainter(&shot).fillRect(checkBoxPlace, Qt::magenta);
        return shot;
    };
    const QImage without = partsOnly();
    checkBox()->click();
    QCOMPARE(f.form->size(),
             QSize(551, 256 + controls::twipsToPixels(extended::ExtendedView::kHeightTwips)));
    QCOMPARE(panel()->geometry(), QRect(0, 256, 551, controls::twipsToPixels(extended::ExtendedView::kHeightTwips)));
    QCOMPARE(partsOnly(), without);
    // The controls themselves did not move.
    QCOMPARE(f.ui->Command6->geometry(), controls::twipsRect(7080, 3000, 1095, 375));
}

void TestForm1Extended::checkMarkRememberedAcrossARestart()
{
    checkBox()->click();
    restart();
    QVERIFY(checkBox()->isChecked());
    QVERIFY(panel()->isVisible());
    QCOMPARE(ratioText(), QStringLiteral("21.00 : 1"));
    QCOMPARE(f.form->height(), 256 + controls::twipsToPixels(extended::ExtendedView::kHeightTwips));
    checkBox()->click();
    restart();
    QVERIFY(!checkBox()->isChecked());
    QCOMPARE(f.form->size(), QSize(551, 256));
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Extended::panelFollowsTheBoxHoweverTicked()
{
    // A screen reader's action toggles the box without a click; so does the
    // keyboard's Space.
    checkBox()->toggle();
    QVERIFY(panel()->isVisible());
    QCOMPARE(f.form->height(), 256 + controls::twipsToPixels(extended::ExtendedView::kHeightTwips));
    checkBox()->setChecked(false);
    QVERIFY(!panel()->isVisible());
    QCOMPARE(f.form->size(), QSize(551, 256));
    checkBox()->setFocus();
    QTest::keyClick(checkBox(), Qt::Key_Space);
    QVERIFY(checkBox()->isChecked());
    QVERIFY(panel()->isVisible());
    // What the user last chose is what the next run starts with.
    restart();
    QVERIFY(panel()->isVisible());
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Extended::slotNumberBoxOutOfReachUnderThePanel()
{
    // Text3 is never meant to be seen. The panel covers its place inside the
    // window, so neither Tab nor a screen reader may find it there; it goes on
    // holding the slot number.
    Form1Controls &w = *f.ui;
    QVERIFY(w.Text3->isVisibleTo(f.form.get()));
    checkBox()->click();
    QVERIFY(!w.Text3->isVisibleTo(f.form.get()));
    QTest::mouseClick(w.ColPlt[7], Qt::LeftButton);
    QCOMPARE(w.Text3->text(), QStringLiteral("7"));
    QCOMPARE(w.ColPlt_B[7]->borderColor(), core::ColorValue(0)); // its frame black
    checkBox()->click();
    QVERIFY(w.Text3->isVisibleTo(f.form.get()));
}

void TestForm1Extended::contrastFollowsBarsFieldAndPalette()
{
    Form1Controls &w = *f.ui;
    checkBox()->click();
    QCOMPARE(ratioText(), QStringLiteral("21.00 : 1"));
    // A bar step, before any timer.
    w.Scr[0]->setValue(0x77);
    w.Scr[1]->setValue(0x77);
    w.Scr[2]->setValue(0x77);
    QCOMPARE(ratioText(), QStringLiteral("4.47 : 1"));

    // A press held on the field: the panel shows the picked colour at once.
    const QPoint at(w.Col->width() - 3, 3);
    QTest::mousePress(w.Col, Qt::LeftButton, {}, at);
    const ColorValue picked = w.model().textColor();
    QVERIFY(picked != rgb(0x777777));
    QCOMPARE(ratioText(), core::HundredthsText(core::RatioHundredths(
                              core::ContrastRatio(picked, w.model().backgroundColor()))));
    QTest::mouseRelease(w.Col, Qt::LeftButton, {}, at);
    settle();

    // A palette slot applied by its double-click.
    QTest::mouseClick(w.ColPlt[5], Qt::LeftButton);
    setColour(core::Target::Text, 0x595959);
    QTest::mouseClick(w.Command7, Qt::LeftButton);
    setColour(core::Target::Text, 0x000000);
    QCOMPARE(ratioText(), QStringLiteral("21.00 : 1"));
    QTest::mouseDClick(w.ColPlt[5], Qt::LeftButton);
    settle();
    QCOMPARE(w.Text1->text(), QStringLiteral("595959"));
    QCOMPARE(ratioText(), QStringLiteral("7.00 : 1"));
    QCOMPARE(result(QStringLiteral("AAA 本文")), extended::LevelMark::kPass);
}

void TestForm1Extended::contrastVectors_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("passes"); // AA 本文, AA 大きな文字, AAA 本文, AAA 大きな文字, UI部品
    QTest::newRow("777777 just under 4.5") << 0x777777 << 0xFFFFFF << "4.47 : 1" << "01001";
    QTest::newRow("767676 just over 4.5") << 0x767676 << 0xFFFFFF << "4.54 : 1" << "11011";
    QTest::newRow("595959 just over 7") << 0x595959 << 0xFFFFFF << "7.00 : 1" << "11111";
    QTest::newRow("959595 just under 3") << 0x959595 << 0xFFFFFF << "2.99 : 1" << "00000";
    QTest::newRow("black on white") << 0x000000 << 0xFFFFFF << "21.00 : 1" << "11111";
    QTest::newRow("white on black") << 0xFFFFFF << 0x000000 << "21.00 : 1" << "11111";
    QTest::newRow("equal colours") << 0x3366CC << 0x3366CC << "1.00 : 1" << "00000";
}

void TestForm1Extended::contrastVectors()
{
    QFETCH(int, text);
    QFETCH(int, background);
    QFETCH(QString, shown);
    QFETCH(QString, passes);
    checkBox()->click();
    setColour(core::Target::Background, background);
    setColour(core::Target::Text, text);
    QCOMPARE(f.ui->Text1->text(), hex(text));
    QCOMPARE(f.ui->Text2->text(), hex(background));
    QCOMPARE(ratioText(), shown);
    for (std::size_t i = 0; i < core::kContrastMarks.size(); ++i) {
        const QString level = QString::fromUtf16(core::kContrastMarks[i].name);
        QCOMPARE(result(level), passes[qsizetype(i)] == QLatin1Char('1') ? extended::LevelMark::kPass
                                                                         : extended::LevelMark::kFail);
    }
}

void TestForm1Extended::adjust_data()
{
    QTest::addColumn<bool>("onText");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("background");
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<int>("adjusted");
    QTest::newRow("text 777777 AA") << true << 0x777777 << 0xFFFFFF << QByteArray("AdjustAA") << 0x767676;
    QTest::newRow("text FF0000 AA") << true << 0xFF0000 << 0xFFFFFF << QByteArray("AdjustAA") << 0xEE0000;
    QTest::newRow("text FF0000 AAA") << true << 0xFF0000 << 0xFFFFFF << QByteArray("AdjustAAA") << 0xB60000;
    QTest::newRow("text 00FF00 AA") << true << 0x00FF00 << 0xFFFFFF << QByteArray("AdjustAA") << 0x008A00;
    QTest::newRow("background FF0000 AA") << false << 0xFFFFFF << 0xFF0000 << QByteArray("AdjustAA") << 0xEE0000;
    QTest::newRow("background 777777 AA") << false << 0xFFFFFF << 0x777777 << QByteArray("AdjustAA") << 0x767676;
    QTest::newRow("background FF0000 AAA") << false << 0xFFFFFF << 0xFF0000 << QByteArray("AdjustAAA") << 0xB60000;
}

void TestForm1Extended::adjust()
{
    QFETCH(bool, onText);
    QFETCH(int, text);
    QFETCH(int, background);
    QFETCH(QByteArray, button);
    QFETCH(int, adjusted);
    Form1Controls &w = *f.ui;
    checkBox()->click();
    setColour(onText ? core::Target::Background : core::Target::Text, onText ? background : text);
    setColour(onText ? core::Target::Text : core::Target::Background, onText ? text : background);

    press(button.constData());
    // As a palette slot's colour enters: the target's field and its timer first,
    controls::TextBox *field = onText ? w.Text1 : w.Text2;
    desktop::Timer *timer = onText ? w.Timer1 : w.Timer2;
    QCOMPARE(field->text(), hex(adjusted));
    QVERIFY(timer->isRunning());
    timer->fire();
    // then bars, boxes, preview and swatch.
    const int r = (adjusted >> 16) & 0xFF, g = (adjusted >> 8) & 0xFF, b = adjusted & 0xFF;
    QCOMPARE(f.bars(), (QList<int>{r, g, b}));
    QCOMPARE(f.boxes(), (QStringList{QString::number(r), QString::number(g), QString::number(b)}));
    QCOMPARE(onText ? f.previewFore() : f.previewBack(), rgb(adjusted));
    QCOMPARE(Form1Fixture::shown(onText ? w.Pic1 : w.Pic2), rgb(adjusted));
    // The other colour stays, and the level is met.
    QCOMPARE((onText ? w.Text2 : w.Text1)->text(), hex(onText ? background : text));
    QCOMPARE(result(button == "AdjustAA" ? QStringLiteral("AA 本文") : QStringLiteral("AAA 本文")),
             extended::LevelMark::kPass);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Extended::impossibleLevelChangesNothing()
{
    Form1Controls &w = *f.ui;
    checkBox()->click();
    setColour(core::Target::Background, 0x777777);
    setColour(core::Target::Text, 0x000000);
    const QString shown = ratioText();
    press("AdjustAAA");
    QCOMPARE(f.messages->count(), 1);
    QVERIFY2(f.messages->texts().first().contains(QStringLiteral("AAA")),
             qPrintable(f.messages->texts().first()));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(w.Text2->text(), QStringLiteral("777777"));
    QVERIFY(!w.Timer1->isRunning());
    QCOMPARE(f.bars(), (QList<int>{0, 0, 0}));
    QCOMPARE(ratioText(), shown);
}

void TestForm1Extended::unwritableSettingsGiveOneMessage()
{
    // The program's settings folder cannot be made: a file holds its name.
    QFile blocker(QDir(m_folders->settings.path()).filePath(QStringLiteral("Tintelo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    checkBox()->click();
    QCOMPARE(f.messages->count(), 1);
    QVERIFY(f.messages->texts().first().contains(QStringLiteral("拡張表示の設定を保存できませんでした")));
    // The view opens all the same; only the next run does not know of it.
    QVERIFY(panel()->isVisible());
    restart();
    QVERIFY(!checkBox()->isChecked());
}

void TestForm1Extended::addedTextsAreLegible_data()
{
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("back");
    QTest::newRow("every level met") << 0x000000 << 0xFFFFFF;
    QTest::newRow("some met, some not") << 0x777777 << 0xFFFFFF;
    QTest::newRow("none met") << 0xFFFFFF << 0xFFFFFF;
}

void TestForm1Extended::addedTextsAreLegible()
{
    QFETCH(int, text);
    QFETCH(int, back);
    QTest::mouseClick(checkBox(), Qt::LeftButton);
    QVERIFY(panel()->isVisible());
    setColour(core::Target::Text, text);
    setColour(core::Target::Background, back);
    QCoreApplication::processEvents();
    int measured = 0;
    auto check = [&](QWidget *w, const QString &what, double contrast) {
        ++measured;
        QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1 (%2): %3 : 1")
                                                 .arg(what, w->objectName())
                                                 .arg(contrast, 0, 'f', 2)));
    };
    for (QWidget *w : panel()->findChildren<QWidget *>()) {
        if (!w->isVisible())
            continue;
        const QPalette &p = w->palette();
        if (auto *mark = qobject_cast<extended::LevelMark *>(w)) {
            // The level in the window's text colour, the result in a colour of
            // its own, in its column.
            check(w, mark->level(), ratio(p.color(QPalette::WindowText), backgroundOf(w)));
            const int column = controls::twipsToPixels(1335);
            check(w, mark->result(), paintedRatio(w, w->rect().adjusted(column, 0, 0, 0)));
        } else if (qobject_cast<extended::RatioReadOut *>(w)) {
            check(w, QStringLiteral("the ratio"), paintedRatio(w, w->rect()));
        } else if (auto *preview = qobject_cast<extended::ColorPreview *>(w)) {
            // The caption above the box and the ratio below it; the box shows
            // the user's own colours.
            const int caption = controls::twipsToPixels(extended::ColorPreview::kCaptionTwips);
            const int below = controls::twipsToPixels(extended::ColorPreview::kRatioTwips);
            check(w, preview->caption(), paintedRatio(w, QRect(0, 0, w->width(), caption)));
            check(w, preview->ratioText(),
                  paintedRatio(w, QRect(0, w->height() - below, w->width(), below)));
        } else if (auto *button = qobject_cast<QAbstractButton *>(w); button && !button->text().isEmpty()) {
            const QPalette::ColorGroup group = w->isEnabled() ? QPalette::Active : QPalette::Disabled;
            // A button that cannot be pressed says so by its greyed text,
            // which the levels leave out.
            if (group == QPalette::Active)
                check(w, button->text(),
                      ratio(p.color(group, w->foregroundRole()), p.color(group, w->backgroundRole())));
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            check(w, combo->currentText(), ratio(p.color(QPalette::ButtonText), p.color(QPalette::Button)));
        } else if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            check(w, label->text(), ratio(p.color(w->foregroundRole()), backgroundOf(w)));
        } else if (auto *frame = qobject_cast<controls::Frame *>(w)) {
            check(w, frame->title(), ratio(p.color(QPalette::WindowText), backgroundOf(w)));
        }
    }
    // The contrast row's five marks, the ratio, four previews, and the rest.
    QVERIFY2(measured >= 5 * 2 + 1 + 4 * 2, qPrintable(QString::number(measured)));
}

QTEST_MAIN(TestForm1Extended)
#include "tst_form1_extended.moc"
