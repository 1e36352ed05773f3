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

// Exact codes, no tolerance, worked out apart from this code by
// colorvision_table.py from the published matrices and the sRGB transfer
// functions. Beside a few plain colours the table holds, for every matrix
// entry moved by 0.0001 either way, a colour whose code that moves.
TEST(SimulateVision, ExactCodes)
{
    struct Case
    {
        std::uint32_t colour;
        std::uint32_t seen[4]; // P, D, T, achromatopsia
    };
    const Case cases[] = {
        {0xFF0000, {0x6D5F00, 0xA39000, 0xFF000F, 0x7F7F7F}},
        {0x00FF00, {0xFFE500, 0xEFD63A, 0x00F7D9, 0xDCDCDC}},
        {0x0000FF, {0x0059FF, 0x003DFB, 0x006B96, 0x4C4C4C}},
        {0x3366CC, {0x2872D0, 0x0064CA, 0x007E8F, 0x6B6B6B}},
        {0x777777, {0x777777, 0x777777, 0x777777, 0x777777}},
        {0x0C5A29, {0x5B5125, 0x524B2D, 0x00584F, 0x4E4E4E}},
        {0xC61089, {0x38568C, 0x6E7485, 0xD50051, 0x696969}},
        {0x65D9F1, {0xC7D2F2, 0xB2C3F1, 0x00E3E0, 0xCACACA}},
        {0x5C76AE, {0x617BB0, 0x5873AD, 0x3C828A, 0x777777}},
        {0xD055C4, {0x4F7BC7, 0x778CC1, 0xD86085, 0x868686}},
        {0x5F967E, {0x948F7D, 0x8B887F, 0x51968F, 0x8B8B8B}},
        {0x212F98, {0x00429B, 0x003796, 0x004C5F, 0x3D3D3D}},
        {0x8D6823, {0x776919, 0x7F7226, 0x995D5A, 0x6E6E6E}},
        {0x1A2BBD, {0x004BC1, 0x003BBA, 0x005873, 0x434343}},
        {0x509342, {0x97873A, 0x8D8148, 0x4A8F81, 0x848484}},
        {0x4A5499, {0x375D9C, 0x2F5697, 0x29636F, 0x595959}},
        {0x65E7B4, {0xE3D8B1, 0xD0CBB7, 0x27E7D9, 0xD0D0D0}},
        {0xCCE46B, {0xF1D95F, 0xEEDA72, 0xD6D9C9, 0xD9D9D9}},
        {0xDE644D, {0x84794A, 0xA2934A, 0xF34C5F, 0x898989}},
        {0xB4A50B, {0xB59F00, 0xBAA61F, 0xC3988C, 0xA3A3A3}},
        {0x837B98, {0x757F99, 0x767F97, 0x7F7F85, 0x7F7F7F}},
        {0x2FB5A7, {0xACABA7, 0x999DA8, 0x00B9B1, 0xA3A3A3}},
        {0xD2C698, {0xD0C495, 0xD3C89A, 0xDBBFBA, 0xC6C6C6}},
        {0xA92687, {0x31528A, 0x5C6784, 0xB32A54, 0x606060}},
        {0x86B251, {0xB9A748, 0xB3A457, 0x89AB9C, 0xA5A5A5}},
        {0x0CC5F9, {0xA9C1FC, 0x8DAEF8, 0x00D4D6, 0xB6B6B6}},
        {0x9A89C9, {0x7993CC, 0x7C92C7, 0x9193A0, 0x939393}},
        {0xD18B56, {0xA09151, 0xB0A156, 0xE27D7E, 0x9B9B9B}},
        {0xF5CB8D, {0xDCCC88, 0xE6D68F, 0xFFBFBB, 0xD1D1D1}},
        {0xC4FF1F, {0xFFED00, 0xFFEB3F, 0xCEF2DA, 0xEBEBEB}},
        {0x1E38EF, {0x0060F4, 0x004BEC, 0x007093, 0x565656}},
        {0xB613D7, {0x0064DC, 0x2972D3, 0xB64B7F, 0x6D6D6D}},
        {0xE51D34, {0x635A32, 0x93842B, 0xFC0029, 0x757575}},
        {0xFC1547, {0x6A6347, 0xA0903F, 0xFF002F, 0x808080}},
        {0x9FF74F, {0xFFE435, 0xF5DD5E, 0xA0EDD5, 0xE0E0E0}},
        {0x65E035, {0xE7CC04, 0xD7C248, 0x59D8C0, 0xC6C6C6}},
        {0x200EF5, {0x0057FA, 0x003FF2, 0x006890, 0x4C4C4C}},
        {0x6D3936, {0x454136, 0x514C35, 0x763238, 0x484848}},
        {0xF7A3E6, {0xA3B7E9, 0xB8C3E3, 0xFFA7BB, 0xBEBEBE}},
        {0x678AC4, {0x748EC7, 0x6A85C3, 0x41979E, 0x898989}},
        {0xF33E37, {0x756A34, 0xA2912F, 0xFF003F, 0x838383}},
        {0x410A5A, {0x00255C, 0x002958, 0x3E1F33, 0x282828}},
        {0x97C5C3, {0xBFC0C3, 0xB6B9C4, 0x88C8C4, 0xBCBCBC}},
        {0x33CBE5, {0xB7C4E7, 0x9FB3E5, 0x00D6D3, 0xBABABA}},
        {0xF71FDC, {0x1978E0, 0x7996D7, 0xFF3C84, 0x8B8B8B}},
        {0xC800F1, {0x006DF6, 0x1C7DED, 0xC6528E, 0x787878}},
        {0xE600B1, {0x3166B5, 0x7987AD, 0xF50968, 0x7C7C7C}},
        {0x63987B, {0x979079, 0x8E8A7D, 0x589790, 0x8D8D8D}},
        {0xDB308C, {0x52658E, 0x838488, 0xEC1B5B, 0x797979}},
        {0x14E56C, {0xE6D061, 0xD2C175, 0x00E1C9, 0xC7C7C7}},
        {0x4BD275, {0xD3C16E, 0xC2B57B, 0x14CFBC, 0xBABABA}},
        {0x5D2E5A, {0x2B3B5C, 0x394259, 0x60323F, 0x3F3F3F}},
        {0xDC7FEE, {0x6E9CF2, 0x89A6EB, 0xDE8DAC, 0xA3A3A3}},
    };
    for (const Case &c : cases) {
        for (std::size_t v = 0; v < kVisions.size(); ++v)
            EXPECT_EQ(name(SimulateVision(kVisions[v], code(c.colour))), name(code(c.seen[v])))
                << name(code(c.colour)) << " vision " << v;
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
