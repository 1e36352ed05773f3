#include "messagerecorder.h"

#include "main/colormodel.h"

#include "controls/label.h"
#include "controls/optionbutton.h"
#include "controls/picturebox.h"
#include "controls/scrollbar.h"
#include "controls/textbox.h"
#include "desktop/timer.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

using core::ColorValue;
using core::Target;

namespace {

constexpr ColorValue kTextSwatch = 0xC0C0C0;
constexpr ColorValue kStartFore = 0x123456;

// The model over bare controls that are never shown: no main window.
struct Bare
{
    QWidget holder; // parent of the controls, so the two option buttons exclude each other
    controls::Label *preview = new controls::Label(QStringLiteral("プレビュー"), &holder);
    std::array<controls::ScrollBar *, 3> bars{};
    std::array<controls::TextBox *, 3> boxes{};
    controls::TextBox *text1 = new controls::TextBox(&holder);
    controls::TextBox *text2 = new controls::TextBox(&holder);
    controls::OptionButton *option2 = new controls::OptionButton(QStringLiteral("文字色"), &holder);
    controls::OptionButton *option1 = new controls::OptionButton(QStringLiteral("背景色"), &holder);
    controls::PictureBox *pic1 = new controls::PictureBox(&holder);
    controls::PictureBox *pic2 = new controls::PictureBox(&holder);
    desktop::Timer *timer1 = new desktop::Timer(&holder);
    desktop::Timer *timer2 = new desktop::Timer(&holder);
    std::unique_ptr<mainwindow::ColorModel> model;

    Bare()
    {
        for (int k = 0; k < 3; ++k) {
            bars[k] = new controls::ScrollBar(Qt::Horizontal, &holder);
            bars[k]->setRange(0, 255);
            boxes[k] = new controls::TextBox(&holder);
        }
        text2->setText(QStringLiteral("FFFFFF"));
        option2->setChecked(true);
        preview->setForeColor(kStartFore);
        pic1->setBackColor(kTextSwatch);
        pic2->setBackColor(core::kWhite);
        model = std::make_unique<mainwindow::ColorModel>(
            mainwindow::ColorModel::Controls{.preview = preview,
                                 .textColor = kStartFore,
                                 .backgroundColor = core::kWhite,
                                 .bars = bars,
                                 .boxes = boxes,
                                 .boxText = {},
                                 .text = {text1, option2, pic1, timer1, kTextSwatch, {}},
                                 .background = {text2, option1, pic2, timer2, core::kWhite,
                                                QStringLiteral("FFFFFF")}},
            nullptr);
        model->startUp();
    }

    // The values and what the controls show agree, colour for colour.
    void expectShown(ColorValue text, ColorValue back, ColorValue textSwatch, ColorValue backSwatch)
    {
        QCOMPARE(model->textColor(), text);
        QCOMPARE(model->backgroundColor(), back);
        QCOMPARE(model->swatchColor(Target::Text), textSwatch);
        QCOMPARE(model->swatchColor(Target::Background), backSwatch);
        QCOMPARE(preview->foreColor(), text);
        QCOMPARE(preview->backColor(), back);
        QCOMPARE(pic1->point(0, 0), textSwatch);
        QCOMPARE(pic2->point(0, 0), backSwatch);
    }
};

} // namespace

class TestColorModelValues : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_messages = std::make_unique<MessageRecorder>(); }
    void cleanup() { m_messages.reset(); }

    void startUpKeepsTheDesignColours();
    void valuesFollowEachStep_data();
    void valuesFollowEachStep();
    void noColourLeavesTheValues_data();
    void noColourLeavesTheValues();
    void otherColourUntouched();
    void controlsAreNeverReadBack();
    void typedTextKeptAsTyped();

private:
    std::unique_ptr<MessageRecorder> m_messages;
};

