#include "core/csspalette.h"

#include "core/csspaint.h"
#include "core/swatchnames.h"

#include <algorithm>

namespace core {

namespace {

// The text without its comments, each one a space as CSS reads it; an
// unclosed comment runs to the end.
QString withoutComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        if (text[i] == QLatin1Char('/') && i + 1 < n && text[i + 1] == QLatin1Char('*')) {
            const qsizetype end = text.indexOf(QLatin1String("*/"), i + 2);
            out += QLatin1Char(' ');
            if (end < 0)
                break;
            i = end + 2;
            continue;
        }
        out += text[i++];
    }
    return out;
}

// Past a quoted string that starts at i (its quote), to just after its end.
qsizetype pastString(const QString &text, qsizetype i)
{
    const QChar quote = text[i++];
    while (i < text.size()) {
        if (text[i] == QLatin1Char('\\'))
            i += 2;
        else if (text[i++] == quote)
            break;
    }
    return std::min(i, text.size());
}

// A property's name as written, without the white space around it; an
// escaped space at its end is part of it.
QStringView nameText(QStringView name)
{
    while (!name.isEmpty() && name.front().isSpace())
        name = name.sliced(1);
    while (name.size() > 1 && name.back().isSpace() && name[name.size() - 2] != QLatin1Char('\\'))
        name.chop(1);
    return name;
}

} // namespace

SwatchReading ReadCssPalette(QByteArrayView bytes)
{
    QString text = QString::fromUtf8(bytes);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QString css = withoutComments(text);
    const qsizetype n = css.size();

    SwatchReading reading;
    bool declarationMayStart = true;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = css[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = pastString(css, i);
            declarationMayStart = false;
            continue;
        }
        if (c == QLatin1Char('{') || c == QLatin1Char('}') || c == QLatin1Char(';')) {
            declarationMayStart = true;
            ++i;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (!declarationMayStart || c != QLatin1Char('-') || i + 1 >= n || css[i + 1] != QLatin1Char('-')) {
            declarationMayStart = false;
            ++i;
            continue;
        }
        // A custom property: its name up to the colon, its value up to the
        // ";" or "}" outside brackets and strings.
        const qsizetype start = i;
        qsizetype colon = -1;
        qsizetype end = i;
        int depth = 0;
        while (end < n) {
            const QChar e = css[end];
            if (e == QLatin1Char('\\') && colon < 0) {
                end = std::min(end + 2, n); // an escaped character of the name
                continue;
            }
            if (e == QLatin1Char('"') || e == QLatin1Char('\'')) {
                end = pastString(css, end);
                continue;
            }
            if (e == QLatin1Char(':') && colon < 0)
                colon = end;
            if (e == QLatin1Char('(') || e == QLatin1Char('['))
                ++depth;
            else if ((e == QLatin1Char(')') || e == QLatin1Char(']')) && depth > 0)
                --depth;
            else if (depth == 0 && (e == QLatin1Char(';') || e == QLatin1Char('}')))
                break;
            ++end;
        }
        i = end;
        declarationMayStart = false;
        if (colon < 0)
            continue;
        const QString name = CssUnescapedName(nameText(QStringView(css).mid(start + 2, colon - start - 2)));
        const QStringView value = QStringView(css).mid(colon + 1, end - colon - 1);
        if (name.isEmpty() || value.trimmed().isEmpty())
            continue;
        const CssPaintResult painted = PaintCssColor(value, CssLayer::Background, Rgb{255, 255, 255});
        if (painted.paint)
            reading.swatches.append({painted.paint->color, name});
    }
    if (reading.swatches.isEmpty())
        return {{}, QStringLiteral("色として読めるカスタムプロパティ（--名前: 色;）がひとつもありません。"), {}};
    return reading;
}

} // namespace core
