#include "extended/namereadout.h"

#include "controls/accessible.h"
#include "core/nearestname.h"

#include <QPainter>

namespace extended {

NameReadOut::NameReadOut(const ExtendedHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("CssName"));
    controls::setDescribed(this, QStringLiteral("CSSの名前"), QAccessible::StaticText, [this] { return text(); });
    hide();
}

void NameReadOut::refresh()
{
    const core::ColorValue c =
        (m_host.target() == core::Target::Text ? m_host.textColor() : m_host.backgroundColor()) & 0xFFFFFF;
    if (c == m_colour)
        return;
    m_colour = c;
    update();
    controls::descriptionChanged(this);
}

QString NameReadOut::text() const
{
    if (m_colour < 0)
        return {};
    if (m_named != m_colour) {
        m_named = m_colour;
        m_text = core::NearestNameText(core::NearestNamedColor(core::SplitRgb(m_colour)));
    }
    return m_text;
}

void NameReadOut::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect(), Qt::AlignVCenter | Qt::AlignLeft, text());
}

} // namespace extended
