#include "core/contrast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace core;

namespace {

struct Pair
{
    ColorValue text, background;
    double ratio;      // to the digits given
    const char *shown;
    bool aaBody, aaLarge, aaaBody, aaaLarge, ui;
};

// Colour values are written as the code reads, RRGGBB.
ColorValue code(std::uint32_t rrggbb) { return MakeRgb(rrggbb >> 16, (rrggbb >> 8) & 255, rrggbb & 255); }

} // namespace

TEST(Contrast, ReferencePairs)
{
    const Pair pairs[] = {
        {code(0x777777), code(0xFFFFFF), 4.478, "4.47 : 1", false, true, false, false, true},
        {code(0x767676), code(0xFFFFFF), 4.542, "4.54 : 1", true, true, false, true, true},
        {code(0x595959), code(0xFFFFFF), 7.005, "7.00 : 1", true, true, true, true, true},
        {code(0x959595), code(0xFFFFFF), 2.995, "2.99 : 1", false, false, false, false, false},
        {code(0x000000), code(0xFFFFFF), 21.0, "21.00 : 1", true, true, true, true, true},
        {code(0x3366CC), code(0x3366CC), 1.0, "1.00 : 1", false, false, false, false, false},
    };
    for (const Pair &p : pairs) {
        SCOPED_TRACE(HexCode(SplitRgb(p.text)).toStdString() + " on "
                     + HexCode(SplitRgb(p.background)).toStdString());
        const double ratio = ContrastRatio(p.text, p.background);
        EXPECT_NEAR(ratio, p.ratio, 0.0005);
        EXPECT_EQ(ContrastRatio(p.background, p.text), ratio);
        EXPECT_EQ(RatioText(ratio).toStdString(), p.shown);
        const bool expected[5] = {p.aaBody, p.aaLarge, p.aaaBody, p.aaaLarge, p.ui};
        for (std::size_t i = 0; i < kContrastMarks.size(); ++i)
            EXPECT_EQ(MeetsLevel(ratio, kContrastMarks[i].threshold), expected[i])
                << QString::fromUtf16(kContrastMarks[i].name).toStdString();
    }
}

TEST(Contrast, LuminanceEnds)
{
    EXPECT_EQ(RelativeLuminance(code(0x000000)), 0.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(code(0xFFFFFF)), 1.0);
    EXPECT_DOUBLE_EQ(RelativeLuminance(code(0xFF0000)), 0.2126);
    EXPECT_DOUBLE_EQ(RelativeLuminance(code(0x00FF00)), 0.7152);
    EXPECT_DOUBLE_EQ(RelativeLuminance(code(0x0000FF)), 0.0722);
    // The linear part below 0.04045: 10 / 255 / 12.92.
    EXPECT_DOUBLE_EQ(RelativeLuminance(code(0x0A0A0A)), 10 / 255.0 / 12.92);
}

// The text is cut, never rounded: it never shows more than the ratio, and
// never a hundredth less than the ratio reaches.
TEST(Contrast, TextIsCut)
{
    struct Case
    {
        double ratio;
        const char *shown;
    };
    const Case cases[] = {{4.4999, "4.49 : 1"}, {4.5, "4.50 : 1"}, {2.999999, "2.99 : 1"},
                          {6.9999999, "6.99 : 1"}, {7.0, "7.00 : 1"}, {4.47, "4.47 : 1"},
                          {1.15, "1.15 : 1"}, {10.0, "10.00 : 1"}, {1.0, "1.00 : 1"}};
    for (const Case &c : cases)
        EXPECT_EQ(RatioText(c.ratio).toStdString(), c.shown) << c.ratio;

    // Every hundredth from 1 to 21, and just below each.
    for (int h = 100; h <= 2100; ++h) {
        const double ratio = h / 100.0;
        const QString expected = QStringLiteral("%1.%2 : 1").arg(h / 100).arg(h % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(RatioText(ratio), expected) << ratio;
        const QString below = QStringLiteral("%1.%2 : 1").arg((h - 1) / 100).arg((h - 1) % 100, 2, 10, QLatin1Char('0'));
        ASSERT_EQ(RatioText(std::nextafter(ratio, 0.0)), below) << ratio;
    }
}

// A ratio that shows a threshold meets it: the text and the marks never disagree.
TEST(Contrast, TextAndMarksAgreeForEveryGreyPair)
{
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const double ratio = ContrastRatio(MakeRgb(a, a, a), MakeRgb(b, b, b));
            ASSERT_GE(ratio, 1.0);
            ASSERT_LE(ratio, 21.0);
            const QString shown = RatioText(ratio);
            for (double threshold : {3.0, 4.5, 7.0}) {
                const bool showsAtLeast = shown.section(QLatin1Char(' '), 0, 0).toDouble() >= threshold;
                ASSERT_EQ(showsAtLeast, MeetsLevel(ratio, threshold)) << a << " " << b;
            }
        }
    }
}

// A ratio exactly at a mark's threshold meets it; the nearest ratio below does
// not. Every mark is tried at its own threshold.
TEST(Contrast, MarksMetExactlyAtTheirThreshold)
{
    for (const ContrastMark &mark : kContrastMarks) {
        SCOPED_TRACE(QString::fromUtf16(mark.name).toStdString());
        EXPECT_TRUE(MeetsLevel(mark.threshold, mark.threshold));
        EXPECT_FALSE(MeetsLevel(std::nextafter(mark.threshold, 0.0), mark.threshold));
        EXPECT_TRUE(MeetsLevel(std::nextafter(mark.threshold, 22.0), mark.threshold));
    }
    // The three thresholds the marks use, each reached by some mark.
    for (double threshold : {3.0, 4.5, 7.0}) {
        EXPECT_TRUE(std::any_of(kContrastMarks.begin(), kContrastMarks.end(),
                                [&](const ContrastMark &m) { return m.threshold == threshold; }))
            << threshold;
        EXPECT_TRUE(MeetsLevel(threshold, threshold)) << threshold;
    }
}
