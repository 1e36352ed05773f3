#include "core/colorspaces.h"
#include "core/csspaint.h"
#include "core/gamutmap.h"
#include "core/srgb.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

using namespace core;

namespace {

struct SpaceCase
{
    const char16_t *css;
    unsigned expected; // 0xRRGGBB
    bool mapped;       // lies outside sRGB by more than half a level
};

// Expected colours from an independent script written after the sample code of
// CSS Color 4 (tests/core/csscolor_reference.py), for every space.
const SpaceCase kSpaceCases[] = {
        {u"color(srgb 0.2 0.4 0.6)", 0x336699, false},
        {u"color(srgb 1.2 0.5 -0.1)", 0xFF9F6B, true},
        {u"color(srgb 10% 50% 90%)", 0x1A80E6, false},
        {u"color(srgb-linear 0.2 0.4 0.6)", 0x7CAACB, false},
        {u"color(srgb-linear 1 0 0)", 0xFF0000, false},
        {u"color(srgb-linear 50% 2 -1)", 0xFFFFFF, true},
        {u"color(display-p3 1 0 0)", 0xFF0B0C, true},
        {u"color(display-p3 0 1 0)", 0x00FB29, true},
        {u"color(display-p3 0.2 0.4 0.6)", 0x1B689D, false},
        {u"color(display-p3 0.9 0.7 0.1)", 0xEFB000, true},
        {u"color(a98-rgb 0.2 0.4 0.6)", 0x00669C, true},
        {u"color(a98-rgb 0 1 0)", 0x00EC68, true},
        {u"color(a98-rgb 1 0.5 0)", 0xFF914A, true},
        {u"color(prophoto-rgb 0.2 0.4 0.6)", 0x007A90, true},
        {u"color(prophoto-rgb 0.5 0.5 0.5)", 0x929292, false},
        {u"color(prophoto-rgb 1 0 0)", 0xFF5566, true},
        {u"color(prophoto-rgb 0.01 0.02 0.03)", 0x000507, true},
        {u"color(rec2020 0.2 0.4 0.6)", 0x006088, true},
        {u"color(rec2020 0 0 1)", 0x005193, true},
        {u"color(rec2020 0.05 0.05 0.05)", 0x020202, false},
        {u"color(rec2020 0.1 0.1 0.1)", 0x0D0D0D, false},
        {u"color(xyz 0.2 0.3 0.4)", 0x00A7A4, true},
        {u"color(xyz-d65 0.9505 1 1.089)", 0xFFFFFF, false},
        {u"color(xyz-d65 50% 20% 10%)", 0xFF0061, true},
        {u"color(xyz-d50 0.2 0.3 0.4)", 0x00A8BC, true},
        {u"color(xyz-d50 0.9642 1 0.8252)", 0xFFFFFF, false},
        {u"color(xyz-d50 0.6 0.2 0.05)", 0xFF0062, true},
        {u"lab(50% 40 -30)", 0xA55BAB, false},
        {u"lab(50 40 -30)", 0xA55BAB, false},
        {u"lab(75% 20% 40%)", 0xF5A65C, false},
        {u"lab(30 -60 10)", 0x00523A, true},
        {u"lab(90 -10 80)", 0xF0E632, false},
        {u"lab(5 2 -3)", 0x131016, false},
        {u"lab(50 125 125)", 0xF90029, true},
        {u"lch(50% 40 300)", 0x816CB2, false},
        {u"lch(60 100% 40deg)", 0xFF4A51, true},
        {u"lch(70 30 0.5turn)", 0x66BAAA, false},
        {u"lch(40 80 3rad)", 0x006B50, true},
        {u"lch(80 50 100grad)", 0xDCC566, false},
        {u"lch(20 10 -90)", 0x2A313F, false},
        {u"oklab(60% 0.1 -0.1)", 0x9F63BA, false},
        {u"oklab(0.5 -0.1 0.05)", 0x207544, false},
        {u"oklab(80% 50% 0%)", 0xFF92BA, true},
        {u"oklab(0.3 0.02 0.02)", 0x3A2922, false},
        {u"oklab(0.7 -0.3 0.3)", 0x55BB00, true},
        {u"oklch(70% 0.25 145)", 0x00C30B, true},
        {u"oklch(0.628 0.2577 29.23)", 0xFF0000, false},
        {u"oklch(50% 0.1 200deg)", 0x00747A, true},
        {u"oklch(80% 100% 90)", 0xEBB600, true},
        {u"oklch(40% 0.3 0.75turn)", 0x2800DD, true},
        {u"oklch(90% 0.05 1rad)", 0xF9D6BE, false},
        {u"oklch(0.99 0.3 120)", 0xF3FFB9, true},
        {u"oklch(0.05 0.2 300)", 0x010006, true},
        {u"oklch(100% 0.05 250)", 0xFFFFFF, true},
        {u"oklch(1 0.37 142)", 0xFFFFFF, true},
        {u"oklab(100% -16.1501% 0.3252)", 0xFFFFFF, true},
        {u"oklch(0 0.1 30)", 0x000000, true},
        {u"hsl(60 200% 40%)", 0xFFFFFF, true},
        {u"hsl(120 150% 50%)", 0xFFFFFF, true},
        {u"hsl(300 120% 30%)", 0xA800A8, true},
        {u"hsl(200, 300%, 20%)", 0x00668F, true},
        {u"hsl(0 50% 120%)", 0xFFFFFF, true},
        {u"hsl(30 80% -10%)", 0x000000, true},
        {u"hsl(30 -50% 60%)", 0x999999, false},
};

::testing::AssertionResult withinOneLevel(Rgb got, unsigned want)
{
    const Rgb w{int(want >> 16), int((want >> 8) & 0xFF), int(want & 0xFF)};
    if (std::abs(got.R - w.R) <= 1 && std::abs(got.G - w.G) <= 1 && std::abs(got.B - w.B) <= 1)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << HexCode(got).toStdString() << ", want "
                                         << HexCode(w).toStdString();
}

} // namespace

