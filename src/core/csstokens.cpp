#include "core/csstokens.h"

#include "core/colorvalue.h"

#include <charconv>
#include <cfloat>

namespace core {

namespace {

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
// NUL stands for U+FFFD, as CSS's preprocessing makes it; any other code unit
// beyond ASCII belongs to a name.
bool isNameStart(char16_t c) { return isLetter(c) || c == u'_' || (c >= 0x80 && c != 0xFFFF) || c == 0; }
bool isName(char16_t c) { return isNameStart(c) || isDigit(c) || c == u'-'; }
bool isSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f'; }
bool isNewline(char16_t c) { return c == u'\n' || c == u'\r' || c == u'\f'; }

class Tokenizer
{
public:
    Tokenizer(QStringView text, QString *names) : m_text(text), m_names(names) {}

    bool run(CssTokens &tokens, QString *error);

private:
    char16_t at(qsizetype i) const { return i < m_text.size() ? m_text[i].unicode() : char16_t(0xFFFF); }
    bool startsIdent(qsizetype i) const;
    bool startsNumber(qsizetype i) const;
    bool startsEscape(qsizetype i) const;
    qsizetype nameEnd(qsizetype i) const;
    QStringView name(qsizetype start, qsizetype *end);
    qsizetype escapeEnd(qsizetype i, char32_t *codePoint) const;
    CssToken numeric();
    double numberValue(qsizetype start, qsizetype end) const;

