#include "core/colorvalue.h"

#include <gtest/gtest.h>

using namespace core;

namespace {

struct SplitCase
{
    ColorValue value;
    Rgb rgb;
    const char *code;
};

} // namespace

TEST(SplitRgb, ComponentsAndCodes)
{
    const SplitCase cases[] = {
        {0, {0, 0, 0}, "000000"},
        {16777215, {255, 255, 255}, "FFFFFF"},
        {789258, {10, 11, 12}, "0A0B0C"}, // &H0C0B0A: red first, leading zeros kept
        {1193046, {0x56, 0x34, 0x12}, "563412"},
        {-1, {255, 255, 255}, "FFFFFF"},       // outside a picture reads as white
        {0x01FF0000, {0, 0, 255}, "0000FF"},   // bits 24-31 are ignored
        {255, {255, 0, 0}, "FF0000"},
        {65280, {0, 255, 0}, "00FF00"},
        {16711680, {0, 0, 255}, "0000FF"},
    };
    for (const SplitCase &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(SplitRgb(c.value), c.rgb);
        EXPECT_EQ(HexCode(SplitRgb(c.value)).toStdString(), c.code);
    }
}

TEST(MakeRgb, ComposesAndCapsAt255)
{
    EXPECT_EQ(MakeRgb(255, 128, 0), 33023);
    EXPECT_EQ(MakeRgb(300, 0, 0), 255);
    EXPECT_EQ(MakeRgb(0, 0, 255), 16711680);
    EXPECT_EQ(MakeRgb(255, 255, 255), 16777215);
}

TEST(HexText, AlwaysTwoUpperCaseDigits)
{
    const std::pair<int, const char *> cases[] = {
        {0, "00"}, {5, "05"}, {10, "0A"}, {15, "0F"}, {16, "10"}, {171, "AB"}, {255, "FF"}};
    for (const auto &[v, text] : cases)
        EXPECT_EQ(HexText(v).toStdString(), text) << v;
}

TEST(CodePieces, ShortAndLongTexts)
{
    struct Case
    {
        const char16_t *text, *p1, *p2, *p3;
    };
    const Case cases[] = {
        {u"1A2B3C", u"1A", u"2B", u"3C"}, {u"12345", u"12", u"34", u"45"},
        {u"1234", u"12", u"34", u"34"},   {u"ABC", u"AB", u"C", u"BC"},
        {u"AB", u"AB", u"", u"AB"},       {u"A", u"A", u"", u"A"},
        {u"", u"", u"", u""},             {u"ｆｆ００ｆｆ", u"ｆｆ", u"００", u"ｆｆ"},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const Pieces p = CodePieces(text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(p[0], QString::fromUtf16(c.p1));
        EXPECT_EQ(p[1], QString::fromUtf16(c.p2));
        EXPECT_EQ(p[2], QString::fromUtf16(c.p3));
    }
}

TEST(PieceValue, HexDigitsOfEitherCase)
{
    const std::pair<const char16_t *, int> good[] = {
        {u"FF", 255}, {u"ff", 255}, {u"0A", 10}, {u"A", 10}, {u"7", 7},
        {u"0F", 15},  {u"F", 15},   {u"f", 15},  {u"00", 0}, {u"Ab", 171}};
    for (const auto &[text, value] : good)
        EXPECT_EQ(PieceValue(QStringView(text)), value) << QString::fromUtf16(text).toStdString();

    const char16_t *bad[] = {u"", u"G0", u"-1", u"#F", u" F", u"F ", u"F.", u"+F",
                             u"０", u"ｆ", u"0x", u"FFF"};
    for (const char16_t *text : bad)
        EXPECT_FALSE(PieceValue(QStringView(text)).has_value())
            << QString::fromUtf16(text).toStdString();
}

namespace {
// The whole code, when all three pieces convert.
std::optional<Rgb> readCode(const QString &code)
{
    const CodeValues v = ReadCode(code);
    if (!v[0] || !v[1] || !v[2])
        return std::nullopt;
    return Rgb{*v[0], *v[1], *v[2]};
}
} // namespace

TEST(ReadCode, ExamplesAndFailures)
{
    EXPECT_EQ(readCode(QStringLiteral("12345")), (Rgb{0x12, 0x34, 0x45}));
    EXPECT_EQ(readCode(QStringLiteral("1A2B3C")), (Rgb{0x1A, 0x2B, 0x3C}));
    EXPECT_EQ(readCode(QStringLiteral("ABC")), (Rgb{0xAB, 0x0C, 0xBC}));
    EXPECT_EQ(readCode(QStringLiteral("00ff00")), (Rgb{0, 255, 0}));
    EXPECT_FALSE(readCode(QStringLiteral("ab")));
    EXPECT_FALSE(readCode(QString()));
}

TEST(ReadCode, EachPieceHasItsOwnResult)
{
    // A failing piece leaves the others read, so the boxes before it can be written.
    const struct
    {
        const char16_t *code;
        CodeValues values;
    } cases[] = {
        {u"12G456", {0x12, std::nullopt, 0x56}},
        {u"G23456", {std::nullopt, 0x34, 0x56}},
        {u"1234", {0x12, 0x34, 0x34}},
        {u"ab", {0xAB, std::nullopt, 0xAB}},
        {u"A", {0xA, std::nullopt, 0xA}},
        {u"", {std::nullopt, std::nullopt, std::nullopt}},
        {u"1234G", {0x12, 0x34, std::nullopt}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadCode(QStringView(c.code)), c.values) << QString::fromUtf16(c.code).toStdString();
}

TEST(ReadCode, RoundTripOfEveryColourValue)
{
    for (ColorValue c = 0; c <= 0xFFFFFF; ++c) {
        const QString code = HexCode(SplitRgb(c));
        const Pieces p = CodePieces(code);
        const auto r = PieceValue(p[0]), g = PieceValue(p[1]), b = PieceValue(p[2]);
        if (!r || !g || !b || MakeRgb(*r, *g, *b) != c) {
            ADD_FAILURE() << "colour value " << c << " code " << code.toStdString();
            return;
        }
    }
}
