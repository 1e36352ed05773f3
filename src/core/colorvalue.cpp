#include "core/colorvalue.h"

namespace core {

namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

} // namespace

QString HexText(int v)
{
    const QChar digits[2] = {QLatin1Char(kDigits[(v >> 4) & 0xF]), QLatin1Char(kDigits[v & 0xF])};
    return QString(digits, 2);
}

QString HexCode(int r, int g, int b)
{
    const QChar code[6] = {QLatin1Char(kDigits[(r >> 4) & 0xF]), QLatin1Char(kDigits[r & 0xF]),
                           QLatin1Char(kDigits[(g >> 4) & 0xF]), QLatin1Char(kDigits[g & 0xF]),
                           QLatin1Char(kDigits[(b >> 4) & 0xF]), QLatin1Char(kDigits[b & 0xF])};
    return QString(code, 6);
}

Pieces CodePieces(QStringView code)
{
    const qsizetype n = code.size();
    if (n < 2)
        return {code, QStringView(), code};
    return {code.first(2), n < 3 ? QStringView() : code.sliced(2, std::min<qsizetype>(2, n - 2)),
            code.last(2)};
}

std::optional<int> PieceValue(QStringView piece)
{
    if (piece.isEmpty() || piece.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const QChar ch : piece) {
        const int d = HexDigit(ch.unicode());
        if (d < 0)
            return std::nullopt;
        value = value * 16 + d;
    }
    return value;
}

CodeValues ReadCode(QStringView code)
{
    const Pieces pieces = CodePieces(code);
    return {PieceValue(pieces[0]), PieceValue(pieces[1]), PieceValue(pieces[2])};
}

} // namespace core
