// The extended view's tools on the main window: a colour picked off the
// screen (over pictures standing in for the screen), the copy formats of both
// "COPY" buttons, remembered between runs, and the pair as CSS.
#include "form1fixture.h"
#include "screenpicker/opencover.h"

#include "core/copyformat.h"
#include "extended/extendedview.h"
#include "screenpicker/screencover.h"
#include "screenpicker/screenpicker.h"
#include "desktop/screencapture.h"
#include "desktop/settings.h"

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QScreen>
#include <QTemporaryDir>

#include <optional>

namespace {

QString clipboardText()
{
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data ? data->text() : QString();
}

// Everything a pick could change, to see that a cancelled one changed nothing.
struct Seen
{
    QString text1, text2;
    QList<int> bars;
    core::ColorValue fore, back, pic1, pic2;
    core::Target target;
    bool timers;
    bool operator==(const Seen &) const = default;
};

} // namespace

class TestForm1Tools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void toolsAreNamedAndPlaced();
    void screenPickTakesThePixel();
    void screenPickCancelChangesNothing_data();
    void screenPickCancelChangesNothing();
    void screenPickUnavailable();
    void screenPickFromTheKeyboard_data();
    void screenPickFromTheKeyboard();
    void copyFormats_data();
    void copyFormats();
    void copyFormatRemembered();
    void storedFormatReadAtStartUp_data();
    void storedFormatReadAtStartUp();
    void closedViewCopiesAsThePlainWindow();
    void copyFormatNotSaved();
    void copyCss();
    void cssColourAppliesAsAPaletteSlot();
    void cssResultGoesOnceTheColourChanges();
    void wideCssColourCopiedBack_data();
    void wideCssColourCopiedBack();

private:
    Seen seen() const
    {
        const Form1Controls &w = *f.ui;
        return {w.Text1->text(),         w.Text2->text(),        f.bars(),
                f.previewFore(),         f.previewBack(),        Form1Fixture::shown(w.Pic1),
                Form1Fixture::shown(w.Pic2), w.model().target(),
                w.Timer1->isRunning() || w.Timer2->isRunning()};
    }
    template<typename T>
    T *tool(const char *name) const
    {
        return control<T>(*f.form, QLatin1String(name));
    }
    // Chooses a format as the user does: the view opened, then from the
    // keyboard on the combo box.
    void chooseFormat(int index)
    {
        auto *view = tool<QCheckBox>("CKExtended");
        if (!view->isChecked())
            view->click();
        auto *combo = tool<QComboBox>("CopyFormat");
        QTest::keyClick(combo, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), index);
    }

    Form1Fixture f;
    std::unique_ptr<QTemporaryDir> settings;
};

void TestForm1Tools::init()
{
    // A settings folder of each case's own, before the window reads it.
    settings = std::make_unique<QTemporaryDir>();
    QVERIFY(settings->isValid());
    qputenv("XDG_CONFIG_HOME", settings->path().toLocal8Bit());
    f.start();
}

void TestForm1Tools::cleanup()
{
    f.stop();
    settings.reset();
}

