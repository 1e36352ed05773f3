#include "core/colorvision.h"
#include "core/srgb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace core;

namespace {
ColorValue code(std::uint32_t rrggbb) { return MakeRgb(rrggbb >> 16, (rrggbb >> 8) & 255, rrggbb & 255); }
std::string name(ColorValue c) { return HexCode(SplitRgb(c)).toStdString(); }
} // namespace

// Reference values, each channel within 1 of the published result.
TEST(SimulateVision, References)
{
    struct Case
    {
        std::uint32_t colour;
        std::uint32_t seen[4]; // P, D, T, achromatopsia
    };
    const Case cases[] = {
        {0xFF0000, {0x6D5F00, 0xA39000, 0xFF000F, 0x7F7F7F}},
        {0x3366CC, {0x2872D0, 0x0064CA, 0x007E8F, 0x6B6B6B}},
    };
    for (const Case &c : cases) {
        for (std::size_t v = 0; v < kVisions.size(); ++v) {
            const Rgb got = SplitRgb(SimulateVision(kVisions[v], code(c.colour)));
            const Rgb want = SplitRgb(code(c.seen[v]));
            EXPECT_LE(std::abs(got.R - want.R), 1) << name(code(c.colour)) << " vision " << v;
            EXPECT_LE(std::abs(got.G - want.G), 1) << name(code(c.colour)) << " vision " << v;
            EXPECT_LE(std::abs(got.B - want.B), 1) << name(code(c.colour)) << " vision " << v;
        }
    }
}

// A transposed or mistyped matrix turns white or some grey into a colour.
TEST(SimulateVision, WhiteAndEveryGreyStay)
{
    for (Vision vision : kVisions) {
        for (int g = 0; g < 256; ++g) {
            const ColorValue grey = MakeRgb(g, g, g);
            ASSERT_EQ(name(SimulateVision(vision, grey)), name(grey)) << int(vision);
        }
    }
}

// The transforms stay within the colour cube and ignore the bits above blue.
TEST(SimulateVision, EveryColourStaysAColour)
{
    for (ColorValue c = 0; c <= kWhite; c += 0x010305) {
        for (Vision vision : kVisions) {
            const ColorValue seen = SimulateVision(vision, c);
            ASSERT_GE(seen, 0);
            ASSERT_LE(seen, kWhite);
            ASSERT_EQ(SimulateVision(vision, c | 0x7F000000), seen);
        }
    }
}

// The encoding's tables agree with its formula: every component comes back
// from its own light, and lights spread over the range round as the formula
// does, on both sides of each boundary.
TEST(EncodeComponent, AgreesWithTheFormula)
{
    auto formula = [](double linear) {
        const double c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
        return int(std::floor(std::clamp(c, 0.0, 1.0) * 255 + 0.5));
    };
    for (int v = 0; v < 256; ++v)
        ASSERT_EQ(EncodeComponent(LinearComponent(v)), v);
    for (int i = -10; i <= 1000010; ++i) {
        const double linear = i / 1000000.0;
        ASSERT_EQ(EncodeComponent(linear), formula(linear)) << linear;
    }
}
