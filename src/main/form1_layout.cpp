// The main window's controls, at their places in twips and with their design
// properties.
#include "main/form1.h"

#include "main/colormodel.h"

#include "core/colorvalue.h"
#include "controls/colors.h"
#include "controls/accessible.h"
#include "controls/button.h"
#include "desktop/fonts.h"
#include "controls/frame.h"
#include "controls/label.h"
#include "controls/optionbutton.h"
#include "controls/picturebox.h"
#include "controls/scrollbar.h"
#include "controls/shape.h"
#include "main/designcolors.h"
#include "controls/textbox.h"
#include "desktop/timer.h"
#include "controls/twips.h"

#include <QCheckBox>

#include <functional>

namespace mainwindow {

using namespace controls;
using namespace desktop;

namespace {

constexpr ColorValue kWhite = 0xFFFFFF;

QString code(ColorValue colour) { return core::HexCode(core::SplitRgb(colour & 0xFFFFFF)); }

// A swatch's description is the code of the colour it shows, as its keeper
// holds it: a system colour (the hue swatch's before the first pick) as the
// palette paints it. Asked for once the window stands.
void describeSwatch(PictureBox *swatch, const QString &name, std::function<ColorValue()> shown)
{
    setDescribed(swatch, name, QAccessible::Graphic, [shown = std::move(shown)] {
        const ColorValue value = shown();
        const std::optional<QColor> painted = toQColor(value);
        return painted ? code(fromQColor(*painted)) : code(value);
    });
}

Frame *makeFrame(QWidget *parent, const char *name, const QString &caption)
{
    auto *frame = named(new Frame(caption, parent), QLatin1String(name), caption);
    setBackColor(frame, kLightGrey);
    return frame;
}

// The caption says which command; accessibleName, where given, says which colour it acts on.
Button *makeButton(QWidget *parent, const char *name, const QString &caption,
                   const QString &accessibleName = {})
{
    return named(new Button(caption, parent), QLatin1String(name),
                 accessibleName.isEmpty() ? caption : accessibleName);
}

Label *makeHashLabel(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *label = named(new Label(QStringLiteral("#"), parent), QLatin1String(name), accessibleName);
    label->setTransparent(true);
    label->setFont(designFont(kGothic, 11.25));
    return label;
}

TextBox *makeHexField(QWidget *parent, const char *name, const QString &text,
                      const QString &accessibleName)
{
    auto *field = named(new TextBox(parent), QLatin1String(name), accessibleName);
    field->setText(text);
    field->setMaxLength(6);
    field->setLocked(true);
    return field;
}

OptionButton *makeOption(QWidget *parent, const char *name, const QString &caption,
                         const QString &tooltip)
{
    auto *option = named(new OptionButton(caption, parent), QLatin1String(name), caption);
    setBackColor(option, kLightGrey);
    setForeColor(option, 0xFF0000);
    option->setToolTip(tooltip);
    return option;
}

PictureBox *makeSwatch(QWidget *parent, const QString &name, ColorValue back,
                       const QString &accessibleName, std::function<ColorValue()> shown)
{
    auto *swatch = new PictureBox(parent, PictureBox::Border::Fixed3D);
    swatch->setObjectName(name);
    describeSwatch(swatch, accessibleName, std::move(shown));
    swatch->setBackColor(back);
    return swatch;
}

} // namespace

void Form1::buildControls()
{
    setObjectName(QStringLiteral("Form1"));
    setCaption(QStringLiteral("Tintelo     [Version3.000]"));
    setTitleButtons({.controlBox = true, .minimize = true, .maximize = false});
    setBackColor(kLightGrey);
    setForeColor(this, 0);
    setFont(designFont(kGothic, 9));
    // The design's client area, until start-up reduces the window.
    setFixedSize(twipsToPixels(10140), twipsToPixels(6225));

    // Colour field with its marker.
    Col = named(new PictureBox(this, PictureBox::Border::None), QStringLiteral("Col"),
                QStringLiteral("カラーフィールド"));
    placeTwips(Col, 120, 120, 3560, 1740);
    Col->setBackColor(kWhite);
    Col->setForeColor(kSysWindowText);
    Col->setPointer(Qt::CrossCursor);
    Col->setFont(designFont(kPGothic, 9));
    Mxy = named(new Shape(Shape::Kind::Circle, Col), QStringLiteral("Mxy"),
                QStringLiteral("選んだ位置の印"));
    Mxy->setBoxTwips(1800, 840, 135, 135);
    Mxy->setBorderColor(kSysWindowText);
    Mxy->setInverting(true);

    // Hue bar, its swatch and the arrow strip.
    PicGr = new PictureBox(this, PictureBox::Border::Fixed3D);
    PicGr->setObjectName(QStringLiteral("PicGr"));
    describeSwatch(PicGr, QStringLiteral("選んだ色相"), [this] { return m_hue.PicGrColor; });
    placeTwips(PicGr, 3870, 50, 270, 255);
    Picture1 = named(new PictureBox(this, PictureBox::Border::None), QStringLiteral("Picture1"),
                     QStringLiteral("色相バー"));
    placeTwips(Picture1, 3870, 320, 270, 3150);
    Picture1->setBackColor(kSysWindow);
    Picture1->setForeColor(kSysWindowText);
    Picture1->setAutoSize(true);
    Picture1->setPointer(Qt::CrossCursor);
    Picture2 = named(new PictureBox(this, PictureBox::Border::None), QStringLiteral("Picture2"),
                     QStringLiteral("色相バーの矢印"));
    placeTwips(Picture2, 4140, 80, 390, 3735);
    Picture2->setBackColor(kLightGrey);
    Picture2->setForeColor(kSysWindowText);
    Picture2->setPointer(Qt::CrossCursor);

    // The R/G/B bars.
    Frame1 = makeFrame(this, "Frame1", QStringLiteral("RGBカラーバー"));
    placeTwips(Frame1, 4560, 120, 3615, 1335);
    struct BarRow
    {
        int labelIndex;
        const char *caption;
        const char16_t *colourName;
        ColorValue labelColour;
        int labelTop;
        int top;
        ColorValue boxColour;
    };
    const BarRow rows[3] = {{5, "R", u"赤", 0x0000FF, 270, 240, 0x0000FF},
                            {4, "G", u"緑", 0x00C000, 630, 600, 0x00C000},
                            {3, "B", u"青", 0xC00000, 1020, 960, 0xFF0000}};
    for (int k = 0; k < 3; ++k) {
        const BarRow &row = rows[k];
        const QString colourName = QString::fromUtf16(row.colourName);
        auto *label = named(new Label(QLatin1String(row.caption), Frame1),
                            indexedName("RgbNo", row.labelIndex), colourName + QStringLiteral("の見出し"));
        placeTwips(label, 120, row.labelTop, 135, 195);
        label->setForeColor(row.labelColour);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setTransparent(true);
        label->setFont(designFont(kGothic, 9.75, true));
        RgbNo[row.labelIndex] = label;

        auto *bar = named(new ScrollBar(Qt::Horizontal, Frame1), indexedName("Scr", k), colourName);
        placeTwips(bar, 360, row.top, 2535, 255);
        bar->setRange(0, 255);
        bar->setValue(0);
        bar->setSingleStep(1);
        bar->setPageStep(10);
        // Reached with Tab; a click leaves the focus where it was.
        bar->setFocusPolicy(Qt::TabFocus);
        Scr[k] = bar;

        auto *box = named(new TextBox(Frame1), indexedName("RgbCNo", k), colourName + QStringLiteral("の値"));
        placeTwips(box, 3000, row.top, 375, 270);
        box->setBackColor(row.boxColour);
        box->setForeColor(kWhite);
        box->setMaxLength(3);
        box->setText(kBoxDesignText);
        RgbCNo[k] = box;
    }

    // Text colour row.
    Option2 = makeOption(this, "Option2", QStringLiteral("文字色"),
                         QStringLiteral("プレビューの文字色を指定します。"));
    placeTwips(Option2, 4515, 1560, 855, 255);
    Option2->setChecked(true);
    Label2 = makeHashLabel(this, "Label2", QStringLiteral("文字色のコードの記号"));
    placeTwips(Label2, 5445, 1575, 180, 285);
    Text1 = makeHexField(this, "Text1", kTextDesignCode, QStringLiteral("文字色のコード"));
    placeTwips(Text1, 5640, 1560, 735, 270);
    Pic1 = makeSwatch(this, QStringLiteral("Pic1"), kButtonGrey, QStringLiteral("文字色の見本"),
                      [this] { return m_model->swatchColor(core::Target::Text); });
    placeTwips(Pic1, 6390, 1575, 255, 255);
    Command2 = makeButton(this, "Command2", QStringLiteral("COPY"), QStringLiteral("文字色をコピー"));
    placeTwips(Command2, 6720, 1560, 615, 285);
    Command7 = makeButton(this, "Command7", QStringLiteral("追加"),
                          QStringLiteral("文字色をパレットに追加"));
    placeTwips(Command7, 7440, 1560, 735, 255);

    // Background colour row.
    Option1 = makeOption(this, "Option1", QStringLiteral("背景色"),
                         QStringLiteral("プレビューの背景色を指定します。"));
    placeTwips(Option1, 4515, 2040, 855, 180);
    Label1 = makeHashLabel(this, "Label1", QStringLiteral("背景色のコードの記号"));
    placeTwips(Label1, 5445, 1995, 180, 285);
    Text2 = makeHexField(this, "Text2", kBackgroundDesignCode, QStringLiteral("背景色のコード"));
    placeTwips(Text2, 5640, 1995, 735, 270);
    Pic2 = makeSwatch(this, QStringLiteral("Pic2"), kWhite, QStringLiteral("背景色の見本"),
                      [this] { return m_model->swatchColor(core::Target::Background); });
    placeTwips(Pic2, 6390, 2010, 255, 255);
    Command5 = makeButton(this, "Command5", QStringLiteral("COPY"), QStringLiteral("背景色をコピー"));
    placeTwips(Command5, 6720, 1995, 615, 285);
    Command8 = makeButton(this, "Command8", QStringLiteral("追加"),
                          QStringLiteral("背景色をパレットに追加"));
    placeTwips(Command8, 7440, 2040, 735, 255);

    // User palette: four rows of ten slots, each over its selection frame.
    Frame2 = makeFrame(this, "Frame2", QStringLiteral("ユーザーパレット"));
    placeTwips(Frame2, 120, 2000, 3735, 1695);
    for (int i = 0; i < 40; ++i) {
        const double left = 120 + 360 * (i % 10);
        const double top = 240 + 360 * (i / 10);
        const QString slotName = QStringLiteral("パレット %1").arg(i + 1);
        auto *frame = named(new Shape(Shape::Kind::Rectangle, Frame2), indexedName("ColPlt_B", i),
                            slotName + QStringLiteral("の選択枠"));
        frame->setBoxTwips(left, top, 255, 255);
        frame->setBorderWidth(5);
        frame->setBorderColor(0x0000FF);
        ColPlt_B[i] = frame;
        ColPlt[i] = makeSwatch(Frame2, indexedName("ColPlt", i), kLightGrey, slotName,
                               [this, i] { return m_palette->slotValue(i); });
        placeTwips(ColPlt[i], left, top, 255, 255);
    }
    for (Shape *frame : ColPlt_B)
        frame->lower();

    Command1 = makeButton(this, "Command1", QStringLiteral("WebSafeカラーに近い色にする"));
    placeTwips(Command1, 4560, 2400, 1455, 495);

    Pic = new Label(QStringLiteral("プレビュー"), this);
    Pic->setObjectName(QStringLiteral("Pic"));
    setDescribed(Pic, QStringLiteral("プレビュー"), QAccessible::StaticText, [this] {
        return QStringLiteral("文字色 %1、背景色 %2")
            .arg(code(m_model->textColor()), code(m_model->backgroundColor()));
    });
    placeTwips(Pic, 6120, 2400, 2055, 495);
    Pic->setAlignment(Qt::AlignCenter);
    Pic->setBackColor(kWhite);
    Pic->setFixedSingleBorder(true);
    Pic->setFont(designFont(kGothic, 14.25, true));

    Command4 = makeButton(this, "Command4", QStringLiteral("製品情報"));
    placeTwips(Command4, 4680, 3000, 1095, 375);
    Command3 = makeButton(this, "Command3", QStringLiteral("画像読込"));
    placeTwips(Command3, 5880, 3000, 1095, 375);
    Command6 = makeButton(this, "Command6", QStringLiteral("終了"));
    placeTwips(Command6, 7080, 3000, 1095, 375);
    for (Button *b : {Command4, Command3, Command6})
        controls::setBackColor(b, kButtonGrey);

    CK = named(new QCheckBox(QStringLiteral("前面に表示"), this), QStringLiteral("CK"),
               QStringLiteral("前面に表示"));
    placeTwips(CK, 4680, 3480, 1695, 255);
    controls::setBackColor(CK, kLightGrey);

    // Below the visible part of the reduced window: never seen.
    Text3 = named(new TextBox(this), QStringLiteral("Text3"),
                  QStringLiteral("選んだパレットの番号"));
    placeTwips(Text3, 2040, 5400, 975, 270);
    Text3->setText(QStringLiteral("Text3"));
    // Never seen, so never reached with Tab, nor typed into.
    Text3->setFocusPolicy(Qt::NoFocus);

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer2 = new Timer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
}

} // namespace mainwindow