void TestColorModelValues::startUpKeepsTheDesignColours()
{
    Bare b;
    b.expectShown(kStartFore, core::kWhite, kTextSwatch, core::kWhite);
    QCOMPARE(b.model->target(), Target::Text);
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("000000"));
}

using Step = std::function<void(Bare &)>;
Q_DECLARE_METATYPE(Step)

void TestColorModelValues::valuesFollowEachStep_data()
{
    QTest::addColumn<Step>("step");
    QTest::addColumn<ColorValue>("text");
    QTest::addColumn<ColorValue>("back");
    QTest::addColumn<ColorValue>("textSwatch");
    QTest::addColumn<ColorValue>("backSwatch");

    QTest::newRow("bar moved") << Step([](Bare &b) { b.bars[1]->setValue(128); })
                               << core::MakeRgb(0, 128, 0) << core::kWhite
                               << core::MakeRgb(0, 128, 0) << core::kWhite;
    QTest::newRow("box typed") << Step([](Bare &b) { b.boxes[2]->setText(QStringLiteral("77")); })
                               << core::MakeRgb(0, 0, 77) << core::kWhite
                               << core::MakeRgb(0, 0, 77) << core::kWhite;
    // A field pick shows the preview only before the bars follow, which then
    // show the colour in both.
    QTest::newRow("pick, preview first")
        << Step([](Bare &b) { b.model->pick(core::MakeRgb(9, 8, 7), mainwindow::ColorModel::Show::Preview, true); })
        << core::MakeRgb(9, 8, 7) << core::kWhite << core::MakeRgb(9, 8, 7) << core::kWhite;
    // An applied colour changes nothing until the field's tick parses it.
    QTest::newRow("applied, before its tick")
        << Step([](Bare &b) { b.model->applyColor(core::MakeRgb(1, 2, 3)); })
        << kStartFore << core::kWhite << kTextSwatch << core::kWhite;
    QTest::newRow("applied, after its tick") << Step([](Bare &b) {
        b.model->applyColor(core::MakeRgb(1, 2, 3));
        b.timer1->fire();
    }) << core::MakeRgb(1, 2, 3) << core::kWhite << core::MakeRgb(1, 2, 3) << core::kWhite;
    QTest::newRow("background by option") << Step([](Bare &b) {
        QTest::mouseClick(b.option1, Qt::LeftButton);
        b.bars[0]->setValue(0);
        b.bars[2]->setValue(10);
    }) << kStartFore << core::MakeRgb(0, 255, 10) << kTextSwatch << core::MakeRgb(0, 255, 10);
    QTest::newRow("code entered for the background") << Step([](Bare &b) {
        b.model->selectTarget(Target::Background);
        b.model->enterCode(Target::Background, QStringLiteral("abcdef"));
        b.timer2->fire();
    }) << kStartFore << core::MakeRgb(0xAB, 0xCD, 0xEF) << kTextSwatch
       << core::MakeRgb(0xAB, 0xCD, 0xEF);
}

void TestColorModelValues::valuesFollowEachStep()
{
    QFETCH(Step, step);
    QFETCH(ColorValue, text);
    QFETCH(ColorValue, back);
    QFETCH(ColorValue, textSwatch);
    QFETCH(ColorValue, backSwatch);
    Bare b;
    step(b);
    b.expectShown(text, back, textSwatch, backSwatch);
}

void TestColorModelValues::noColourLeavesTheValues_data()
{
    QTest::addColumn<int>("shown"); // mainwindow::ColorModel::Show
    QTest::newRow("preview") << int(mainwindow::ColorModel::Show::Preview);
    QTest::newRow("preview and swatch") << int(mainwindow::ColorModel::Show::PreviewAndSwatch);
}

