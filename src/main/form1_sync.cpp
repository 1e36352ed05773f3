// Colour state and synchronisation: bars, numeric boxes, hex fields, preview
// and swatches follow one another through nested change notifications; the
// two timers parse a hex field back into the boxes.
#include "form1.h"

#include "toolkit/label.h"
#include "toolkit/messageboxes.h"
#include "toolkit/optionbutton.h"
#include "toolkit/picturebox.h"
#include "toolkit/scrollbar.h"
#include "toolkit/textbox.h"
#include "toolkit/timer.h"

namespace {

constexpr int kParseDelayMs = 30;

// The value of a numeric box's text: its leading decimal digits. The boxes
// take digits only, so this is the whole text; capped so that it cannot
// overflow whatever the program wrote.
int decimalValue(const QString &text)
{
    int value = 0;
    for (const QChar ch : text) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        value = std::min(value * 10 + (ch.unicode() - u'0'), 1000000);
    }
    return value;
}

QString decimalText(int value) { return QString::number(value); }

} // namespace

void Form1::connectSync()
{
    for (int k = 0; k < 3; ++k) {
        connect(Scr[k], &toolkit::ScrollBar::changed, this, [this, k] { Scr_Change(k); });
        connect(Scr[k], &toolkit::ScrollBar::scrolled, this, [this, k] { Scr_Scroll(k); });
        connect(RgbCNo[k], &toolkit::TextBox::changed, this, [this, k] { RgbCNo_Change(k); });
    }
    connect(Text1, &toolkit::TextBox::changed, this, &Form1::Text1_Change);
    connect(Text2, &toolkit::TextBox::changed, this, &Form1::Text2_Change);
    connect(Text1, &toolkit::TextBox::clicked, this, &Form1::Text1_Click);
    connect(Text2, &toolkit::TextBox::clicked, this, &Form1::Text2_Click);
    connect(Timer1, &toolkit::Timer::tick, this, &Form1::Timer1_Timer);
    connect(Timer2, &toolkit::Timer::tick, this, &Form1::Timer2_Timer);
    connect(Option1, &toolkit::OptionButton::mouseUp, this, &Form1::Option1_MouseUp);
    connect(Option2, &toolkit::OptionButton::mouseUp, this, &Form1::Option2_MouseUp);
}

void Form1::Scr_Change(int /*index*/)
{
    // All three bars are taken each time, whichever moved.
    for (int k = 0; k < 3; ++k)
        RgbCNo[k]->setText(decimalText(Scr[k]->value()));
    Rm1 = Scr[0]->value();
    Gm1 = Scr[1]->value();
    Bm1 = Scr[2]->value();
    const core::ColorValue colour = barsColor();
    if (CaraBg == core::Target::Text) {
        Pic->setForeColor(colour);
        Pic1->setBackColor(colour);
    } else {
        Pic->setBackColor(colour);
        Pic2->setBackColor(colour);
    }
    Sinsu();
}

void Form1::Scr_Scroll(int index) { Scr_Change(index); }

void Form1::RgbCNo_Change(int index)
{
    toolkit::TextBox *box = RgbCNo[index];
    if (box->text().isEmpty())
        return;
    if (decimalValue(box->text()) > 255) {
        toolkit::msgBox(QStringLiteral("数値は0～255までの間です。"));
        box->setText(QStringLiteral("255")); // runs this handler again, nested
    }
    Scr[index]->setValue(decimalValue(box->text()));
    Sinsu();
}

void Form1::Sinsu()
{
    Rh = core::HexText(Rm1);
    Gh = core::HexText(Gm1);
    Bh = core::HexText(Bm1);
    (CaraBg == core::Target::Text ? Text1 : Text2)->setText(Rh + Gh + Bh);
}

void Form1::codeFromColo()
{
    const core::Rgb c = core::SplitRgb(Colo);
    R = c.R;
    G = c.G;
    B = c.B;
    Rh = core::HexText(R);
    Gh = core::HexText(G);
    Bh = core::HexText(B);
    (CaraBg == core::Target::Text ? Text1 : Text2)->setText(Rh + Gh + Bh);
}

void Form1::barsFromRgb()
{
    Scr[0]->setValue(R);
    Scr[1]->setValue(G);
    Scr[2]->setValue(B);
}

void Form1::Text1_Change() { Timer1->setInterval(kParseDelayMs); }
void Form1::Text2_Change() { Timer2->setInterval(kParseDelayMs); }

void Form1::Timer1_Timer() { parseTargetField(Timer1, Text1, QStringLiteral("000000")); }
void Form1::Timer2_Timer() { parseTargetField(Timer2, Text2, QStringLiteral("FFFFFF")); }

void Form1::parseTargetField(toolkit::Timer *timer, toolkit::TextBox *ownField,
                             const QString &resetCode)
{
    {
        const core::CodeValues values =
            core::ReadCode((CaraBg == core::Target::Text ? Text1 : Text2)->text());
        for (int k = 0; k < 3; ++k) {
            const std::optional<int> value = values[k];
            if (!value) {
                // The timer keeps running: its next tick parses the target again.
                toolkit::msgBox(QStringLiteral("数値を変換できない文字列が含まれています。"),
                                toolkit::kMbOk, QStringLiteral("エラー"));
                ownField->setText(resetCode);
                return;
            }
            RgbCNo[k]->setText(decimalText(*value));
        }
        const core::ColorValue colour = barsColor();
        if (CaraBg == core::Target::Text) {
            Pic->setForeColor(colour);
            Pic1->setBackColor(colour);
        } else {
            Pic->setBackColor(colour);
            Pic2->setBackColor(colour);
        }
    }
    timer->setInterval(0);
}

void Form1::Option1_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    switchTargetByOption(core::Target::Background, Option1, Text2);
}

void Form1::Option2_MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, double, double)
{
    switchTargetByOption(core::Target::Text, Option2, Text1);
}

void Form1::switchTargetByOption(core::Target target, toolkit::OptionButton *option, toolkit::TextBox *field)
{
    CaraBg = target;
    if (!option->isChecked())
        return;
    const core::CodeValues read = core::ReadCode(field->text());
    std::array<int, 3> values{};
    for (int k = 0; k < 3; ++k) {
        const std::optional<int> value = read[k];
        if (!value) {
            // The fields only hold codes that convert; should one not, the bars
            // stay as they are and the user is told, rather than loading part.
            toolkit::msgBox(QStringLiteral("数値を変換できない文字列が含まれています。"),
                            toolkit::kMbOk, QStringLiteral("エラー"));
            return;
        }
        values[k] = *value;
    }
    for (int k = 0; k < 3; ++k)
        Scr[k]->setValue(values[k]);
}

void Form1::Text1_Click()
{
    CaraBg = core::Target::Text;
    Option2->setChecked(true);
}

void Form1::Text2_Click()
{
    CaraBg = core::Target::Background;
    Option1->setChecked(true);
}
