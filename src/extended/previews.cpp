#include "extended/previews.h"

#include "core/contrast.h"
#include "controls/colors.h"
#include "controls/twips.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

namespace extended {

namespace {

// AA for body text, the first of the contrast row's levels.
const double kAaBody = core::kContrastMarks[0].threshold;

QColor qcolor(core::ColorValue c) { return controls::toQColor(c).value_or(QColor(Qt::white)); }

// Read-only text for assistive technology, described by the widget's value.
class DescribedAccessible : public QAccessibleWidget
{
public:
    explicit DescribedAccessible(DescribedValue *w)
        : QAccessibleWidget(w, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const DescribedValue *>(widget())->description();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *describedFactory(const QString &key, QObject *object)
{
    // Qt asks with the class names, its namespace included.
    if (key == QLatin1String(RatioReadOut::staticMetaObject.className())
        || key == QLatin1String(ColorPreview::staticMetaObject.className()))
        if (auto *w = qobject_cast<DescribedValue *>(object))
            return new DescribedAccessible(w);
    return nullptr;
}

void installFactoryOnce()
{
    static const bool installed = [] {
        QAccessible::installFactory(describedFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void DescribedValue::descriptionChanged()
{
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&event);
    }
}

RatioReadOut::RatioReadOut(QWidget *parent)
    : DescribedValue(parent)
{
    installFactoryOnce();
}

void RatioReadOut::setRatio(double ratio)
{
    const long hundredths = core::RatioHundredths(ratio);
    if (hundredths == m_hundredths)
        return;
    m_hundredths = hundredths;
    update();
    descriptionChanged();
}

QString RatioReadOut::text() const
{
    return m_hundredths < 0 ? QString() : core::HundredthsText(m_hundredths);
}

void RatioReadOut::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect(), Qt::AlignCenter, text());
}

ColorPreview::ColorPreview(const QString &caption, const QString &text, QWidget *parent)
    : DescribedValue(parent)
    , m_caption(caption)
    , m_text(text)
{
    installFactoryOnce();
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAccessibleName(caption);
}

void ColorPreview::setColors(core::ColorValue text, core::ColorValue back)
{
    if (text == m_textColor && back == m_backColor)
        return;
    m_textColor = text;
    m_backColor = back;
    const double ratio = core::ContrastRatio(text, back);
    m_hundredths = core::RatioHundredths(ratio);
    m_passesAa = core::MeetsLevel(ratio, kAaBody);
    update();
    descriptionChanged();
}

void ColorPreview::setBoxFont(const QFont &font)
{
    m_boxFont = font;
    update();
}

QString ColorPreview::ratioText() const { return core::HundredthsText(m_hundredths); }

QString ColorPreview::aaMark() const
{
    return m_passesAa ? QStringLiteral("✓ AA") : QStringLiteral("✗ AA");
}

QString ColorPreview::description() const
{
    return QStringLiteral("文字色 %1、背景色 %2、コントラスト比 %3、%4")
        .arg(core::HexCode(core::SplitRgb(m_textColor)), core::HexCode(core::SplitRgb(m_backColor)),
             ratioText(), aaMark());
}

QRect ColorPreview::captionRect() const
{
    return {0, 0, width(), controls::twipsToPixels(kCaptionTwips)};
}

QRect ColorPreview::ratioRect() const
{
    const int top = controls::twipsToPixels(kCaptionTwips + kBoxTwips);
    return {0, top, width(), height() - top};
}

void ColorPreview::resizeEvent(QResizeEvent *event)
{
    DescribedValue::resizeEvent(event);
    setFrameRect(QRect(0, captionRect().bottom() + 1, width(), ratioRect().top() - captionRect().bottom() - 1));
}

void ColorPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(captionRect(), Qt::AlignCenter, m_caption);
    painter.drawText(ratioRect(), Qt::AlignCenter, ratioText() + QStringLiteral("  ") + aaMark());
    const QRect box = contentsRect();
    painter.fillRect(box, qcolor(m_backColor));
    painter.setPen(qcolor(m_textColor));
    painter.setFont(m_boxFont);
    painter.drawText(box, Qt::AlignCenter, m_text);
    drawFrame(&painter);
}

const QString LevelMark::kPass = QStringLiteral("✓ 合格");
const QString LevelMark::kFail = QStringLiteral("✗ 不合格");

LevelMark::LevelMark(const QString &level, QWidget *parent)
    : QLabel(parent)
    , m_level(level)
{
    setAccessibleName(level);
    present(false);
}

QString LevelMark::result() const { return m_passed ? kPass : kFail; }

void LevelMark::setPassed(bool passed)
{
    if (passed != m_passed)
        present(passed);
}

void LevelMark::present(bool passed)
{
    m_passed = passed;
    // Painted from m_level and m_passed: a label text would be laid out anew
    // on every flip during a drag, for nothing.
    update();
    setAccessibleDescription(result());
}

void LevelMark::paintEvent(QPaintEvent *)
{
    // The results line up in a column 1335 twips from the left edge.
    QPainter painter(this);
    const QRect r = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_level);
    const int column = controls::twipsToPixels(1335);
    // About 6 : 1 on the panel's E0E0E0, so that the anti-aliased strokes
    // still stand at 4.5 : 1 or more.
    painter.setPen(m_passed ? QColor(0x00, 0x60, 0x00) : QColor(0xA8, 0x00, 0x00));
    painter.drawText(r.adjusted(column, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, result());
}

} // namespace extended