TEST(ColorSpaces, EachSpaceAsTheSampleCodeComputesIt)
{
    for (const SpaceCase &c : kSpaceCases) {
        const QString css = QString::fromUtf16(c.css);
        SCOPED_TRACE(css.toStdString());
        const CssPaintResult r = PaintCssColor(css, CssLayer::Background, {0, 0, 0});
        ASSERT_TRUE(r.paint) << r.error.toStdString();
        EXPECT_TRUE(withinOneLevel(r.paint->color, c.expected));
        EXPECT_EQ(r.paint->gamutMapped, c.mapped);
        EXPECT_EQ(r.paint->alpha, 1);
    }
}

// The named examples hold exactly, not just within a level.
TEST(ColorSpaces, ExamplesExactly)
{
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"oklch(70% 0.25 145)", "00C30B"},      {u"color(display-p3 1 0 0)", "FF0B0C"},
        {u"lab(50% 40 -30)", "A55BAB"},          {u"hwb(200 20% 30%)", "3388B3"},
        {u"hsl(120 30% 50%)", "59A659"},      {u"color(rec2020 0.1 0.1 0.1)", "0D0D0D"},
        {u"oklch(100% 0.05 250)", "FFFFFF"}, {u"oklch(1 0.37 142)", "FFFFFF"},
        {u"oklab(100% -16.1501% 0.3252)", "FFFFFF"},
    };
    for (const auto &[css, hex] : cases) {
        const CssPaintResult r = PaintCssColor(QString::fromUtf16(css), CssLayer::Text, {255, 255, 255});
        ASSERT_TRUE(r.paint);
        EXPECT_EQ(HexCode(r.paint->color).toStdString(), hex);
    }
}

TEST(ColorSpaces, WhiteOfEverySpaceIsWhite)
{
    const std::pair<ColorSpace, Vec3> whites[] = {
        {ColorSpace::Srgb, {1, 1, 1}},        {ColorSpace::SrgbLinear, {1, 1, 1}},
        {ColorSpace::DisplayP3, {1, 1, 1}},   {ColorSpace::A98Rgb, {1, 1, 1}},
        {ColorSpace::ProphotoRgb, {1, 1, 1}}, {ColorSpace::Rec2020, {1, 1, 1}},
        {ColorSpace::Lab, {100, 0, 0}},       {ColorSpace::Lch, {100, 0, 0}},
        {ColorSpace::Oklab, {1, 0, 0}},       {ColorSpace::Oklch, {1, 0, 123}},
    };
    for (const auto &[space, white] : whites) {
        const Vec3 rgb = LinearSrgbOf(space, white);
        for (double c : rgb)
            EXPECT_NEAR(c, 1.0, 2e-4) << int(space);
    }
}

