#include "colorvalue.h"

namespace core {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

int hexDigit(QChar ch)
{
    const char16_t c = ch.unicode();
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

} // namespace

QString HexText(int v)
{
    const QChar digits[2] = {QLatin1Char(kDigits[(v >> 4) & 0xF]), QLatin1Char(kDigits[v & 0xF])};
    return QString(digits, 2);
}

QString HexCode(int r, int g, int b)
{
    QString code;
    code.reserve(6);
    code += HexText(r);
    code += HexText(g);
    code += HexText(b);
    return code;
}

Pieces CodePieces(const QString &code)
{
    const qsizetype n = code.size();
    if (n < 2)
        return {code, QString(), code};
    return {code.left(2), n < 3 ? QString() : code.mid(2, 2), code.right(2)};
}

std::optional<int> PieceValue(const QString &piece)
{
    if (piece.isEmpty() || piece.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar ch : piece) {
        const int d = hexDigit(ch);
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

} // namespace core