void TestForm1Tools::toolsAreNamedAndPlaced()
{
    const QList<std::pair<const char *, QString>> buttons = {
        {"ScreenPick", QStringLiteral("画面から取得")},
        {"CopyCss", QStringLiteral("CSSをコピー")},
        {"CssColorApply", QStringLiteral("適用")},
        {"PaletteExport", QStringLiteral("パレット書き出し…")},
        {"PaletteImport", QStringLiteral("パレット読み込み…")},
    };
    auto *row = control<controls::Frame>(*f.form, QStringLiteral("ToolsRow"));
    for (const auto &[name, caption] : buttons) {
        auto *button = tool<controls::Button>(name);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->accessibleName(), caption);
        QCOMPARE(button->parentWidget(), row);
    }
    auto *label = tool<controls::Label>("CopyFormatLabel");
    auto *combo = tool<QComboBox>("CopyFormat");
    QCOMPARE(label->text(), QStringLiteral("コピー形式"));
    QCOMPARE(label->buddy(), combo);
    QCOMPARE(combo->parentWidget(), row);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"RRGGBB", "#RRGGBB", "rgb(r, g, b)", "hsl(h, s%, l%)", "oklch(L C H)",
                                 "color(display-p3 r g b)"}));
    QCOMPARE(combo->currentIndex(), 0);

    auto *cssLabel = tool<controls::Label>("CssColorLabel");
    auto *cssField = tool<controls::TextBox>("CssColor");
    auto *readOut = tool<controls::Label>("CssColorResult");
    QCOMPARE(cssLabel->text(), QStringLiteral("CSSの色"));
    QCOMPARE(cssLabel->buddy(), cssField);
    QCOMPARE(cssField->accessibleName(), QStringLiteral("CSSの色"));
    QCOMPARE(readOut->accessibleName(), QStringLiteral("CSSの色の結果"));
    for (QWidget *control : std::initializer_list<QWidget *>{cssLabel, cssField, readOut}) {
        QCOMPARE(control->parentWidget(), row);
        QVERIFY(QRect(QPoint(0, 0), row->size()).contains(control->geometry()));
    }
    // With the panel open the window still fits a 1366 x 768 work area, with
    // room for a title bar.
    tool<QCheckBox>("CKExtended")->click();
    QVERIFY(f.form->width() <= 1366);
    QVERIFY(f.form->height() <= 768 - 48);
}

