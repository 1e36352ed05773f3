// The colour before it was fitted into sRGB: when it is kept, and how
// color(display-p3 …) and oklch() write it.
#include "core/areasample.h"
#include "core/copyformat.h"
#include "core/csspaint.h"
#include "core/widecolor.h"

#include "widegamut_reference.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace core;

namespace {

// The three numbers of "color(display-p3 r g b)".
std::optional<Vec3> p3Numbers(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral("^color\\(display-p3 (-?[0-9.]+) (-?[0-9.]+) (-?[0-9.]+)\\)$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return Vec3{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()};
}

Vec3 linearOfP3(const widegamut::V &p3)
{
    const widegamut::V l = widegamut::linearSrgbOfP3(p3);
    return {l[0], l[1], l[2]};
}

} // namespace

TEST(WideColor, DisplayP3GivesBackItsComponents)
{
    // Each a P3 colour as its linear-light sRGB, from the published primaries.
    const Vec3 cases[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.5, 0.5, 0.5}, {1, 1, 1}, {0.25, 0.6, 0.9}};
    for (const Vec3 &p3 : cases) {
        SCOPED_TRACE(p3[0] * 1000 + p3[1] * 100 + p3[2]);
        const widegamut::V linear = widegamut::linearSrgbOfP3({p3[0], p3[1], p3[2]});
        const std::optional<Vec3> back = p3Numbers(DisplayP3Text({linear[0], linear[1], linear[2]}));
        ASSERT_TRUE(back);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR((*back)[size_t(k)], p3[size_t(k)], 1e-4);
    }
}

TEST(WideColor, DisplayP3TextAsCssWritesIt)
{
    // Trailing zeros dropped, whole numbers bare, a minus only for what
    // rounds below zero.
    const std::pair<widegamut::V, const char *> cases[] = {
        {{1, 0, 0}, "color(display-p3 1 0 0)"},
        {{0.5, 0.5, 0.5}, "color(display-p3 0.5 0.5 0.5)"},
        {{0.12346, 0.6, 0.98765}, "color(display-p3 0.1235 0.6 0.9877)"},
        {{-0.25, 1, 0}, "color(display-p3 -0.25 1 0)"},
        {{-0.00001, 1.2, 0}, "color(display-p3 0 1.2 0)"},
    };
    for (const auto &[p3, text] : cases)
        EXPECT_EQ(DisplayP3Text(linearOfP3(p3)).toStdString(), text);
}

TEST(WideColor, KeptOnlyWhereTheCodeDoesNotSayItAll)
{
    // An 8-bit colour, however it came, keeps nothing.
    EXPECT_FALSE(KeptOriginal(LinearSrgbOfCode({255, 0, 0}), {255, 0, 0}));
    EXPECT_FALSE(KeptOriginal(LinearSrgbOfCode({51, 102, 153}), {51, 102, 153}));
    // Finer than 8 bits, inside sRGB: kept, and not outside.
    const std::optional<WideColor> fine = KeptOriginal({0.2, 0.2, 0.2}, {124, 124, 124});
    ASSERT_TRUE(fine);
    EXPECT_FALSE(OutsideSrgb(*fine));
    // P3 red: outside sRGB.
    const std::optional<WideColor> red = KeptOriginal(linearOfP3({1, 0, 0}), {255, 0, 0});
    ASSERT_TRUE(red);
    EXPECT_TRUE(OutsideSrgb(*red));
    // What is no number is no colour to keep.
    EXPECT_FALSE(KeptOriginal({std::nan(""), 0, 0}, {0, 0, 0}));
}

