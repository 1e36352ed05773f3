// Colour state and synchronisation: bars, numeric boxes, hex fields, preview
// and swatches follow one another through nested change notifications; the
// two timers parse a hex field back into the boxes.
#include "main/colormodel.h"

#include "controls/label.h"
#include "desktop/messageboxes.h"
#include "controls/optionbutton.h"
#include "controls/picturebox.h"
#include "controls/scrollbar.h"
#include "controls/textbox.h"
#include "desktop/timer.h"

namespace mainwindow {

using core::Target;

namespace {

constexpr int kParseDelayMs = 30;

const QString kUnconvertible = QStringLiteral("数値を変換できない文字列が含まれています。");
const QString kErrorTitle = QStringLiteral("エラー");

// What a failed parse of a colour's field resets that field to.
QString resetCode(Target field)
{
    return field == Target::Text ? QStringLiteral("000000") : QStringLiteral("FFFFFF");
}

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

ColorModel::Batch::Batch(ColorModel &model)
    : m_model(model)
{
    if (m_model.m_batchDepth++ == 0)
        m_model.m_before = m_model.seen();
}

ColorModel::Batch::~Batch()
{
    if (--m_model.m_batchDepth != 0)
        return;
    m_model.settleOriginals();
    if (m_model.seen() != m_model.m_before)
        Q_EMIT m_model.changed();
}

ColorModel::ColorModel(const Controls &controls, QObject *parent)
    : QObject(parent)
    , m_preview(controls.preview)
    , m_bars(controls.bars)
    , m_boxes(controls.boxes)
    , m_text(controls.text)
    , m_background(controls.background)
    , m_boxTexts{controls.boxText, controls.boxText, controls.boxText}
    , m_textCode(controls.text.code)
    , m_backgroundCode(controls.background.code)
    , m_textColor(controls.textColor)
    , m_backgroundColor(controls.backgroundColor)
    , m_textSwatch(controls.text.swatchColor)
    , m_backgroundSwatch(controls.background.swatchColor)
{
    for (int k = 0; k < 3; ++k) {
        // Each value is kept before its handler runs, so that the handler and
        // the nested ones it causes see what the control now holds. Change and
        // Scroll of a bar run the same steps.
        const auto barMoved = [this, k](int value) {
            m_barValues[size_t(k)] = value;
            Scr_Change(k);
        };
        connect(m_bars[k], &controls::ScrollBar::changed, this, barMoved);
        connect(m_bars[k], &controls::ScrollBar::scrolled, this, barMoved);
        connect(m_boxes[k], &controls::TextBox::changed, this, [this, k](const QString &text) {
            m_boxTexts[size_t(k)] = text;
            RgbCNo_Change(k);
        });
    }
    for (const Target which : {Target::Text, Target::Background}) {
        const Colour &c = colour(which);
        connect(c.field, &controls::TextBox::changed, this, [this, which](const QString &text) {
            (which == Target::Text ? m_textCode : m_backgroundCode) = text;
            Text_Change(which);
        });
        connect(c.field, &controls::TextBox::clicked, this, [this, which] { Text_Click(which); });
        connect(c.timer, &desktop::Timer::tick, this, [this, which] { Timer_Timer(which); });
        connect(c.option, &controls::OptionButton::mouseUp, this,
                [this, which] { Option_MouseUp(which); });
    }
}

ColorModel::Seen ColorModel::seen() const
{
    return {m_textColor, m_backgroundColor, m_target, original(Target::Text),
            original(Target::Background)};
}

std::optional<core::WideColor> ColorModel::original(Target which) const
{
    // A colour applied through its field arrives with the field's deferred
    // parse; until then the colour shown is still the one before.
    if (const std::optional<Kept> &k = kept(which); k && previewColor(which) == k->code)
        return k->colour;
    return std::nullopt;
}

void ColorModel::settleOriginals()
{
    for (const Target which : {Target::Text, Target::Background}) {
        std::optional<Kept> &k = kept(which);
        if (!k)
            continue;
        const core::CodeValues values = core::ReadCode(code(which));
        const bool whole = code(which).size() == 6 && values[0] && values[1] && values[2];
        if (!whole || core::MakeRgb(*values[0], *values[1], *values[2]) != k->code)
            k.reset();
    }
}

void ColorModel::dropOriginal()
{
    const Batch batch(*this);
    kept(m_target).reset();
}

void ColorModel::setPreviewColor(Target which, core::ColorValue c)
{
    // The label refuses what is no colour; the value follows what it shows.
    if (which == Target::Text) {
        if (m_preview->setForeColor(c))
            m_textColor = c;
    } else {
        if (m_preview->setBackColor(c))
            m_backgroundColor = c;
    }
}

void ColorModel::setSwatchColor(Target which, core::ColorValue c)
{
    if (colour(which).swatch->setBackColor(c))
        (which == Target::Text ? m_textSwatch : m_backgroundSwatch) = c;
}

core::ColorValue ColorModel::barsColor() const
{
    return core::MakeRgb(m_barValues[0], m_barValues[1], m_barValues[2]);
}

void ColorModel::startUp()
{
    const Batch batch(*this);
    m_target = Target::Text;
    for (controls::ScrollBar *bar : m_bars)
        bar->setValue(0);
    setPreviewColor(Target::Background, core::kWhite);
    m_state.Rm1 = m_barValues[0];
    m_state.Gm1 = m_barValues[1];
    m_state.Bm1 = m_barValues[2];
    Sinsu();
    for (controls::TextBox *box : m_boxes)
        box->setText(QStringLiteral("0"));
}

void ColorModel::selectTarget(Target target)
{
    const Batch batch(*this);
    m_target = target;
    // Selecting it from the program runs no handler of the option button.
    colour(target).option->setChecked(true);
}

void ColorModel::show(core::ColorValue c, Show shown)
{
    const Batch batch(*this);
    setPreviewColor(m_target, c);
    if (shown == Show::PreviewAndSwatch)
        setSwatchColor(m_target, c);
}

void ColorModel::writeCode(const QString &code) { colour(m_target).field->setText(code); }

void ColorModel::enterCode(Target field, const QString &code)
{
    const Batch batch(*this);
    kept(field).reset();
    colour(field).field->setText(code);
}

void ColorModel::applyColor(core::ColorValue c)
{
    const Batch batch(*this);
    kept(m_target).reset();
    writeCode(core::HexCode(core::SplitRgb(c)));
}

void ColorModel::applyColor(core::ColorValue c, const std::optional<core::WideColor> &original)
{
    const Batch batch(*this);
    applyColor(c);
    if (original && c >= 0 && c <= 0xFFFFFF)
        kept(m_target) = Kept{c, *original};
}

void ColorModel::pickColor(core::ColorValue c, bool drag, const std::optional<core::WideColor> &original)
{
    const Batch batch(*this);
    pick(c, Show::PreviewAndSwatch, drag);
    if (original && c >= 0 && c <= 0xFFFFFF)
        kept(m_target) = Kept{c, *original};
}

void ColorModel::pick(core::ColorValue c, Show shown, bool drag)
{
    const Batch batch(*this);
    kept(m_target).reset();
    // Off the picture the read gives -1, which no control takes: the preview
    // (and swatch) keep their colour, while the rest takes -1 as white.
    show(c, shown);
    if (drag)
        m_state.DD = 1;
    applyColor(c);
    barsFromRgb(core::SplitRgb(c));
}

void ColorModel::endDrag() { m_state.DD = 0; }

void ColorModel::setPair(core::ColorValue text, core::ColorValue background, Target target,
                         const std::optional<core::WideColor> &textOriginal,
                         const std::optional<core::WideColor> &backgroundOriginal)
{
    const Batch batch(*this);
    const Target other = target == Target::Text ? Target::Background : Target::Text;
    for (const Target which : {other, target}) {
        const bool isText = which == Target::Text;
        selectTarget(which);
        pickColor(isText ? text : background, false, isText ? textOriginal : backgroundOriginal);
    }
}

void ColorModel::swapColors()
{
    setPair(m_backgroundColor, m_textColor, m_target, original(Target::Background),
            original(Target::Text));
}

history::PairState ColorModel::pair() const
{
    return {m_textColor, m_backgroundColor, m_target, original(Target::Text),
            original(Target::Background)};
}

void ColorModel::restorePair(const history::PairState &s)
{
    setPair(s.text, s.background, s.target, s.textOriginal, s.backgroundOriginal);
}

void ColorModel::barsFromRgb(const core::Rgb &rgb)
{
    m_bars[0]->setValue(rgb.R);
    m_bars[1]->setValue(rgb.G);
    m_bars[2]->setValue(rgb.B);
}

void ColorModel::Scr_Change(int /*index*/)
{
    const Batch batch(*this);
    // All three bars are taken each time, whichever moved.
    for (int k = 0; k < 3; ++k)
        m_boxes[k]->setText(decimalText(m_barValues[size_t(k)]));
    m_state.Rm1 = m_barValues[0];
    m_state.Gm1 = m_barValues[1];
    m_state.Bm1 = m_barValues[2];
    show(barsColor(), Show::PreviewAndSwatch);
    Sinsu();
}

void ColorModel::RgbCNo_Change(int index)
{
    const Batch batch(*this);
    const QString &text = m_boxTexts[size_t(index)];
    if (text.isEmpty())
        return;
    if (decimalValue(text) > 255) {
        desktop::msgBox(QStringLiteral("数値は0～255までの間です。"));
        m_boxes[index]->setText(QStringLiteral("255")); // runs this handler again, nested
    }
    m_bars[index]->setValue(decimalValue(m_boxTexts[size_t(index)]));
    Sinsu();
}

void ColorModel::Sinsu()
{
    writeCode(core::HexText(m_state.Rm1) + core::HexText(m_state.Gm1) + core::HexText(m_state.Bm1));
}

void ColorModel::Text_Change(Target field) { colour(field).timer->setInterval(kParseDelayMs); }

void ColorModel::Text_Click(Target field) { selectTarget(field); }

bool ColorModel::parseField()
{
    const Batch batch(*this);
    const core::CodeValues values = core::ReadCode(code(m_target));
    for (int k = 0; k < 3; ++k) {
        if (!values[k]) {
            // The boxes written before keep their new texts.
            desktop::msgBox(kUnconvertible, desktop::kMbOk, kErrorTitle);
            return false;
        }
        m_boxes[k]->setText(decimalText(*values[k]));
    }
    show(barsColor(), Show::PreviewAndSwatch);
    return true;
}

void ColorModel::Timer_Timer(Target field)
{
    const Batch batch(*this);
    // Each tick parses the current target's field, whichever field started it;
    // a failure resets the timer's own field and keeps the timer running, so
    // the next tick parses again.
    if (!parseField()) {
        colour(field).field->setText(resetCode(field));
        return;
    }
    colour(field).timer->setInterval(0);
}

void ColorModel::Option_MouseUp(Target option)
{
    const Batch batch(*this);
    m_target = option;
    const Colour &c = colour(option);
    if (!c.option->isChecked())
        return;
    const core::CodeValues values = core::ReadCode(code(option));
    for (const std::optional<int> &value : values) {
        if (!value) {
            // The fields only hold codes that convert; should one not, the bars
            // stay as they are and the user is told, rather than loading part.
            desktop::msgBox(kUnconvertible, desktop::kMbOk, kErrorTitle);
            return;
        }
    }
    for (int k = 0; k < 3; ++k)
        m_bars[k]->setValue(*values[k]);
}

} // namespace mainwindow
