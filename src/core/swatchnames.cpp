#include "core/swatchnames.h"

#include <QSet>

namespace core {

namespace {

bool breaksTheLine(QChar c)
{
    return c.category() == QChar::Other_Control || c == QChar(0x2028) || c == QChar(0x2029);
}

bool isHex(QChar c)
{
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
           || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

char32_t hexValue(QChar c)
{
    const char16_t u = c.unicode();
    return u <= '9' ? char32_t(u - '0') : char32_t((u | 0x20) - 'a' + 10);
}

bool isAsciiWord(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_';
}

} // namespace

QString SwatchNameAt(SwatchNames names, std::size_t i) { return i < names.size() ? names[i] : QString(); }

QString OneLineName(QStringView name)
{
    QString out = name.toString();
    for (QChar &c : out) {
        if (breaksTheLine(c))
            c = QLatin1Char(' ');
    }
    return out.trimmed();
}

QString CssEscapedName(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (QChar c : name) {
        if (c.unicode() == 0)
            out += QChar(0xFFFD);
        else if (isAsciiWord(c) || c.unicode() >= 0x80)
            out += c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            out += QStringLiteral("\\%1 ").arg(c.unicode(), 0, 16);
        else
            out += QLatin1Char('\\') + c;
    }
    return out;
}

QString CssUnescapedName(QStringView name)
{
    QString out;
    out.reserve(name.size());
    qsizetype i = 0;
    while (i < name.size()) {
        if (name[i] != QLatin1Char('\\')) {
            out += name[i++];
            continue;
        }
        ++i;
        if (i >= name.size()) {
            out += QChar(0xFFFD); // a backslash at the end, as CSS reads one
            break;
        }
        if (!isHex(name[i])) {
            out += name[i++];
            continue;
        }
        char32_t code = 0;
        for (int digits = 0; digits < 6 && i < name.size() && isHex(name[i]); ++digits)
            code = code * 16 + hexValue(name[i++]);
        // One white space ends the escape and is part of it.
        if (i < name.size() && name[i] == QLatin1Char('\r') && i + 1 < name.size() && name[i + 1] == QLatin1Char('\n'))
            i += 2;
        else if (i < name.size() && (name[i] == QLatin1Char(' ') || name[i] == QLatin1Char('\t') || name[i] == QLatin1Char('\n')
                                     || name[i] == QLatin1Char('\r') || name[i] == QLatin1Char('\f')))
            ++i;
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
            code = 0xFFFD;
        out += QString::fromUcs4(&code, 1);
    }
    return out;
}

QString SlugName(QStringView name)
{
    QString out;
    out.reserve(name.size());
    bool run = false;
    for (QChar c : name) {
        const bool kept = isAsciiWord(c) || (c.unicode() >= 0x80 && (c.isLetterOrNumber() || c.isMark() || c.isSurrogate()));
        if (kept) {
            out += c;
            run = false;
        } else if (!run) {
            out += QLatin1Char('-');
            run = true;
        }
    }
    qsizetype start = 0;
    while (start < out.size() && out[start] == QLatin1Char('-'))
        ++start;
    qsizetype end = out.size();
    while (end > start && out[end - 1] == QLatin1Char('-'))
        --end;
    return out.mid(start, end - start);
}

QString TokenKeyName(QStringView name)
{
    QString out = name.toString();
    for (QChar &c : out) {
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char('.'))
            c = QLatin1Char('-');
    }
    qsizetype start = 0;
    while (start < out.size() && out[start] == QLatin1Char('$'))
        ++start;
    return out.mid(start).trimmed();
}

QStringList SwatchKeys(SwatchNames names, std::size_t count, QString (*spell)(QStringView), QStringView prefix,
                       bool underscoreIsHyphen)
{
    auto folded = [underscoreIsHyphen](QString key) {
        if (underscoreIsHyphen)
            key.replace(QLatin1Char('_'), QLatin1Char('-'));
        return key;
    };
    QStringList keys;
    keys.reserve(qsizetype(count));
    QSet<QString> taken;
    for (std::size_t i = 0; i < count; ++i) {
        const QString spelled = spell(OneLineName(SwatchNameAt(names, i)));
        keys << spelled;
        if (spelled.isEmpty()) {
            keys.back() = prefix.toString() + QLatin1Char('-') + QString::number(i + 1);
            taken.insert(folded(keys.back()));
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const QString spelled = spell(OneLineName(SwatchNameAt(names, i)));
        if (spelled.isEmpty())
            continue;
        QString key = spelled;
        for (int n = 2; taken.contains(folded(key)); ++n)
            key = spelled + QLatin1Char('-') + QString::number(n);
        taken.insert(folded(key));
        keys[qsizetype(i)] = key;
    }
    return keys;
}

} // namespace core
