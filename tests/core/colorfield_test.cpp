#include "core/colorfield.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace core;

namespace {

constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kWhiteHue{255, 255, 255};

// Hue colours spread over the whole cube, corners included.
std::vector<Rgb> sampleHues()
{
    std::vector<Rgb> hues;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                hues.push_back({r, g, b});
    hues.push_back({254, 3, 0}); // the hue bar's top row
    hues.push_back({7, 200, 131});
    return hues;
}

} // namespace

TEST(FieldCellColor, PureRedTable)
{
    struct Case
    {
        int row, column;
        Rgb colour;
    };
    const Case cases[] = {
        {0, 0, {255, 255, 255}},  {0, 1, {255, 255, 255}},  {0, 2, {255, 253, 253}},
        {0, 50, {255, 172, 172}}, {0, 100, {255, 87, 87}},  {1, 0, {252, 252, 252}},
        {1, 1, {252, 252, 252}},  {1, 2, {252, 250, 250}},  {1, 50, {253, 170, 170}},
        {1, 100, {254, 86, 86}},  {42, 0, {129, 129, 129}}, {42, 1, {129, 129, 129}},
        {42, 2, {130, 128, 128}}, {42, 50, {170, 87, 87}},  {42, 100, {212, 44, 44}},
        {85, 0, {0, 0, 0}},       {85, 1, {0, 0, 0}},       {85, 2, {2, 0, 0}},
        {85, 50, {83, 0, 0}},     {85, 100, {168, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(SplitRgb(FieldCellColor(kRed, c.row, c.column)), c.colour);
    }
}

TEST(FieldCellColor, ExactHalvesGoToTheEvenNeighbour)
{
    // Row 25 (grey 180) toward red 255 steps by exactly 0.5.
    const FieldRow row(kRed, FieldGrey(25));
    ASSERT_EQ(FieldGrey(25), 180);
    const std::pair<int, int> cases[] = {{2, 180}, {3, 181}, {4, 182},
                                         {5, 182}, {6, 182}, {8, 184}};
    for (const auto &[column, red] : cases) {
        SCOPED_TRACE(column);
        EXPECT_EQ(SplitRgb(row.cell(column)).R, red);
    }
}

TEST(FieldCellColor, DoubleArithmeticDecidesNearHalves)
{
    // 243 + 75 * (-1.62) is 121.5 exactly but 121.49999999999999 in doubles:
    // green goes down to 121, where an exact half would go to the even 122.
    const FieldRow row(kRed, FieldGrey(4));
    ASSERT_EQ(FieldGrey(4), 243);
    EXPECT_EQ(SplitRgb(row.cell(76)), (Rgb{249, 121, 121}));
}

TEST(FieldCellColor, WhiteHueGivesGreysOnly)
{
    for (int k = 0; k < kFieldRows; ++k)
        for (int p = 0; p < kFieldColumns; ++p) {
            const Rgb c = SplitRgb(FieldCellColor(kWhiteHue, k, p));
            ASSERT_TRUE(c.R == c.G && c.G == c.B) << "row " << k << " column " << p;
        }
    // And it still moves toward white along a row.
    EXPECT_EQ(SplitRgb(FieldCellColor(kWhiteHue, 85, 100)), (Rgb{168, 168, 168}));
}

TEST(FieldCellColor, CornersOfPureGreen)
{
    EXPECT_EQ(SplitRgb(FieldCellColor(kGreen, 0, 100)), (Rgb{87, 255, 87}));
    EXPECT_EQ(SplitRgb(FieldCellColor(kGreen, 85, 100)), (Rgb{0, 168, 0}));
    EXPECT_EQ(SplitRgb(FieldCellColor(kGreen, 0, 0)), (Rgb{255, 255, 255}));
    for (const Rgb &hue : sampleHues()) {
        SCOPED_TRACE(testing::Message() << hue.R << "," << hue.G << "," << hue.B);
        EXPECT_EQ(FieldCellColor(hue, 85, 0), 0);
    }
}

TEST(FieldCellColor, LeftColumnsAreGreyAndAlike)
{
    for (const Rgb &hue : sampleHues())
        for (int k = 0; k < kFieldRows; ++k) {
            const int i = FieldGrey(k);
            ASSERT_EQ(FieldCellColor(hue, k, 0), MakeRgb(i, i, i)) << k;
            ASSERT_EQ(FieldCellColor(hue, k, 1), FieldCellColor(hue, k, 0)) << k;
        }
}

TEST(FieldRow, CellsFollowTheExactGradient)
{
    // Against exact rational arithmetic: value = grey + q (hue - grey) / 150
    // with q = max(column - 1, 0). Doubles may only differ where the exact value
    // is a half; everywhere else the rounded channel is the exact one's.
    for (int h = 0; h <= 255; ++h)
        for (int k = 0; k < kFieldRows; ++k) {
            const int i = FieldGrey(k);
            const FieldRow row({h, 0, 0}, i);
            for (int p = 0; p < kFieldColumns; ++p) {
                const int q = p >= 1 ? p - 1 : 0;
                const long num = 150L * i + long(q) * (h - i); // value * 150
                const long twice = 2 * num;
                if (twice % 150 == 0 && (twice / 150) % 2 != 0)
                    continue; // an exact half
                const long nearest = (num + 75) / 150; // num >= 0
                ASSERT_EQ(SplitRgb(row.cell(p)).R, nearest) << h << " " << k << " " << p;
                const int lo = std::min(h, i), hi = std::max(h, i);
                ASSERT_TRUE(nearest >= lo && nearest <= hi);
            }
        }
}
