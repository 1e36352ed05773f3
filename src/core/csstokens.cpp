#include "core/csstokens.h"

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

class Tokenizer
{
public:
    explicit Tokenizer(QStringView text) : m_text(text) {}

    bool run(CssTokens &tokens, QString *error);

private:
    char16_t at(qsizetype i) const { return i < m_text.size() ? m_text[i].unicode() : char16_t(0xFFFF); }
    bool startsIdent(qsizetype i) const;
    bool startsNumber(qsizetype i) const;
    qsizetype nameEnd(qsizetype i) const;
    CssToken numeric();
    double numberValue(qsizetype start, qsizetype end) const;

    QStringView m_text;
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
        return i + 1 < m_text.size() && (isNameStart(at(i + 1)) || at(i + 1) == u'-');
    return isNameStart(c);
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
        const qsizetype unitStart = i;
        i = nameEnd(i);
        token.kind = CssToken::Dimension;
        token.unit = m_text.sliced(unitStart, i - unitStart);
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
            m_pos = nameEnd(m_pos);
            token.text = m_text.sliced(start, m_pos - start);
            token.kind = CssToken::Ident;
            if (at(m_pos) == u'(') {
                ++m_pos;
                token.kind = CssToken::Function;
            }
        } else if (c == u'#' && isName(at(m_pos + 1))) {
            m_pos = nameEnd(m_pos + 1);
            token.kind = CssToken::Hash;
            token.text = m_text.sliced(start + 1, m_pos - start - 1);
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

bool TokenizeCss(QStringView text, CssTokens &tokens, QString *error)
{
    return Tokenizer(text).run(tokens, error);
}

} // namespace core
