#include "core/copyformat.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace core;

namespace {

struct CopyCase
{
    const char *field;
    Rgb colour;
    const char *code, *hashCode, *rgb, *hsl;
};

} // namespace

TEST(CopyText, EachFormat)
{
    const CopyCase cases[] = {
        {"FF0000", {255, 0, 0}, "FF0000", "#FF0000", "rgb(255, 0, 0)", "hsl(0, 100%, 50%)"},
        {"000000", {0, 0, 0}, "000000", "#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)"},
        {"FFFFFF", {255, 255, 255}, "FFFFFF", "#FFFFFF", "rgb(255, 255, 255)", "hsl(0, 0%, 100%)"},
        // Greys have no hue and no saturation; 50.196% rounds down.
        {"808080", {128, 128, 128}, "808080", "#808080", "rgb(128, 128, 128)", "hsl(0, 0%, 50%)"},
        {"E0E0E0", {224, 224, 224}, "E0E0E0", "#E0E0E0", "rgb(224, 224, 224)", "hsl(0, 0%, 88%)"},
        {"00FF00", {0, 255, 0}, "00FF00", "#00FF00", "rgb(0, 255, 0)", "hsl(120, 100%, 50%)"},
        {"0000FF", {0, 0, 255}, "0000FF", "#0000FF", "rgb(0, 0, 255)", "hsl(240, 100%, 50%)"},
        {"336699", {51, 102, 153}, "336699", "#336699", "rgb(51, 102, 153)", "hsl(210, 50%, 40%)"},
        // 359.76 degrees rounds to 360, which is 0.
        {"FF0001", {255, 0, 1}, "FF0001", "#FF0001", "rgb(255, 0, 1)", "hsl(0, 100%, 50%)"},
        // Exact halves round up: s = 2.5% gives 3, h = 7.5 degrees gives 8.
        {"292827", {41, 40, 39}, "292827", "#292827", "rgb(41, 40, 39)", "hsl(30, 3%, 16%)"},
        {"645654", {100, 86, 84}, "645654", "#645654", "rgb(100, 86, 84)", "hsl(8, 9%, 36%)"},
        // Near black and near white the saturation is still full.
        {"010000", {1, 0, 0}, "010000", "#010000", "rgb(1, 0, 0)", "hsl(0, 100%, 0%)"},
        {"FEFFFF", {254, 255, 255}, "FEFFFF", "#FEFFFF", "rgb(254, 255, 255)", "hsl(180, 100%, 100%)"},
        // The code copies the field as it stands, half-typed or lower-case;
        // "#" comes before the colour's own six digits, since CSS would read
        // "#abc" as AABBCC and "#ab" not at all.
        {"ab", {171, 0, 171}, "ab", "#AB00AB", "rgb(171, 0, 171)", "hsl(300, 100%, 34%)"},
        {"abc", {171, 12, 188}, "abc", "#AB0CBC", "rgb(171, 12, 188)", "hsl(294, 88%, 39%)"},
        {"", {0, 0, 0}, "", "#000000", "rgb(0, 0, 0)", "hsl(0, 0%, 0%)"},
        {"e0e0e0", {224, 224, 224}, "e0e0e0", "#E0E0E0", "rgb(224, 224, 224)", "hsl(0, 0%, 88%)"},
    };
    for (const CopyCase &c : cases) {
        SCOPED_TRACE(c.field);
        const QString field = QString::fromLatin1(c.field);
        EXPECT_EQ(CopyText(CopyFormat::Code, field, c.colour).toStdString(), c.code);
        EXPECT_EQ(CopyText(CopyFormat::HashCode, field, c.colour).toStdString(), c.hashCode);
        EXPECT_EQ(CopyText(CopyFormat::Rgb, field, c.colour).toStdString(), c.rgb);
        EXPECT_EQ(CopyText(CopyFormat::Hsl, field, c.colour).toStdString(), c.hsl);
    }
}

