#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace core {

// Red in bits 0-7, green in 8-15, blue in 16-23. Composed colours run from 0 to
// 16777215; -1 is what a pixel read gives outside a picture.
using ColorValue = std::int32_t;

inline constexpr ColorValue kWhite = 0xFFFFFF;

struct Rgb {
    int R = 0;
    int G = 0;
    int B = 0;
    friend bool operator==(const Rgb &, const Rgb &) = default;
};

// Bits 24-31 are ignored, so -1 splits as white.
constexpr Rgb SplitRgb(ColorValue c)
{
    const auto u = static_cast<std::uint32_t>(c);
    return {static_cast<int>(u & 0xFFu), static_cast<int>((u & 0xFF00u) >> 8),
            static_cast<int>((u & 0xFF0000u) >> 16)};
}

// A component above 255 counts as 255 (and one below 0 as 0).
constexpr ColorValue MakeRgb(int r, int g, int b)
{
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return clamp(r) + 256 * clamp(g) + 65536 * clamp(b);
}

// Two upper-case hexadecimal digits; v must lie in 0..255.
QString HexText(int v);

// The value of one ASCII hexadecimal digit (either case), or -1.
constexpr int HexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

// The six-character code RRGGBB, red first.
QString HexCode(int r, int g, int b);
inline QString HexCode(Rgb c) { return HexCode(c.R, c.G, c.B); }

// Pieces of a code of any length: characters 1-2, 3-4 and the last two, with
// the short-text rules (a text of fewer than two characters is its own first
// and third piece; piece 2 is empty below three characters). The pieces are
// views into the code, which must outlive them.
using Pieces = std::array<QStringView, 3>;
Pieces CodePieces(QStringView code);
Pieces CodePieces(QString &&) = delete; // the views would dangle

// One or two ASCII hexadecimal digits (either case) give 0..255; anything else,
// the empty piece included, gives no value.
std::optional<int> PieceValue(QStringView piece);

// A code read into its three components: each piece's value, or none for a
// piece that does not convert. All three are read, whatever the others give,
// so a caller that stops at the first failure can still apply the ones before.
using CodeValues = std::array<std::optional<int>, 3>;
CodeValues ReadCode(QStringView code);

} // namespace core