void TestColorModelValues::noColourLeavesTheValues()
{
    QFETCH(int, shown);
    Bare b;
    b.bars[0]->setValue(40);
    const ColorValue before = core::MakeRgb(40, 0, 0);
    QSignalSpy spy(b.model.get(), &mainwindow::ColorModel::changed);
    // Shown alone, -1 is no colour: neither the value nor the control takes it.
    b.model->show(-1, mainwindow::ColorModel::Show(shown));
    b.expectShown(before, core::kWhite, before, core::kWhite);
    QCOMPARE(spy.count(), 0);
}

void TestColorModelValues::otherColourUntouched()
{
    Bare b;
    QTest::mouseClick(b.text2, Qt::LeftButton); // the target only; the bars stay
    QCOMPARE(b.model->target(), Target::Background);
    b.expectShown(kStartFore, core::kWhite, kTextSwatch, core::kWhite);
    b.bars[1]->setValue(200);
    b.expectShown(kStartFore, core::MakeRgb(0, 200, 0), kTextSwatch, core::MakeRgb(0, 200, 0));
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("000000"));
    QCOMPARE(b.model->code(Target::Background), QStringLiteral("00C800"));
}

// The controls are stood out of step with what they last told the model, as a
// control whose getters lie would be: what the model holds, computes and
// parses must follow what it was told, never what the controls would say now.
void TestColorModelValues::controlsAreNeverReadBack()
{
    Bare b;
    b.bars[1]->setValue(128);
    b.timer1->fire();
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("008000"));
    {
        // Blocked, the controls change without telling anyone.
        const QSignalBlocker field(b.text1), bar(b.bars[0]), box(b.boxes[2]), other(b.text2);
        b.text1->QLineEdit::setText(QStringLiteral("ZZZZZZ"));
        b.text2->QLineEdit::setText(QStringLiteral("0000"));
        b.bars[0]->setValue(77);
        b.boxes[2]->QLineEdit::setText(QStringLiteral("999"));
    }
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("008000"));
    QCOMPARE(b.model->code(Target::Background), QStringLiteral("FFFFFF"));
    QCOMPARE(b.model->barsColor(), core::MakeRgb(0, 128, 0));
    QCOMPARE(b.model->barValue(0), 0);
    QCOMPARE(b.model->boxText(2), QStringLiteral("0"));

    // The tick parses the code the model holds: no unconvertible piece.
    QVERIFY(b.model->parseField());
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(b.model->textColor(), core::MakeRgb(0, 128, 0));

    // A move of the blue bar takes all three bars as the model holds them.
    b.bars[2]->setValue(5);
    QCOMPARE(b.model->textColor(), core::MakeRgb(0, 128, 5));
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("008005"));
    QCOMPARE(b.model->state().Rm1, 0);
    QCOMPARE(b.model->state().Bm1, 5);
    QCOMPARE(b.text1->text(), QStringLiteral("008005")); // and the field shows it again

    // The background's option loads the code the model holds, not the field's.
    QTest::mouseClick(b.option1, Qt::LeftButton);
    QCOMPARE(m_messages->count(), 0);
    QCOMPARE(b.model->barsColor(), core::kWhite);
    QCOMPARE(b.model->backgroundColor(), core::kWhite);
}

// A code is kept as it was written, lower case or short, and a box's text as
// typed, until the controls' own rules rewrite them.
void TestColorModelValues::typedTextKeptAsTyped()
{
    Bare b;
    b.model->enterCode(Target::Text, QStringLiteral("abc"));
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("abc"));
    b.boxes[0]->setText(QString());
    QCOMPARE(b.model->boxText(0), QString());
    QCOMPARE(b.model->barValue(0), 0);
    b.timer1->fire();
    QCOMPARE(b.model->code(Target::Text), QStringLiteral("AB0CBC"));
    QCOMPARE(b.model->boxText(0), QStringLiteral("171"));
    QCOMPARE(b.model->barsColor(), core::MakeRgb(0xAB, 0x0C, 0xBC));
}

QTEST_MAIN(TestColorModelValues)
#include "tst_colormodel_values.moc"
