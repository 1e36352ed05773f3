#include "recent/recentswatch.h"

#include "controls/colors.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace recent {

RecentSwatch::RecentSwatch(int number, QWidget *parent)
    : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("Recent(%1)").arg(number - 1));
    setAccessibleName(QStringLiteral("最近の色 %1").arg(number));
    setAccessibleDescription(QStringLiteral("空き"));
    setFocusPolicy(Qt::StrongFocus);
    setEnabled(false);
}

void RecentSwatch::setColour(std::optional<core::ColorValue> colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    setEnabled(colour.has_value());
    const QString code = colour ? core::HexCode(core::SplitRgb(*colour)) : QStringLiteral("空き");
    setAccessibleDescription(code);
    setToolTip(colour ? code : QString());
    update();
}

void RecentSwatch::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect box = rect().adjusted(1, 1, -2, -2);
    // The sunken edge of the program's swatches: a dark line above and left.
    p.setPen(QColor(0x76, 0x76, 0x76));
    p.drawRect(box);
    if (m_colour)
        p.fillRect(box.adjusted(1, 1, 0, 0), controls::toQColor(*m_colour).value_or(Qt::white));
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace recent