void TestForm1Tools::cssColourAppliesAsAPaletteSlot()
{
    Form1Controls &w = *f.ui;
    tool<QCheckBox>("CKExtended")->click();
    auto *field = tool<controls::TextBox>("CssColor");
    auto *readOut = tool<controls::Label>("CssColorResult");

    // To the background, from a declaration, with Enter.
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("--brand: oklch(70% 0.25 145) !important;"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(w.Text2->text(), QStringLiteral("00C30B"));
    QCOMPARE(readOut->text(), QStringLiteral("00C30B　sRGBの範囲外の色を近い色に合わせました\n"
                                             "sRGBの範囲外: color(display-p3 0.2749 0.7513 0.2254)"));
    // The field's timer applies it, as for a palette slot.
    QVERIFY(w.Timer2->isRunning());
    w.Timer2->fire();
    QCOMPARE(f.bars(), (QList<int>{0x00, 0xC3, 0x0B}));
    QCOMPARE(f.previewBack(), core::MakeRgb(0x00, 0xC3, 0x0B));

    // A text colour with alpha lies over that background.
    QTest::mouseClick(w.Text1, Qt::LeftButton);
    field->setText(QStringLiteral("rgb(255 255 255 / 50%)"));
    QTest::mouseClick(tool<controls::Button>("CssColorApply"), Qt::LeftButton);
    QCOMPARE(w.Text1->text(), QStringLiteral("80E185"));
    QCOMPARE(readOut->text(), QStringLiteral("80E185　透明度 50% を背景色に重ねました"));
    w.Timer1->fire();
    QCOMPARE(f.previewFore(), core::MakeRgb(0x80, 0xE1, 0x85));
    QCOMPARE(f.messages->count(), 0);

    // What cannot be read changes nothing but says why.
    const Seen before = seen();
    field->setText(QStringLiteral("color: currentcolor;"));
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(seen(), before);
    QCOMPARE(f.messages->count(), 1);
    QVERIFY(f.messages->texts().constFirst().contains(QStringLiteral("「currentcolor」")));
    QCOMPARE(readOut->text(), QStringLiteral("80E185　透明度 50% を背景色に重ねました"));
}

void TestForm1Tools::wideCssColourCopiedBack_data()
{
    QTest::addColumn<QString>("css");
    QTest::addColumn<int>("format"); // its place in the choice
    QTest::newRow("P3 red") << "color(display-p3 1 0 0)" << 5;
    QTest::newRow("P3, finer than 8 bits") << "color(display-p3 0.2 0.4 0.6)" << 5;
    QTest::newRow("oklch beyond sRGB") << "oklch(70% 0.3 145)" << 4;
}

void TestForm1Tools::wideCssColourCopiedBack()
{
    QFETCH(QString, css);
    QFETCH(int, format);
    Form1Controls &w = *f.ui;
    chooseFormat(format);
    auto *field = tool<controls::TextBox>("CssColor");
    field->setText(css);
    QTest::mouseClick(tool<controls::Button>("CssColorApply"), Qt::LeftButton);
    w.Timer1->fire();
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), css);
    // The code is the one CSS paints, as before.
    const core::ColorValue painted = f.previewFore();
    QCOMPARE(w.Text1->text(), core::HexCode(core::SplitRgb(painted)));
    // Typed into a box, the colour is its code again; undo brings it back.
    const QString green = w.RgbCNo[1]->text();
    w.RgbCNo[1]->setText(QStringLiteral("7"));
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), core::CopyText(core::kCopyFormats[size_t(format)], w.Text1->text(),
                                             core::SplitRgb(f.previewFore())));
    QVERIFY(clipboardText() != css);
    QTest::mouseClick(tool<controls::Button>("Undo"), Qt::LeftButton);
    QCOMPARE(f.previewFore(), painted);
    QTest::mouseClick(w.Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), css);
    QCOMPARE(w.RgbCNo[1]->text(), green);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Tools::cssResultGoesOnceTheColourChanges()
{
    Form1Controls &w = *f.ui;
    tool<QCheckBox>("CKExtended")->click();
    auto *field = tool<controls::TextBox>("CssColor");
    auto *readOut = tool<controls::Label>("CssColorResult");
    field->setText(QStringLiteral("rgb(0 0 0 / 87%)"));
    QTest::mouseClick(tool<controls::Button>("CssColorApply"), Qt::LeftButton);
    QCOMPARE(readOut->text(), QStringLiteral("212121　透明度 87% を背景色に重ねました"));
    w.Timer1->fire();
    QCOMPARE(f.previewFore(), core::MakeRgb(0x21, 0x21, 0x21));
    QCOMPARE(readOut->text(), QStringLiteral("212121　透明度 87% を背景色に重ねました"));
    // Editing the other colour leaves what was said of this one.
    QTest::mouseClick(w.Text2, Qt::LeftButton);
    w.Scr[0]->setValue(0xF0);
    QCOMPARE(readOut->text(), QStringLiteral("212121　透明度 87% を背景色に重ねました"));
    // The text colour changes: the read-out no longer speaks of it.
    QTest::mouseClick(w.Text1, Qt::LeftButton);
    w.Scr[1]->setValue(0x40);
    QVERIFY(readOut->text().isEmpty());
    QVERIFY(readOut->accessibleDescription().isEmpty());
}

