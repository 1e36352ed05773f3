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
    for (const QString &code : text.split(QLatin1Char(','))) {
        if (list.m_colours.size() == kMax)
            break;
        // Only the form toText() writes: six upper-case hexadecimal digits.
        if (code.size() != 6)
            continue;
        bool wellFormed = true;
        for (QChar ch : code)
            wellFormed = wellFormed && ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'F'));
        const core::CodeValues values = core::ReadCode(code);
        if (!wellFormed || !values[0] || !values[1] || !values[2])
            continue;
        const core::ColorValue c = core::MakeRgb(*values[0], *values[1], *values[2]);
        if (!list.m_colours.contains(c))
            list.m_colours.append(c);
    }
    return list;
}

} // namespace recent