// Every colour against the textbook formula in doubles: each figure is within
// half a unit of the exact value, and a grey has no hue or saturation.
TEST(HslOf, WithinHalfAUnitForEveryColour)
{
    int worst = 0;
    for (int r = 0; r < 256; ++r) {
        for (int g = 0; g < 256; ++g) {
            for (int b = 0; b < 256; ++b) {
                const Hsl hsl = HslOf({r, g, b});
                const double mx = std::max({r, g, b}) / 255.0, mn = std::min({r, g, b}) / 255.0;
                const double d = mx - mn, l = (mx + mn) / 2;
                double h = 0, s = 0;
                if (d > 0) {
                    s = d / (1 - std::abs(2 * l - 1));
                    const double rf = r / 255.0, gf = g / 255.0, bf = b / 255.0;
                    if (mx == rf)
                        h = 60 * std::fmod((gf - bf) / d + 6, 6);
                    else if (mx == gf)
                        h = 60 * ((bf - rf) / d + 2);
                    else
                        h = 60 * ((rf - gf) / d + 4);
                }
                const double dh = std::abs(hsl.h - h);
                const bool ok = hsl.h >= 0 && hsl.h < 360 && std::min(dh, 360 - dh) <= 0.5 + 1e-9
                                && std::abs(hsl.s - 100 * s) <= 0.5 + 1e-9
                                && std::abs(hsl.l - 100 * l) <= 0.5 + 1e-9
                                && (d > 0 || (hsl.h == 0 && hsl.s == 0));
                if (!ok && worst++ < 5)
                    ADD_FAILURE() << r << ',' << g << ',' << b << " gave " << hsl.h << ' ' << hsl.s
                                  << ' ' << hsl.l;
            }
        }
    }
    EXPECT_EQ(worst, 0);
}

TEST(CopyFormat, CaptionsInOrder)
{
    QStringList captions;
    for (CopyFormat f : kCopyFormats)
        captions << CopyFormatCaption(f);
    EXPECT_EQ(captions.join(QLatin1Char('|')).toStdString(),
              "RRGGBB|#RRGGBB|rgb(r, g, b)|hsl(h, s%, l%)|oklch(L C H)|color(display-p3 r g b)");
    EXPECT_EQ(kCopyFormats.front(), CopyFormat::Code);
}

TEST(PairCss, TwoDeclarationsNoLineEndAfterTheLast)
{
    EXPECT_EQ(PairCss({0, 0, 0}, {255, 255, 255}).toStdString(),
              "color: #000000;\nbackground-color: #FFFFFF;");
    EXPECT_EQ(PairCss({10, 11, 12}, {224, 224, 224}).toStdString(),
              "color: #0A0B0C;\nbackground-color: #E0E0E0;");
}

// Figures from an independent script after CSS Color 4's sample code
// (tests/core/csscolor_reference.py).
TEST(OklchText, AsCssWritesIt)
{
    const std::pair<unsigned, const char *> cases[] = {
        {0xFF0000, "oklch(62.796% 0.25768 29.234)"},
        {0x00FF00, "oklch(86.644% 0.29483 142.495)"},
        {0x0000FF, "oklch(45.201% 0.31321 264.052)"},
        {0x000000, "oklch(0% 0 0)"},
        {0xFFFFFF, "oklch(100% 0 0)"}, // L 99.99999935 rounds to 100, chroma to 0
        {0x808080, "oklch(59.987% 0 0)"},
        {0x336699, "oklch(49.931% 0.09866 250.433)"},
        {0xFFFF00, "oklch(96.798% 0.21101 109.769)"},
        {0x010000, "oklch(4.22% 0.01732 29.234)"},   // trailing zero dropped
        {0x0A0B0C, "oklch(14.885% 0.00273 248.079)"},
        {0xE0E0E0, "oklch(90.67% 0 0)"},
        {0xFE0000, "oklch(62.609% 0.25692 29.234)"},
    };
    for (const auto &[hex, text] : cases) {
        const Rgb c{int(hex >> 16), int((hex >> 8) & 0xFF), int(hex & 0xFF)};
        EXPECT_EQ(OklchText(c).toStdString(), text);
        EXPECT_EQ(CopyText(CopyFormat::Oklch, u"field", c).toStdString(), text);
    }
}

// The pair in the chosen format where it is a CSS one; RRGGBB gives #RRGGBB.
TEST(PairCss, InTheChosenCssFormat)
{
    const Rgb text{255, 0, 0}, background{224, 224, 224};
    const std::pair<CopyFormat, const char *> cases[] = {
        {CopyFormat::Code, "color: #FF0000;\nbackground-color: #E0E0E0;"},
        {CopyFormat::HashCode, "color: #FF0000;\nbackground-color: #E0E0E0;"},
        {CopyFormat::Rgb, "color: rgb(255, 0, 0);\nbackground-color: rgb(224, 224, 224);"},
        {CopyFormat::Hsl, "color: hsl(0, 100%, 50%);\nbackground-color: hsl(0, 0%, 88%);"},
        {CopyFormat::Oklch, "color: oklch(62.796% 0.25768 29.234);\nbackground-color: oklch(90.67% 0 0);"},
    };
    for (const auto &[format, css] : cases)
        EXPECT_EQ(PairCss(text, background, format).toStdString(), css) << CopyFormatCaption(format).toStdString();
    EXPECT_FALSE(IsCssFormat(CopyFormat::Code));
    EXPECT_TRUE(IsCssFormat(CopyFormat::Oklch));
}