void TestForm1Tools::screenPickTakesThePixel()
{
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    QImage picture(geometry.size(), QImage::Format_RGB32);
    picture.fill(qRgb(0x80, 0x80, 0x80));
    picture.setPixel(40, 30, qRgb(0xFF, 0x00, 0x33));
    picture.setPixel(41, 30, qRgb(0x12, 0x34, 0x56));
    const desktop::ScreenCapturer capturer(
        [&] { return QList<desktop::ScreenPicture>{{geometry, picture}}; });
    QCursor::setPos(geometry.topLeft() + QPoint(40, 30));

    Form1Controls &w = *f.ui;
    QTest::mouseClick(w.Text2, Qt::LeftButton); // the background is the target
    QTest::mouseClick(tool<controls::Button>("ScreenPick"), Qt::LeftButton);
    screenpicker::ScreenCover *cover = nullptr;
    QTRY_VERIFY((cover = openCover()));
    QCOMPARE(cover->devicePointer(), QPoint(40, 30));
    // One pixel to the right, then taken.
    QTest::keyClick(cover, Qt::Key_Right);
    QTest::keyClick(cover, Qt::Key_Return);

    QTRY_VERIFY(!openCover());
    QCOMPARE(w.Text2->text(), QStringLiteral("123456"));
    QCOMPARE(w.Text1->text(), QStringLiteral("000000"));
    QCOMPARE(w.model().target(), core::Target::Background);
    // The field's timer applies it, as for a palette slot.
    QVERIFY(w.Timer2->isRunning());
    w.Timer2->fire();
    QCOMPARE(f.bars(), (QList<int>{0x12, 0x34, 0x56}));
    QCOMPARE(f.boxes(), (QStringList{"18", "52", "86"}));
    QCOMPARE(f.previewBack(), core::MakeRgb(0x12, 0x34, 0x56));
    QCOMPARE(Form1Fixture::shown(w.Pic2), core::MakeRgb(0x12, 0x34, 0x56));
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Tools::screenPickCancelChangesNothing_data()
{
    QTest::addColumn<bool>("byRightClick");
    QTest::newRow("Escape") << false;
    QTest::newRow("right click") << true;
}

void TestForm1Tools::screenPickCancelChangesNothing()
{
    QFETCH(bool, byRightClick);
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    QImage picture(geometry.size(), QImage::Format_RGB32);
    picture.fill(qRgb(0xFF, 0x00, 0x00));
    const desktop::ScreenCapturer capturer(
        [&] { return QList<desktop::ScreenPicture>{{geometry, picture}}; });
    Form1Controls &w = *f.ui;
    w.Text1->setText(QStringLiteral("1A7FE6"));
    w.Timer1->fire();
    const Seen before = seen();

    QTest::mouseClick(tool<controls::Button>("ScreenPick"), Qt::LeftButton);
    screenpicker::ScreenCover *cover = nullptr;
    QTRY_VERIFY((cover = openCover()));
    if (byRightClick)
        QTest::mouseClick(cover, Qt::RightButton, {}, QPoint(10, 10));
    else
        QTest::keyClick(cover, Qt::Key_Escape);
    QTRY_VERIFY(!openCover());
    QCoreApplication::processEvents();
    QCOMPARE(seen(), before);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Tools::screenPickUnavailable()
{
    // Offscreen, with nothing standing in for the capture: no path serves.
    Form1Controls &w = *f.ui;
    const Seen before = seen();
    QTest::mouseClick(tool<controls::Button>("ScreenPick"), Qt::LeftButton);
    QTRY_COMPARE(f.messages->count(), 1);
    QCOMPARE(f.messages->texts(), QStringList{screenpicker::ScreenPicker::unavailableMessage()});
    QCOMPARE(f.messages->texts().front(), QStringLiteral("この環境では画面から色を取得できません。"));
    QVERIFY(!openCover());
    QCOMPARE(seen(), before);
    // And it can be tried again.
    QTest::mouseClick(tool<controls::Button>("ScreenPick"), Qt::LeftButton);
    QTRY_COMPARE(f.messages->count(), 2);
    QCOMPARE(w.Text1->text(), before.text1);
}

void TestForm1Tools::screenPickFromTheKeyboard_data()
{
    QTest::addColumn<int>("key"); // on the cover; 0: no cover, nothing can pick
    QTest::newRow("taken") << int(Qt::Key_Return);
    QTest::newRow("cancelled") << int(Qt::Key_Escape);
    QTest::newRow("unavailable") << 0;
}

void TestForm1Tools::screenPickFromTheKeyboard()
{
    QFETCH(int, key);
    const QRect geometry = QGuiApplication::primaryScreen()->geometry();
    QImage picture(geometry.size(), QImage::Format_RGB32);
    picture.fill(qRgb(0x12, 0x34, 0x56));
    std::optional<desktop::ScreenCapturer> capturer;
    if (key != 0)
        capturer.emplace([&] { return QList<desktop::ScreenPicture>{{geometry, picture}}; });

    // Tabbed to and pressed with the space bar.
    auto *button = tool<controls::Button>("ScreenPick");
    f.form->activateWindow();
    button->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QTest::keyClick(button, Qt::Key_Space);
    // A second press could do nothing while the pick is on.
    QVERIFY(!button->isEnabled());
    if (key != 0) {
        screenpicker::ScreenCover *cover = nullptr;
        QTRY_VERIFY((cover = openCover()));
        QVERIFY(!button->isEnabled());
        QTest::keyClick(cover, Qt::Key(key));
        QTRY_VERIFY(!openCover());
        QCOMPARE(f.messages->count(), 0);
    } else {
        QTRY_COMPARE(f.messages->count(), 1);
    }
    // The button is back, and so is the focus, on it.
    QVERIFY(button->isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), button);
    QCOMPARE(f.ui->Text1->text(), key == Qt::Key_Return ? QStringLiteral("123456") : QStringLiteral("000000"));
}

void TestForm1Tools::copyFormats_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("background");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("copied");
    // The default: the field's text as it stands, as the buttons always did.
    QTest::newRow("RRGGBB, text") << 0 << false << "1A7FE6" << "1A7FE6";
    QTest::newRow("RRGGBB, lower case") << 0 << true << "abcdef" << "abcdef";
    QTest::newRow("RRGGBB, short") << 0 << false << "12345" << "12345";
    QTest::newRow("#RRGGBB, text") << 1 << false << "1A7FE6" << "#1A7FE6";
    // "#" goes before the colour's own digits, never before the text as typed.
    QTest::newRow("#RRGGBB, lower case background") << 1 << true << "abcdef" << "#ABCDEF";
    QTest::newRow("rgb, text") << 2 << false << "FF8000" << "rgb(255, 128, 0)";
    QTest::newRow("rgb, background") << 2 << true << "0a0b0c" << "rgb(10, 11, 12)";
    QTest::newRow("hsl, text") << 3 << false << "FF0000" << "hsl(0, 100%, 50%)";
    QTest::newRow("hsl, background") << 3 << true << "1A7FE6" << "hsl(210, 80%, 50%)";
    QTest::newRow("hsl, grey") << 3 << true << "808080" << "hsl(0, 0%, 50%)";
    QTest::newRow("oklch, text") << 4 << false << "FF0000" << "oklch(62.796% 0.25768 29.234)";
    QTest::newRow("oklch, grey background") << 4 << true << "e0e0e0" << "oklch(90.67% 0 0)";
    // A code typed half-way stands for no colour yet: the one shown is copied.
    QTest::newRow("rgb, short text code") << 2 << false << "12345" << "rgb(0, 0, 0)";
    QTest::newRow("hsl, short background code") << 3 << true << "AB" << "hsl(0, 0%, 100%)";
}