    QStringView m_text;
    QString *m_names;
    qsizetype m_pos = 0;
};

// at() gives U+FFFF past the end, which is no name character (in the text,
// U+FFFF is a Delim), so every scan stops there.
bool Tokenizer::startsIdent(qsizetype i) const
{
    if (i >= m_text.size())
        return false;
    const char16_t c = at(i);
    if (c == u'-')
        return i + 1 < m_text.size() && (isNameStart(at(i + 1)) || at(i + 1) == u'-' || startsEscape(i + 1));
    return isNameStart(c) || startsEscape(i);
}

// A backslash not followed by a line break; one at the end of the text
// escapes its end, which reads as U+FFFD.
bool Tokenizer::startsEscape(qsizetype i) const
{
    return i < m_text.size() && at(i) == u'\\' && !(i + 1 < m_text.size() && isNewline(at(i + 1)));
}

// Past the escape that starts with the backslash at i, and the code point it
// stands for: up to six hexadecimal digits and one white space after them
// (zero, a surrogate or beyond Unicode give U+FFFD), else the next character.
qsizetype Tokenizer::escapeEnd(qsizetype i, char32_t *codePoint) const
{
    ++i;
    if (i >= m_text.size()) {
        *codePoint = 0xFFFD;
        return i;
    }
    if (HexDigit(at(i)) >= 0) {
        char32_t v = 0;
        for (int n = 0; n < 6 && i < m_text.size() && HexDigit(at(i)) >= 0; ++n, ++i)
            v = v * 16 + char32_t(HexDigit(at(i)));
        if (at(i) == u'\r' && at(i + 1) == u'\n')
            i += 2;
        else if (i < m_text.size() && isSpace(at(i)))
            ++i;
        *codePoint = v == 0 || (v >= 0xD800 && v <= 0xDFFF) || v > 0x10FFFF ? 0xFFFD : v;
        return i;
    }
    const char16_t c = at(i);
    if (QChar::isHighSurrogate(c) && i + 1 < m_text.size() && QChar::isLowSurrogate(at(i + 1))) {
        *codePoint = QChar::surrogateToUcs4(c, at(i + 1));
        return i + 2;
    }
    // A NUL stands for U+FFFD here too.
    *codePoint = c == 0 ? 0xFFFD : c;
    return i + 1;
}

// The name from start on, its escapes read; *end is past it. A name without
// escapes is a view of the text itself, one with them a view of m_names,
// which was given room for the whole text at once so that it never moves.
QStringView Tokenizer::name(qsizetype start, qsizetype *end)
{
    qsizetype i = nameEnd(start);
    if (!startsEscape(i)) {
        *end = i;
        return m_text.sliced(start, i - start);
    }
    if (m_names->capacity() < m_text.size())
        m_names->reserve(m_text.size());
    const qsizetype first = m_names->size();
    m_names->append(m_text.sliced(start, i - start));
    for (;;) {
        if (isName(at(i))) {
            m_names->append(QChar(at(i++)));
        } else if (startsEscape(i)) {
            char32_t codePoint = 0;
            i = escapeEnd(i, &codePoint);
            // An escape is never shorter in the text than what it stands for.
            const char32_t units[] = {codePoint};
            m_names->append(QString::fromUcs4(units, 1));
        } else {
            break;
        }
    }
    *end = i;
    return QStringView(*m_names).sliced(first, m_names->size() - first);
}

bool Tokenizer::startsNumber(qsizetype i) const
{
    char16_t c = at(i);
    if (c == u'+' || c == u'-')
        c = at(++i);
    if (isDigit(c))
        return true;
    return c == u'.' && isDigit(at(i + 1));
}

qsizetype Tokenizer::nameEnd(qsizetype i) const
{
    while (isName(at(i)))
        ++i;
    return i;
}

// A number of at most 15 significant digits and a decimal exponent of at
// most 22 either way is exact in integers and powers of ten, so one division
// or multiplication rounds it correctly; others go to from_chars.
double Tokenizer::numberValue(qsizetype start, qsizetype end) const
{
    qsizetype i = start;
    const bool negative = at(i) == u'-';
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    long long mantissa = 0;
    int digits = 0, exponent = 0;
    bool fast = true;
    for (; i < end && at(i) != u'e' && at(i) != u'E'; ++i) {
        if (at(i) == u'.')
            continue;
        if (mantissa == 0 && at(i) == u'0') {
            // leading zeros count for nothing but the place of the point
        } else if (++digits > 15) {
            fast = false;
            break;
        } else {
            mantissa = mantissa * 10 + (at(i) - u'0');
        }
    }
    if (fast) {
        // Digits after the point move the exponent down.
        const qsizetype point = m_text.sliced(start, end - start).indexOf(u'.');
        if (point >= 0) {
            qsizetype k = start + point + 1;
            while (k < end && isDigit(at(k))) {
                --exponent;
                ++k;
            }
        }
        if (i < end) { // the exponent
            ++i;
            const bool down = at(i) == u'-';
            if (at(i) == u'+' || at(i) == u'-')
                ++i;
            int e = 0;
            for (; i < end && e < 10000; ++i)
                e = e * 10 + (at(i) - u'0');
            exponent += down ? -e : e;
        }
        static constexpr double kTens[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        if (mantissa == 0)
            return 0.0;
        if (exponent >= -22 && exponent <= 22) {
            const double m = double(mantissa);
            const double v = exponent < 0 ? m / kTens[-exponent] : m * kTens[exponent];
            return negative ? -v : v;
        }
    }
    // from_chars reads no "+" and no locale. The digits are ASCII.
    QVarLengthArray<char, 64> ascii;
    bool negativeExponent = false;
    for (qsizetype k = start; k < end; ++k) {
        if (at(k) != u'+')
            ascii.push_back(char(at(k)));
        negativeExponent |= (at(k) == u'e' || at(k) == u'E') && at(k + 1) == u'-';
    }
    double value = 0;
    const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    // Too small is 0; too large is the largest finite number.
    if (result.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : (ascii.front() == '-' ? -DBL_MAX : DBL_MAX);
    return value;
}

CssToken Tokenizer::numeric()
{
    const qsizetype start = m_pos;
    qsizetype i = m_pos;
    if (at(i) == u'+' || at(i) == u'-')
        ++i;
    while (isDigit(at(i)))
        ++i;
    if (at(i) == u'.' && isDigit(at(i + 1))) {
        i += 2;
        while (isDigit(at(i)))
            ++i;
    }
    if ((at(i) == u'e' || at(i) == u'E')
        && (isDigit(at(i + 1)) || ((at(i + 1) == u'+' || at(i + 1) == u'-') && isDigit(at(i + 2))))) {
        i += 2;
        while (isDigit(at(i)))
            ++i;
    }
    CssToken token;
    token.value = numberValue(start, i);
    if (startsIdent(i)) {
        token.kind = CssToken::Dimension;
        token.unit = name(i, &i);
    } else if (at(i) == u'%') {
        ++i;
        token.kind = CssToken::Percentage;
    } else {
        token.kind = CssToken::Number;
    }
    token.source = m_text.sliced(start, i - start);
    token.text = token.source;
    m_pos = i;
    return token;
}

bool Tokenizer::run(CssTokens &tokens, QString *error)
{
    tokens.clear();
    while (m_pos < m_text.size()) {
        const char16_t c = at(m_pos);
        if (isSpace(c)) {
            ++m_pos;
            continue;
        }
        if (c == u'/' && at(m_pos + 1) == u'*') {
            const qsizetype close = m_text.indexOf(u"*/", m_pos + 2);
            if (close < 0) {
                *error = QStringLiteral("コメント「/*」が「*/」で閉じられていません。");
                return false;
            }
            m_pos = close + 2;
            continue;
        }
        if (startsNumber(m_pos)) {
            tokens.push_back(numeric());
            continue;
        }
        CssToken token;
        const qsizetype start = m_pos;
        if (startsIdent(m_pos)) {
            token.text = name(m_pos, &m_pos);
            token.kind = CssToken::Ident;
            if (at(m_pos) == u'(') {
                ++m_pos;
                token.kind = CssToken::Function;
            }
        } else if (c == u'#' && (isName(at(m_pos + 1)) || startsEscape(m_pos + 1))) {
            token.kind = CssToken::Hash;
            token.text = name(m_pos + 1, &m_pos);
        } else {
            // A surrogate pair stays one token, so a message never splits it.
            m_pos += QChar::isHighSurrogate(c) && QChar::isLowSurrogate(at(m_pos + 1)) ? 2 : 1;
            switch (c) {
            case u',': token.kind = CssToken::Comma; break;
            case u'/': token.kind = CssToken::Slash; break;
            case u':': token.kind = CssToken::Colon; break;
            case u';': token.kind = CssToken::Semicolon; break;
            case u'(': token.kind = CssToken::OpenParen; break;
            case u')': token.kind = CssToken::CloseParen; break;
            default: token.kind = CssToken::Delim; break;
            }
            token.text = m_text.sliced(start, m_pos - start);
        }
        token.source = m_text.sliced(start, m_pos - start);
        tokens.push_back(token);
    }
    return true;
}

} // namespace

bool TokenizeCss(QStringView text, CssTokens &tokens, QString *error, QString *names)
{
    names->clear();
    return Tokenizer(text, names).run(tokens, error);
}

} // namespace core
