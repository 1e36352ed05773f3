#include "core/hsl.h"

#include <gtest/gtest.h>

using namespace core;

namespace {
std::string name(ColorValue c) { return HexCode(SplitRgb(c)).toStdString(); }
} // namespace

// Every colour comes back from its own hue, saturation and lightness: a
// sextant taken from the wrong pair of components, or one of the six cases
// mixed up, sends some colour elsewhere.
TEST(HslUnit, EveryColourComesBack)
{
    for (ColorValue c = 0; c <= kWhite; ++c) {
        const HslUnit hsl = HslUnitOf(SplitRgb(c));
        ASSERT_GE(hsl.h, 0.0) << name(c);
        ASSERT_LT(hsl.h, 6.0) << name(c);
        ASSERT_EQ(name(FromHslUnit(hsl.h, hsl.s, hsl.l)), name(c));
    }
}

// Anchors on each sextant's edge, as CSS names them.
TEST(HslUnit, Anchors)
{
    struct Case
    {
        Rgb rgb;
        double h, s, l;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0, 1, 0.5},   {{255, 255, 0}, 1, 1, 0.5}, {{0, 255, 0}, 2, 1, 0.5},
        {{0, 255, 255}, 3, 1, 0.5}, {{0, 0, 255}, 4, 1, 0.5},   {{255, 0, 255}, 5, 1, 0.5},
        {{0, 0, 0}, 0, 0, 0},       {{255, 255, 255}, 0, 0, 1}, {{128, 128, 128}, 0, 0, 128 / 255.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(HexCode(c.rgb).toStdString());
        const HslUnit hsl = HslUnitOf(c.rgb);
        EXPECT_DOUBLE_EQ(hsl.h, c.h);
        EXPECT_DOUBLE_EQ(hsl.s, c.s);
        EXPECT_DOUBLE_EQ(hsl.l, c.l);
        EXPECT_EQ(HslOf(c.rgb), (Hsl{int(c.h * 60), int(c.s * 100 + 0.5), int(c.l * 100 + 0.5)}));
    }
}