void TestForm1Tools::copyFormats()
{
    QFETCH(int, format);
    QFETCH(bool, background);
    QFETCH(QString, code);
    QFETCH(QString, copied);
    Form1Controls &w = *f.ui;
    if (format != 0)
        chooseFormat(format);
    controls::TextBox *field = background ? w.Text2 : w.Text1;
    field->setText(code);
    QTest::mouseClick(background ? w.Command5 : w.Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), copied);
    QCOMPARE(field->text(), code);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Tools::copyFormatRemembered()
{
    // Nothing stored yet: the default, and nothing written for it.
    QCOMPARE(tool<QComboBox>("CopyFormat")->currentIndex(), 0);
    QVERIFY(!QFile::exists(desktop::settingsFile()));
    chooseFormat(3);
    f.stop();

    f.start();
    auto *combo = tool<QComboBox>("CopyFormat");
    QCOMPARE(combo->currentIndex(), 3);
    f.ui->Text1->setText(QStringLiteral("00FF00"));
    QTest::mouseClick(f.ui->Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("hsl(120, 100%, 50%)"));

    // Back to the default, and that too is kept.
    chooseFormat(0);
    f.stop();
    f.start();
    QCOMPARE(tool<QComboBox>("CopyFormat")->currentIndex(), 0);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Tools::storedFormatReadAtStartUp_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("index");
    const int last = int(core::kCopyFormats.size()) - 1;
    QTest::newRow("the first") << QByteArray("0") << 0;
    QTest::newRow("the last") << QByteArray::number(last) << last;
    // A format that a later version dropped falls back to the first.
    QTest::newRow("beyond the last") << QByteArray::number(last + 1) << 0;
    QTest::newRow("negative") << QByteArray("-1") << 0;
    QTest::newRow("a word") << QByteArray("two") << 0;
    QTest::newRow("empty") << QByteArray() << 0;
}