TEST(GamutMap, InsideStaysOutsideComesIn)
{
    const Vec3 inside{0.2, 0.5, 0.9};
    EXPECT_EQ(MapToSrgbGamut(inside), inside);
    const Vec3 outside[] = {{1.3, -0.2, 0.1}, {-0.5, 1.5, -0.5}, {0, 0, 3}, {1e6, -1e6, 0}, {2, 2, 2}, {-1, -1, -1}};
    for (const Vec3 &c : outside) {
        EXPECT_FALSE(InSrgbGamut(c));
        EXPECT_TRUE(InSrgbGamut(MapToSrgbGamut(c)));
    }
    // Lightness at or beyond white or black gives white or black.
    EXPECT_EQ(MapToSrgbGamut({2, 2, 2}), (Vec3{1, 1, 1}));
    EXPECT_EQ(MapToSrgbGamut({-1, -1, -1}), (Vec3{0, 0, 0}));
}

// Searches that pass a chroma whose clipped colour is within the noticeable
// difference while the colour itself is outside sRGB: exactly as the
// reference script's sample code gives them.
TEST(GamutMap, SearchesPastTheNoticeableDifferenceExactly)
{
    const std::pair<const char16_t *, const char *> cases[] = {
        {u"oklch(0.45 0.3 95)", "695300"},
        {u"oklch(0.6 0.3 265)", "376EFF"},
        {u"oklch(0.75 0.3 265)", "7FAAFF"},
        {u"oklch(0.3 0.3 200)", "00383C"},
        {u"oklch(0.6 0.4 150)", "009E36"},
        {u"oklch(0.75 0.3 330)", "FF4EFF"},
        {u"color(display-p3 1 0.5 0)", "FF7D00"},
        {u"color(rec2020 0.9 0.1 0.6)", "FF0097"},
        {u"lab(60 -90 70)", "00A835"},
    };
    for (const auto &[css, hex] : cases) {
        SCOPED_TRACE(QString::fromUtf16(css).toStdString());
        const CssPaintResult r = PaintCssColor(QString::fromUtf16(css), CssLayer::Background, {0, 0, 0});
        ASSERT_TRUE(r.paint) << r.error.toStdString();
        EXPECT_EQ(HexCode(r.paint->color).toStdString(), hex);
        EXPECT_TRUE(r.paint->gamutMapped);
    }
}

// The mapped colour keeps its Oklch hue and lightness nearly, where plain
// clipping would not: display-p3 red clips to FF0000, mapping gives FF0B0C.
TEST(GamutMap, KeepsHueAndLightness)
{
    const Vec3 p3red = LinearSrgbOf(ColorSpace::DisplayP3, {1, 0, 0});
    const Vec3 origin = PolarOf(OklabOfLinearSrgb(p3red));
    const Vec3 mapped = PolarOf(OklabOfLinearSrgb(MapToSrgbGamut(p3red)));
    EXPECT_NEAR(mapped[0], origin[0], 0.02);
    EXPECT_NEAR(mapped[2], origin[2], 2.0);
    EXPECT_LT(mapped[1], origin[1]);
}

// The extended curves are sRGB's inside 0..1 and mirror through zero outside.
TEST(SrgbCurves, ExtendedByMirroring)
{
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(LinearOfEncodedSrgb(v / 255.0), LinearComponent(v)) << v;
        EXPECT_EQ(EncodeComponent(LinearOfEncodedSrgb(v / 255.0)), v) << v;
        EXPECT_NEAR(EncodedSrgbOf(LinearComponent(v)) * 255, v, 1e-9) << v;
    }
    for (double x : {0.001, 0.02, 0.5, 1.0, 1.7, 40.0}) {
        EXPECT_EQ(LinearOfEncodedSrgb(-x), -LinearOfEncodedSrgb(x));
        EXPECT_EQ(EncodedSrgbOf(-x), -EncodedSrgbOf(x));
        EXPECT_NEAR(LinearOfEncodedSrgb(EncodedSrgbOf(x)), x, 1e-12 * std::max(1.0, x));
    }
}
