#include "core/component.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace core;

// Halves go up, never to the even neighbour; the ends clamp; NaN is 0.
TEST(RoundComponent, HalvesUpAndEndsClamped)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double v;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0},       {0.5, 1},      {0.4999, 0}, {1.5, 2},   {2.5, 3},
        {127.5, 128},   {128.5, 129},  {254.5, 255},  {254.49, 254},  {255.0, 255}, {255.7, 255},
        {1e300, 255},   {inf, 255},    {-0.4, 0},     {-1e300, 0},    {-inf, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundComponent(c.v), c.expected) << c.v;
}

TEST(RoundComponentHalfEven, HalvesToEvenAndEndsClamped)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        double v;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0},     {0.5, 0},     {1.5, 2},     {2.5, 2},      {126.5, 126},    {127.5, 128},
        {3.4999, 3},  {3.5001, 4},  {254.5, 254}, {254.51, 255}, {255.5, 255},    {1e300, 255},
        {inf, 255},   {-0.4, 0},    {-0.6, 0},    {-inf, 0},     {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RoundComponentHalfEven(c.v), c.expected) << c.v;
}

// The two roundings part only at a half whose lower neighbour is even.
TEST(RoundComponentHalfEven, PartsFromHalfUpOnlyAtExactHalves)
{
    for (int quarters = -8; quarters <= 4 * 260; ++quarters) {
        const double v = quarters / 4.0;
        const bool evenBelow = quarters % 4 == 2 && (quarters / 4) % 2 == 0;
        const int lower = evenBelow && v > 0 && v < 255 ? 1 : 0;
        ASSERT_EQ(RoundComponentHalfEven(v), RoundComponent(v) - lower) << v;
    }
}

TEST(UnitComponent, ScalesBy255)
{
    struct Case
    {
        double unit;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0}, {0.5, 128}, {1.0, 255}, {1.5, 255}, {-0.5, 0}, {2 / 255.0, 2}, {2.5 / 255.0, 3},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(UnitComponent(c.unit), c.expected) << c.unit;
    // Every component's own unit value gives it back.
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(UnitComponent(v / 255.0), v);
}