TEST(WideColor, CssColoursComeBackThroughTheirFormats)
{
    struct Case
    {
        const char16_t *css;
        CopyFormat format;
        const char *text;
    };
    const Case cases[] = {
        {u"color(display-p3 1 0 0)", CopyFormat::DisplayP3, "color(display-p3 1 0 0)"},
        {u"color(display-p3 0 1 0)", CopyFormat::DisplayP3, "color(display-p3 0 1 0)"},
        {u"color(display-p3 0.2 0.4 0.6)", CopyFormat::DisplayP3, "color(display-p3 0.2 0.4 0.6)"},
        {u"oklch(70% 0.3 145)", CopyFormat::Oklch, "oklch(70% 0.3 145)"},
        {u"oklch(45.5% 0.123 300.5)", CopyFormat::Oklch, "oklch(45.5% 0.123 300.5)"},
    };
    for (const Case &c : cases) {
        const QString css = QString::fromUtf16(c.css);
        SCOPED_TRACE(css.toStdString());
        const CssPaintResult r = PaintCssColor(css, CssLayer::Text, {255, 255, 255});
        ASSERT_TRUE(r.paint);
        ASSERT_TRUE(r.paint->original);
        EXPECT_EQ(CopyText(c.format, {}, r.paint->color, r.paint->original).toStdString(), c.text);
        // The other formats are the code's, as for any sRGB colour.
        EXPECT_EQ(CopyText(CopyFormat::Rgb, {}, r.paint->color, r.paint->original),
                  CopyText(CopyFormat::Rgb, {}, r.paint->color));
    }
    // Finer than 8 bits, inside sRGB: kept too (green is 127.5).
    const CssPaintResult fine = PaintCssColor(u"hsl(120 100% 25%)", CssLayer::Text, {255, 255, 255});
    ASSERT_TRUE(fine.paint->original);
    EXPECT_FALSE(OutsideSrgb(*fine.paint->original));
    const std::optional<Vec3> p3 = p3Numbers(CopyText(CopyFormat::DisplayP3, {}, fine.paint->color,
                                                      fine.paint->original));
    ASSERT_TRUE(p3);
    const widegamut::V expected = widegamut::times(
        widegamut::inverse(widegamut::p3ToXyz()),
        widegamut::times(widegamut::srgbToXyz(), {0, widegamut::decode(0.5), 0}));
    auto encode = [](double l) { return l <= 0.0031308 ? 12.92 * l : 1.055 * std::pow(l, 1 / 2.4) - 0.055; };
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR((*p3)[size_t(k)], encode(expected[size_t(k)]), 5.1e-5);
}

TEST(WideColor, AnSrgbColourKeepsNoOriginal)
{
    for (const char16_t *css : {u"#336699", u"rgb(255 0 0)", u"red", u"hsl(120 100% 50%)",
                                u"oklch(62.796% 0.25768 29.234)"}) {
        SCOPED_TRACE(QString::fromUtf16(css).toStdString());
        const CssPaintResult r = PaintCssColor(QString::fromUtf16(css), CssLayer::Text, {0, 0, 0});
        ASSERT_TRUE(r.paint);
        // What an 8-bit colour's oklch() reads back as lies within the
        // decimals of its code: its formats stay the code's.
        EXPECT_EQ(CopyText(CopyFormat::Oklch, {}, r.paint->color, r.paint->original),
                  OklchText(r.paint->color));
        EXPECT_EQ(CopyText(CopyFormat::DisplayP3, {}, r.paint->color, r.paint->original),
                  DisplayP3Text(LinearSrgbOfCode(r.paint->color)));
    }
    EXPECT_FALSE(PaintCssColor(u"#336699", CssLayer::Text, {0, 0, 0}).paint->original);
    // A translucent colour is its blend, which is 8-bit.
    EXPECT_FALSE(PaintCssColor(u"color(display-p3 1 0 0 / 50%)", CssLayer::Text, {0, 0, 0}).paint->original);
}

TEST(WideColor, AnAreaOfUnclippedColours)
{
    const Vec3 block[] = {{-0.2, 0.5, 1.4}, {0.1, 0.5, 1.0}, {0.4, 0.8, 0.9}, {1.3, 0.2, 1.1}};
    const Vec3 mean = SampleLinearBlock(block, SampleMethod::Mean);
    EXPECT_NEAR(mean[0], 0.4, 1e-12);
    EXPECT_NEAR(mean[1], 0.5, 1e-12);
    EXPECT_NEAR(mean[2], 1.1, 1e-12);
    // Per channel, of an even count the mean of the middle two.
    const Vec3 median = SampleLinearBlock(block, SampleMethod::Median);
    EXPECT_NEAR(median[0], 0.25, 1e-12);
    EXPECT_NEAR(median[1], 0.5, 1e-12);
    EXPECT_NEAR(median[2], 1.05, 1e-12);
    const Vec3 odd = SampleLinearBlock(std::span(block, 3), SampleMethod::Median);
    EXPECT_NEAR(odd[0], 0.1, 1e-12);
    EXPECT_NEAR(odd[2], 1.0, 1e-12);
}