void TestForm1Tools::storedFormatReadAtStartUp()
{
    QFETCH(QByteArray, stored);
    QFETCH(int, index);
    f.stop();
    QVERIFY(QDir().mkpath(QFileInfo(desktop::settingsFile()).path()));
    QFile file(desktop::settingsFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[ExtendedView]\ncopyFormat=" + stored + "\n");
    file.close();
    f.start();
    QCOMPARE(tool<QComboBox>("CopyFormat")->currentIndex(), index);
    QCOMPARE(f.messages->count(), 0);
}

void TestForm1Tools::closedViewCopiesAsThePlainWindow()
{
    chooseFormat(2);
    f.ui->Text1->setText(QStringLiteral("FF8000"));
    auto *view = tool<QCheckBox>("CKExtended");
    view->click();
    QVERIFY(!view->isChecked());
    QTest::mouseClick(f.ui->Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("FF8000"));
    // The choice is kept for when the view opens again.
    view->click();
    QCOMPARE(tool<QComboBox>("CopyFormat")->currentIndex(), 2);
    QTest::mouseClick(f.ui->Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("rgb(255, 128, 0)"));
}

void TestForm1Tools::copyFormatNotSaved()
{
    tool<QCheckBox>("CKExtended")->click();
    // The settings folder cannot be made: a file stands where it would go.
    QVERIFY(QDir(settings->filePath(QStringLiteral("Tintelo"))).removeRecursively());
    QFile blocker(settings->filePath(QStringLiteral("Tintelo")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    chooseFormat(1);
    QCOMPARE(f.messages->count(), 1);
    QVERIFY(f.messages->texts().front().startsWith(QStringLiteral("コピー形式の設定を保存できませんでした。")));
    QVERIFY(f.messages->texts().front().contains(desktop::settingsFile()));
    // The choice holds for this run all the same.
    f.ui->Text1->setText(QStringLiteral("ABCDEF"));
    QTest::mouseClick(f.ui->Command2, Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("#ABCDEF"));
}

void TestForm1Tools::copyCss()
{
    Form1Controls &w = *f.ui;
    chooseFormat(0); // the bare code is no CSS colour: the pair is written with "#"
    w.Text1->setText(QStringLiteral("1A7FE6"));
    w.Timer1->fire();
    QTest::mouseClick(w.Text2, Qt::LeftButton); // the target makes no difference either
    w.Text2->setText(QStringLiteral("fafafa"));
    QTest::mouseClick(tool<controls::Button>("CopyCss"), Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("color: #1A7FE6;\nbackground-color: #FAFAFA;"));

    // A background code typed half-way: the colour the preview shows for it.
    w.Text2->setText(QStringLiteral("FA"));
    QTest::mouseClick(tool<controls::Button>("CopyCss"), Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("color: #1A7FE6;\nbackground-color: #%1;")
                                  .arg(core::HexCode(core::SplitRgb(f.previewBack()))));

    // A CSS format writes the pair in it.
    w.Text2->setText(QStringLiteral("fafafa"));
    chooseFormat(2);
    QTest::mouseClick(tool<controls::Button>("CopyCss"), Qt::LeftButton);
    QCOMPARE(clipboardText(), QStringLiteral("color: rgb(26, 127, 230);\nbackground-color: rgb(250, 250, 250);"));
    chooseFormat(4);
    QTest::mouseClick(tool<controls::Button>("CopyCss"), Qt::LeftButton);
    QCOMPARE(clipboardText(),
             QStringLiteral("color: oklch(59.8% 0.17839 254.004);\nbackground-color: oklch(98.51% 0 0);"));
    QCOMPARE(f.messages->count(), 0);
}

QTEST_MAIN(TestForm1Tools)
#include "tst_form1_tools.moc"
