#include "core/areasample.h"

#include "srgb_reference.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

namespace core {
[[maybe_unused]] static void PrintTo(const Rgb &c, std::ostream *os) { *os << HexCode(c).toStdString(); }
} // namespace core

namespace {

// The expected values are worked out from the sRGB formulas themselves
// (srgb_reference.h), not through the program's tables.
using srgbref::fromLinear;
using srgbref::toLinear;

Rgb grey(int v) { return {v, v, v}; }

// A size × size square made by `at(x, y)`, row by row.
template<typename F>
std::vector<Rgb> square(int size, F at)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(at(x, y));
    return pixels;
}

struct Case
{
    const char *name;
    std::vector<Rgb> pixels;
    Rgb mean;
    Rgb median;
};

} // namespace

TEST(AreaSample, MeanInLinearLightAndMedian)
{
    auto checker = [](int size, int dark, int light) {
        return square(size, [=](int x, int y) { return grey((x + y) % 2 ? light : dark); });
    };
    // 13 black, 12 white: 12/25 of white's light.
    const int checker5 = fromLinear(12.0 / 25);
    const int checker3 = fromLinear(4.0 / 9);
    const int checker11 = fromLinear(60.0 / 121);
    // A grey ramp from left to right, 20 apart: a channel's mean light is not
    // the code of its mean code.
    const std::vector<Rgb> ramp = square(5, [](int x, int) { return Rgb{100 + 20 * x, 50, 200 - 40 * x}; });
    double rampRed = 0, rampBlue = 0;
    for (int x = 0; x < 5; ++x) {
        rampRed += toLinear(100 + 20 * x) / 5;
        rampBlue += toLinear(200 - 40 * x) / 5;
    }
    // An edge across a 3 × 3 square: two columns of red, one of blue.
    const std::vector<Rgb> edge = square(3, [](int x, int) { return x < 2 ? Rgb{255, 0, 0} : Rgb{0, 0, 255}; });
    // The corner of a picture: only 2 × 2 of a 3 × 3 square lie inside.
    const std::vector<Rgb> corner{grey(0), grey(255), grey(255), grey(40)};
    const std::vector<Case> cases{
        {"one pixel is itself", {Rgb{0x12, 0x34, 0x56}}, {0x12, 0x34, 0x56}, {0x12, 0x34, 0x56}},
        {"equal pixels give themselves", square(5, [](int, int) { return Rgb{7, 128, 250}; }),
         {7, 128, 250}, {7, 128, 250}},
        {"checkerboard 3x3", checker(3, 0, 255), grey(checker3), grey(0)},
        {"checkerboard 5x5", checker(5, 0, 255), grey(checker5), grey(0)},
        {"checkerboard 11x11", checker(11, 0, 255), grey(checker11), grey(0)},
        {"checkerboard, white in the centre", checker(5, 255, 0), grey(fromLinear(13.0 / 25)), grey(255)},
        {"ramp", ramp, {fromLinear(rampRed), 50, fromLinear(rampBlue)}, {140, 50, 120}},
        {"edge", edge, {fromLinear(2.0 / 3), 0, fromLinear(1.0 / 3)}, {255, 0, 0}},
        {"clipped corner, an even count", corner,
         grey(fromLinear((toLinear(0) + 2 * toLinear(255) + toLinear(40)) / 4)), grey(148)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SampleBlock(c.pixels, SampleMethod::Mean), c.mean);
        EXPECT_EQ(SampleBlock(c.pixels, SampleMethod::Median), c.median);
    }
    // What the eye sees of a fine black and white pattern, never the grey of
    // the codes' mean.
    EXPECT_GE(checker5, 0xB8);
    EXPECT_LE(checker5, 0xBF);
}

TEST(AreaSample, NothingInsideIsWhite)
{
    EXPECT_EQ(SampleBlock({}, SampleMethod::Mean), grey(255));
    EXPECT_EQ(SampleBlock({}, SampleMethod::Median), grey(255));
}

TEST(AreaSample, SquareKeepsToTheBounds)
{
    const QRect picture(0, 0, 20, 10);
    const struct {
        int x, y, size;
        QRect expected;
    } cases[] = {
        {5, 5, 1, QRect(5, 5, 1, 1)},
        {5, 5, 3, QRect(4, 4, 3, 3)},
        {5, 5, 11, QRect(0, 0, 11, 10)},
        {0, 0, 3, QRect(0, 0, 2, 2)},
        {19, 9, 5, QRect(17, 7, 3, 3)},
        {20, 5, 3, QRect()}, // the centre off the picture
        {-1, 0, 11, QRect()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " size " << c.size);
        EXPECT_EQ(SampleSquare(c.x, c.y, c.size, picture), c.expected);
    }
    // A screen whose pixels do not start at 0.
    EXPECT_EQ(SampleSquare(1280, 0, 3, QRect(1280, 0, 800, 600)), QRect(1280, 0, 2, 2));
}
