#include "recent/recentcolours.h"

namespace recent {

bool RecentColours::add(core::ColorValue colour)
{
    const core::ColorValue c = colour & 0xFFFFFF;
    if (!m_colours.isEmpty() && m_colours.front() == c)
        return false;
    m_colours.removeOne(c);
    m_colours.prepend(c);
    if (m_colours.size() > kMax)
        m_colours.resize(kMax);
    return true;
}

QString RecentColours::toText() const
{
    QStringList codes;
    for (core::ColorValue c : m_colours)
        codes.append(core::HexCode(core::SplitRgb(c)));
    return codes.join(QLatin1Char(','));
}

RecentColours RecentColours::fromText(const QString &text)
{
    RecentColours list;
    if (text.isEmpty())
        return list;
    const QStringList codes = text.split(QLatin1Char(','));
    if (codes.size() > kMax)
        return {};
    for (const QString &code : codes) {
        if (code.size() != 6)
            return {};
        const core::CodeValues values = core::ReadCode(code);
        // ReadCode takes one-digit pieces too; a stored code has two a piece.
        for (QChar ch : code) {
            if (!(ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) && !(ch >= QLatin1Char('A') && ch <= QLatin1Char('F')))
                return {};
        }
        if (!values[0] || !values[1] || !values[2])
            return {};
        const core::ColorValue c = core::MakeRgb(*values[0], *values[1], *values[2]);
        if (list.m_colours.contains(c))
            return {};
        list.m_colours.append(c);
    }
    return list;
}

} // namespace recent
