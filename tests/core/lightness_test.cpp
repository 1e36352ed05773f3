#include "core/contrast.h"
#include "core/lightness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

using namespace core;

namespace {

ColorValue code(std::uint32_t rrggbb) { return MakeRgb(rrggbb >> 16, (rrggbb >> 8) & 255, rrggbb & 255); }
std::string name(ColorValue c) { return HexCode(SplitRgb(c)).toStdString(); }
ColorValue grey(int v) { return MakeRgb(v, v, v); }

} // namespace

TEST(AdjustToLevel, References)
{
    struct Case
    {
        std::uint32_t edited, other;
        double level;
        std::uint32_t result;
    };
    const Case cases[] = {
        {0x777777, 0xFFFFFF, 4.5, 0x767676},
        {0xFF0000, 0xFFFFFF, 4.5, 0xEE0000},
        {0xFF0000, 0xFFFFFF, 7.0, 0xB60000},
        {0x00FF00, 0xFFFFFF, 4.5, 0x008A00},
    };
    for (const Case &c : cases) {
        const auto result = AdjustToLevel(code(c.edited), code(c.other), c.level);
        ASSERT_TRUE(result) << name(code(c.edited));
        EXPECT_EQ(name(*result), name(code(c.result))) << name(code(c.edited)) << " " << c.level;
    }
}

TEST(AdjustToLevel, AlreadyMeetingStays)
{
    EXPECT_EQ(AdjustToLevel(code(0x767676), code(0xFFFFFF), 4.5), code(0x767676));
    EXPECT_EQ(AdjustToLevel(code(0x000000), code(0xFFFFFF), 7.0), code(0x000000));
}

// 777777 gives 4.48 with white and 4.69 with black: no colour reaches 7 against it.
TEST(AdjustToLevel, ImpossibleLevel)
{
    EXPECT_LT(ContrastRatio(code(0x777777), code(0xFFFFFF)), 7.0);
    EXPECT_LT(ContrastRatio(code(0x777777), code(0x000000)), 7.0);
    EXPECT_FALSE(AdjustToLevel(code(0xFF0000), code(0x777777), 7.0));
    EXPECT_FALSE(AdjustToLevel(code(0xFFFFFF), code(0x777777), 7.0));
    EXPECT_FALSE(AdjustToLevel(code(0x3366CC), code(0x777777), 7.0));
    // AA is within reach of that grey, towards black or white.
    EXPECT_TRUE(AdjustToLevel(code(0x777777), code(0x777777), 4.5));
}

// Both directions: a dark text on black goes lighter, a light one on white darker.
TEST(AdjustToLevel, MovesTowardsTheNearerEnd)
{
    const auto lighter = AdjustToLevel(code(0x202020), code(0x000000), 4.5);
    ASSERT_TRUE(lighter);
    EXPECT_GT(SplitRgb(*lighter).R, 0x20);
    const auto darker = AdjustToLevel(code(0xD0D0D0), code(0xFFFFFF), 4.5);
    ASSERT_TRUE(darker);
    EXPECT_LT(SplitRgb(*darker).R, 0xD0);
}

// For greys lightness is the component itself, so the answer is known by
// search: the nearest grey that meets the level (the darker one on a tie).
// Every grey against every grey, at both levels.
TEST(AdjustToLevel, GreysGoToTheNearestGreyThatMeets)
{
    for (double level : {4.5, 7.0}) {
        for (int other = 0; other < 256; ++other) {
            for (int g = 0; g < 256; ++g) {
                int expected = -1;
                for (int d = 0; d < 256 && expected < 0; ++d) {
                    if (g - d >= 0 && MeetsLevel(ContrastRatio(grey(g - d), grey(other)), level))
                        expected = g - d;
                    else if (g + d < 256 && MeetsLevel(ContrastRatio(grey(g + d), grey(other)), level))
                        expected = g + d;
                }
                const auto result = AdjustToLevel(grey(g), grey(other), level);
                if (expected < 0)
                    ASSERT_FALSE(result) << g << " on " << other << " at " << level;
                else
                    ASSERT_EQ(result, grey(expected)) << g << " on " << other << " at " << level;
            }
        }
    }
}

// A pure hue at full saturation is k on its own channels below lightness 1/2
// and adds j on the others above it, so its lightness is (k + j) / 510 and the
// nearest colour that meets is known by search. Six hues against every grey.
TEST(AdjustToLevel, PureHuesMoveTheLeastLightness)
{
    const std::uint32_t hues[] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    for (std::uint32_t hue : hues) {
        const Rgb own = SplitRgb(code(hue)); // 255 on the hue's channels, 0 elsewhere
        auto darker = [&](int k) { return MakeRgb(own.R ? k : 0, own.G ? k : 0, own.B ? k : 0); };
        auto lighter = [&](int j) { return MakeRgb(own.R ? 255 : j, own.G ? 255 : j, own.B ? 255 : j); };
        for (double level : {4.5, 7.0}) {
            for (int other = 0; other < 256; ++other) {
                std::optional<ColorValue> expected;
                for (int d = 0; d < 256 && !expected; ++d) {
                    if (MeetsLevel(ContrastRatio(darker(255 - d), grey(other)), level))
                        expected = darker(255 - d);
                    else if (MeetsLevel(ContrastRatio(lighter(d), grey(other)), level))
                        expected = lighter(d);
                }
                ASSERT_EQ(AdjustToLevel(code(hue), grey(other), level), expected)
                    << name(code(hue)) << " on " << other << " at " << level;
            }
        }
    }
}

// Random pairs (fixed seed): there is a result exactly when some lightness
// meets the level, the result meets it, and it lies on one side of the start.
TEST(AdjustToLevel, ResultMeetsTheLevel)
{
    std::mt19937 random(20240613);
    std::uniform_int_distribution<int> colour(0, 0xFFFFFF);
    for (int i = 0; i < 20000; ++i) {
        const ColorValue edited = colour(random);
        const ColorValue other = colour(random);
        for (double level : {4.5, 7.0}) {
            const auto result = AdjustToLevel(edited, other, level);
            const bool reachable = MeetsLevel(ContrastRatio(0, other), level)
                                   || MeetsLevel(ContrastRatio(kWhite, other), level);
            ASSERT_EQ(bool(result), reachable) << name(edited) << " on " << name(other);
            if (!result)
                continue;
            ASSERT_TRUE(MeetsLevel(ContrastRatio(*result, other), level))
                << name(edited) << " on " << name(other) << " gave " << name(*result);
            // Lightness moves every component the same way.
            const Rgb a = SplitRgb(edited), b = SplitRgb(*result);
            const bool down = b.R <= a.R && b.G <= a.G && b.B <= a.B;
            const bool up = b.R >= a.R && b.G >= a.G && b.B >= a.B;
            ASSERT_TRUE(down || up) << name(edited) << " gave " << name(*result);
        }
    }
}
