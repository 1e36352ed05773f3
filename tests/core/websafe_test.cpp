#include "core/colorvalue.h"
#include "core/websafe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

using namespace core;

namespace {
constexpr std::array<int, 6> kSteps{0, 51, 102, 153, 204, 255};
} // namespace

// Both sides of every border between two steps, and each step itself.
TEST(SafeStep, Borders)
{
    struct Case
    {
        int v, step;
    };
    const Case cases[] = {
        {25, 0},    {26, 51},   {76, 51},   {77, 102},  {127, 102},
        {128, 153}, {178, 153}, {179, 204}, {229, 204}, {230, 255},
        {0, 0},     {51, 51},   {102, 102}, {153, 153}, {204, 204}, {255, 255},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SafeStep(c.v), c.step) << "v = " << c.v;
}

// Every component goes to the step nearest to it; no component is equally near
// two steps, so the nearest is unique.
TEST(SafeStep, EveryComponentGoesToTheNearestStep)
{
    for (int v = 0; v <= 255; ++v) {
        int nearest = -1;
        int best = 1000;
        for (int m : kSteps) {
            const int d = std::abs(v - m);
            ASSERT_NE(d, best) << "v = " << v << " lies half-way";
            if (d < best) {
                best = d;
                nearest = m;
            }
        }
        EXPECT_EQ(SafeStep(v), nearest) << "v = " << v;
    }
}

TEST(SafeStep, OutsideTheRangeCountsAsItsNearerEnd)
{
    EXPECT_EQ(SafeStep(-1), 0);
    EXPECT_EQ(SafeStep(256), 255);
    EXPECT_EQ(SafeStep(281), 255);
    EXPECT_EQ(SafeStep(999), 255);
}

TEST(SafeStep, ColourCode)
{
    EXPECT_EQ(HexCode(SafeStep(25), SafeStep(26), SafeStep(230)).toStdString(), "0033FF");
    EXPECT_EQ(HexCode(SafeStep(26), SafeStep(127), SafeStep(230)).toStdString(), "3366FF");
}
