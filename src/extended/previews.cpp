#include "previews.h"

#include "toolkit/colors.h"
#include "toolkit/twips.h"

#include <QPainter>

namespace {
QColor qcolor(core::ColorValue c) { return toolkit::toQColor(c).value_or(QColor(Qt::white)); }
} // namespace

ColorPreview::ColorPreview(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
}

void ColorPreview::setColors(core::ColorValue text, core::ColorValue back)
{
    if (text == m_text && back == m_back)
        return;
    m_text = text;
    m_back = back;
    update();
}

void ColorPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(contentsRect(), qcolor(m_back));
    painter.setPen(qcolor(m_text));
    painter.drawText(contentsRect(), Qt::AlignCenter, text());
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
    setText(m_level + QLatin1Char(' ') + result());
    setAccessibleDescription(result());
}

void LevelMark::paintEvent(QPaintEvent *)
{
    // The results line up in a column 1335 twips from the left edge.
    QPainter painter(this);
    const QRect r = contentsRect();
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_level);
    const int column = toolkit::twipsToPixels(1335);
    painter.setPen(m_passed ? QColor(0x00, 0x70, 0x00) : QColor(0xC0, 0x00, 0x00));
    painter.drawText(r.adjusted(column, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, result());
}
