#include "core/csscolor.h"
#include "core/csspaint.h"
#include "core/namedcolors.h"

#include <gtest/gtest.h>

#include <string>

using namespace core;
using namespace Qt::Literals::StringLiterals;

namespace {

struct Computed
{
    const char16_t *css;
    int r, g, b;
    double alpha;
};

void expectComputed(const Computed &c)
{
    const QString css = QString::fromUtf16(c.css);
    SCOPED_TRACE(css.toStdString());
    const CssColorReading reading = ReadCssColor(css);
    ASSERT_TRUE(reading.color) << reading.error.toStdString();
    EXPECT_TRUE(reading.error.isEmpty());
    EXPECT_EQ(SrgbOfCssColor(*reading.color), (Rgb{c.r, c.g, c.b}));
    EXPECT_NEAR(reading.color->alpha, c.alpha, 1e-12);
}

void expectRefused(const QString &css)
{
    SCOPED_TRACE(css.toStdString());
    const CssColorReading reading = ReadCssColor(css);
    EXPECT_FALSE(reading.color);
    EXPECT_FALSE(reading.error.isEmpty());
}

} // namespace

// The computed values of the web platform's tests for named colours and hex
// codes (css/css-color/parsing: color-computed-named-color, color-computed).
TEST(ReadCssColor, NamedAndHex)
{
    const Computed cases[] = {
        {u"/**/transparent", 0, 0, 0, 0},
        {u"transparent", 0, 0, 0, 0},
        {u" transparent\n", 0, 0, 0, 0},
        {u"TransParent", 0, 0, 0, 0},
        {u"black", 0, 0, 0, 1},
        {u"white", 255, 255, 255, 1},
        {u"fuchsia", 255, 0, 255, 1},
        {u"cyan", 0, 255, 255, 1},
        {u"CyAn", 0, 255, 255, 1},
        {u"red", 255, 0, 0, 1},
        {u"magenta", 255, 0, 255, 1},
        {u"#234", 34, 51, 68, 1},
        {u"#FEDCBA", 254, 220, 186, 1},
        // The other lengths, and their alpha.
        {u"#abcd", 0xAA, 0xBB, 0xCC, 0xDD / 255.0},
        {u"#12345678", 0x12, 0x34, 0x56, 0x78 / 255.0},
        {u"#fFfFfF", 255, 255, 255, 1},
        {u"#00000080", 0, 0, 0, 128 / 255.0},
        // Names the first table does not reach, both greys among them.
        {u"rebeccapurple", 102, 51, 153, 1},
        {u"REBECCAPURPLE", 102, 51, 153, 1},
        {u"aliceblue", 240, 248, 255, 1},
        {u"yellowgreen", 154, 205, 50, 1},
        {u"lightgoldenrodyellow", 250, 250, 210, 1},
        {u"darkslategrey", 47, 79, 79, 1},
        {u"darkslategray", 47, 79, 79, 1},
        {u"grey", 128, 128, 128, 1},
    };
    for (const Computed &c : cases)
        expectComputed(c);
}

// color-computed-rgb, color-computed and color-valid-rgb: both syntaxes, none,
// and clamping.
TEST(ReadCssColor, Rgb)
{
    const Computed cases[] = {
        {u"rgb(none none none)", 0, 0, 0, 1},
        {u"rgb(none none none / none)", 0, 0, 0, 0},
        {u"rgb(128 none none)", 128, 0, 0, 1},
        {u"rgb(128 none none / none)", 128, 0, 0, 0},
        {u"rgb(none none none / .5)", 0, 0, 0, 0.5},
        {u"rgb(20% none none)", 51, 0, 0, 1},
        {u"rgb(20% none none / none)", 51, 0, 0, 0},
        {u"rgb(none none none / 50%)", 0, 0, 0, 0.5},
        {u"rgba(none none none)", 0, 0, 0, 1},
        {u"rgba(none none none / none)", 0, 0, 0, 0},
        {u"rgba(128 none none)", 128, 0, 0, 1},
        {u"rgba(128 none none / none)", 128, 0, 0, 0},
        {u"rgba(none none none / .5)", 0, 0, 0, 0.5},
        {u"rgba(20% none none)", 51, 0, 0, 1},
        {u"rgba(20% none none / none)", 51, 0, 0, 0},
        {u"rgba(none none none / 50%)", 0, 0, 0, 0.5},
        {u"rgb(2, 3, 4)", 2, 3, 4, 1},
        {u"rgb(100%, 0%, 0%)", 255, 0, 0, 1},
        {u"rgba(2, 3, 4, 0.5)", 2, 3, 4, 0.5},
        {u"rgba(2, 3, 4, 50%)", 2, 3, 4, 0.5},
        {u"rgb(-2, 3, 4)", 0, 3, 4, 1},
        {u"rgb(100, 200, 300)", 100, 200, 255, 1},
        {u"rgb(20, 10, 0, -10)", 20, 10, 0, 0},
        {u"rgb(100%, 200%, 300%)", 255, 255, 255, 1},
        {u"rgb(-2 3 4)", 0, 3, 4, 1},
        {u"rgb(-20% 20% 40%)", 0, 51, 102, 1},
        {u"rgb(257 30 40)", 255, 30, 40, 1},
        {u"rgb(250% 20% 40%)", 255, 51, 102, 1},
        {u"rgba(-2 3 4)", 0, 3, 4, 1},
        {u"rgba(-20% 20% 40%)", 0, 51, 102, 1},
        {u"rgba(257 30 40)", 255, 30, 40, 1},
        {u"rgba(250% 20% 40%)", 255, 51, 102, 1},
        {u"rgba(-2 3 4 / .5)", 0, 3, 4, 0.5},
        {u"rgba(-20% 20% 40% / 50%)", 0, 51, 102, 0.5},
        {u"rgba(257 30 40 / 50%)", 255, 30, 40, 0.5},
        {u"rgba(250% 20% 40% / .5)", 255, 51, 102, 0.5},
        // The modern syntax mixes numbers and percentages; white space may
        // go where the tokens stay apart; a fraction rounds half up.
        {u"rgb(10% 20 30%)", 26, 20, 77, 1},
        {u"RGB(1 2 3/0.25)", 1, 2, 3, 0.25},
        {u"rgb(1 2-3)", 1, 2, 0, 1},
        {u"rgb(127.5 0.49 1e2)", 128, 0, 100, 1},
        {u"rgb(+5 .5 5e-1)", 5, 1, 1, 1},
        {u"rgb(0 0 0 / 1e9)", 0, 0, 0, 1},
        {u"rgb(1e400 0 0)", 255, 0, 0, 1},
        {u"rgb(1e-400 0 0)", 0, 0, 0, 1},
    };
    for (const Computed &c : cases)
        expectComputed(c);
}

// color-computed-hsl: wrapping, clamping, angles, both syntaxes.
TEST(ReadCssColor, Hsl)
{
    const Computed cases[] = {
        {u"hsl(120 30% 50%)", 89, 166, 89, 1},
        {u"hsl(120 30% 50% / 0.5)", 89, 166, 89, 0.5},
        {u"hsl(120 30% 50% / 50%)", 89, 166, 89, 0.5},
        {u"hsl(none none none)", 0, 0, 0, 1},
        {u"hsl(0 0% 0%)", 0, 0, 0, 1},
        {u"hsl(none none none / none)", 0, 0, 0, 0},
        {u"hsl(0 0% 0% / 0)", 0, 0, 0, 0},
        {u"hsla(none none none)", 0, 0, 0, 1},
        {u"hsla(0 0% 0%)", 0, 0, 0, 1},
        {u"hsla(none none none / none)", 0, 0, 0, 0},
        {u"hsla(0 0% 0% / 0)", 0, 0, 0, 0},
        {u"hsl(120 none none)", 0, 0, 0, 1},
        {u"hsl(120 0% 0%)", 0, 0, 0, 1},
        {u"hsl(120 80% none)", 0, 0, 0, 1},
        {u"hsl(120 80% 0%)", 0, 0, 0, 1},
        {u"hsl(120 none 50%)", 128, 128, 128, 1},
        {u"hsl(120 0% 50%)", 128, 128, 128, 1},
        {u"hsl(120 100% 50% / none)", 0, 255, 0, 0},
        {u"hsl(120 100% 50% / 0)", 0, 255, 0, 0},
        {u"hsl(120 100% 50% / 0%)", 0, 255, 0, 0},
        {u"hsl(none 100% 50%)", 255, 0, 0, 1},
        {u"hsl(0 100% 50%)", 255, 0, 0, 1},
        {u"HSL(0, 0%, 0%)", 0, 0, 0, 1},
        {u"hsL(0, 100%, 50%)", 255, 0, 0, 1},
        {u"hsl(60, 100%, 37.5%)", 191, 191, 0, 1},
        {u"hsl(780, 100%, 37.5%)", 191, 191, 0, 1},
        {u"hsl(-300, 100%, 37.5%)", 191, 191, 0, 1},
        {u"hsl(300, 50%, 50%)", 191, 64, 191, 1},
        {u"hsl(30deg, 100%, 100%)", 255, 255, 255, 1},
        {u"hsl(0, 0%, 0%, 0%)", 0, 0, 0, 0},
        {u"HSLA(-300, 100%, 37.5%, 1)", 191, 191, 0, 1},
        {u"hsLA(-300, 100%, 37.5%, 12)", 191, 191, 0, 1},
        {u"hsla(-300, 100%, 37.5%, 0.2)", 191, 191, 0, 0.2},
        {u"hsla(-300, 100%, 37.5%, 0)", 191, 191, 0, 0},
        {u"hsla(-300, 100%, 37.5%, -3)", 191, 191, 0, 0},
        {u"hsla(0, 0%, 0%, 50%)", 0, 0, 0, 0.5},
        {u"hsla(30deg, 100%, 100%, 1)", 255, 255, 255, 1},
        // Each angle unit, and numbers for saturation and lightness.
        {u"hsl(0.5turn 100% 50%)", 0, 255, 255, 1},
        {u"hsl(200grad 100% 50%)", 0, 255, 255, 1},
        {u"hsl(3.14159265358979rad 100% 50%)", 0, 255, 255, 1},
        {u"hsl(240DEG 100 50)", 0, 0, 255, 1},
        {u"hsl(120 30 50)", 89, 166, 89, 1},
        // Only a negative saturation is clamped; the rest lies outside sRGB
        // and is mapped (colorspaces_test has those colours).
        {u"hsl(120 -50% 50%)", 128, 128, 128, 1},
        {u"hsl(0, -50%, 40%)", 102, 102, 102, 1},
        {u"hsl(120 100% 100%)", 255, 255, 255, 1},
    };
    for (const Computed &c : cases)
        expectComputed(c);
}

// color-valid-hwb, its rounding of exact halves included; `none` is 0.
TEST(ReadCssColor, Hwb)
{
    const Computed cases[] = {
        {u"hwb(120 30% 50%)", 77, 128, 77, 1},
        {u"hwb(120 30% 50% / 0.5)", 77, 128, 77, 0.5},
        {u"hwb(none none none)", 255, 0, 0, 1},
        {u"hwb(0 0% 0%)", 255, 0, 0, 1},
        {u"hwb(none none none / none)", 255, 0, 0, 0},
        {u"hwb(0 0% 0% / 0)", 255, 0, 0, 0},
        {u"hwb(120 none none)", 0, 255, 0, 1},
        {u"hwb(120 0% 0%)", 0, 255, 0, 1},
        {u"hwb(120 80% none)", 204, 255, 204, 1},
        {u"hwb(120 80% 0%)", 204, 255, 204, 1},
        {u"hwb(120 none 50%)", 0, 128, 0, 1},
        {u"hwb(120 0% 50%)", 0, 128, 0, 1},
        {u"hwb(120 30% 50% / none)", 77, 128, 77, 0},
        {u"hwb(120 30% 50% / 0)", 77, 128, 77, 0},
        {u"hwb(none 100% 50% / none)", 170, 170, 170, 0},
        {u"hwb(0 100% 50% / 0)", 170, 170, 170, 0},
        {u"hwb(120 30 50)", 77, 128, 77, 1},
        {u"hwb(120 30 50 / 0.5)", 77, 128, 77, 0.5},
        {u"hwb(120 30% 50)", 77, 128, 77, 1},
        {u"hwb(120 30% 50 / 0.5)", 77, 128, 77, 0.5},
        {u"hwb(120 30 50%)", 77, 128, 77, 1},
        {u"hwb(120 30 50% / 0.5)", 77, 128, 77, 0.5},
        {u"hwb(320deg 30% 40%)", 153, 77, 128, 1},
        {u"hwb(0deg 10% 50%)", 128, 26, 26, 1},
        {u"hwb(120deg 10% 50%)", 26, 128, 26, 1},
        {u"hwb(0 20% 100%)", 43, 43, 43, 1},
        {u"hwb(200 20% 30%)", 0x33, 0x88, 0xB3, 1},
    };
    for (const Computed &c : cases)
        expectComputed(c);
}

// Lightness and alpha clamp, chroma stops at 0, hues wrap (color-computed).
TEST(ReadCssColor, ClampingAndWrappingInTheOtherSpaces)
{
    struct Case
    {
        const char16_t *css;
        ColorSpace space;
        Vec3 coords;
        double alpha;
    };
    const Case cases[] = {
        {u"lab(-40% 0 0)", ColorSpace::Lab, {0, 0, 0}, 1},
        {u"lab(400% 0 10/50%)", ColorSpace::Lab, {100, 0, 10}, 0.5},
        {u"lab(50% 100% -100%)", ColorSpace::Lab, {50, 125, -125}, 1},
        {u"oklab(-40% 0 0)", ColorSpace::Oklab, {0, 0, 0}, 1},
        {u"oklab(2 0.1 -0.1)", ColorSpace::Oklab, {1, 0.1, -0.1}, 1},
        {u"oklab(50% 100% -50%)", ColorSpace::Oklab, {0.5, 0.4, -0.2}, 1},
        {u"lch(0% 0 0deg / 110%)", ColorSpace::Lch, {0, 0, 0}, 1},
        {u"lch(20% -20 0)", ColorSpace::Lch, {20, 0, 0}, 1},
        {u"lch(10% 20 380deg)", ColorSpace::Lch, {10, 20, 20}, 1},
        {u"lch(10% 20 -340deg)", ColorSpace::Lch, {10, 20, 20}, 1},
        {u"lch(10% 20 740deg)", ColorSpace::Lch, {10, 20, 20}, 1},
        {u"lch(10% 20 -700)", ColorSpace::Lch, {10, 20, 20}, 1},
        {u"lch(10% 20 20deg / -10%)", ColorSpace::Lch, {10, 20, 20}, 0},
        {u"lch(50% 100% 0.25turn)", ColorSpace::Lch, {50, 150, 90}, 1},
        {u"oklch(20% -20 0)", ColorSpace::Oklch, {0.2, 0, 0}, 1},
        {u"oklch(10% 20 -700)", ColorSpace::Oklch, {0.1, 20, 20}, 1},
        {u"oklch(50% 50% 400grad)", ColorSpace::Oklch, {0.5, 0.2, 0}, 1},
        {u"oklch(none none none / none)", ColorSpace::Oklch, {0, 0, 0}, 0},
        {u"color(srgb 400% 0 10/50%)", ColorSpace::Srgb, {4, 0, 10}, 0.5},
        {u"color(srgb-linear 50% -200 200)", ColorSpace::SrgbLinear, {0.5, -200, 200}, 1},
        {u"color(xyz 0 0 0 / 300%)", ColorSpace::XyzD65, {0, 0, 0}, 1},
        {u"color(xyz-d65 .2 .2 .25)", ColorSpace::XyzD65, {0.2, 0.2, 0.25}, 1},
        {u"color(xyz-d50 -1 10 50%)", ColorSpace::XyzD50, {-1, 10, 0.5}, 1},
        {u"color(display-p3 none 1 none / none)", ColorSpace::DisplayP3, {0, 1, 0}, 0},
        {u"COLOR(REC2020 1 1 1)", ColorSpace::Rec2020, {1, 1, 1}, 1},
        {u"color(a98-rgb 0.1 0.2 0.3)", ColorSpace::A98Rgb, {0.1, 0.2, 0.3}, 1},
        {u"color(prophoto-rgb 0.1 0.2 0.3 / 0.7)", ColorSpace::ProphotoRgb, {0.1, 0.2, 0.3}, 0.7},
    };
    for (const Case &c : cases) {
        const QString css = QString::fromUtf16(c.css);
        SCOPED_TRACE(css.toStdString());
        const CssColorReading reading = ReadCssColor(css);
        ASSERT_TRUE(reading.color) << reading.error.toStdString();
        EXPECT_EQ(reading.color->space, c.space);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(reading.color->coords[std::size_t(k)], c.coords[std::size_t(k)], 1e-9) << k;
        EXPECT_NEAR(reading.color->alpha, c.alpha, 1e-12);
    }
}

// color-invalid, color-invalid-color-function and color-invalid-named-color,
// then malformed texts of our own. Two rows of those lists differ here by
// design: "123" is a code without "#" in this field, and percentages are
// valid in color(xyz ...) since they were added to the grammar.
TEST(ReadCssColor, InvalidIsRefused)
{
    QStringList cases = {
        u"auto"_s, u"#12"_s, u"#123456789"_s, u"rgb"_s, u"rgb(1)"_s, u"rgb(1,2,3,4,5)"_s,
        u"hsla(1,2,3,4,5)"_s, u"rgb(10%, 20, 30%)"_s, u"rgba(-2, 300, 400%, -0.5)"_s,
        u"hwba(120 30% 50%)"_s, u"hwba(120 30% 50% / 0.5)"_s,
        u""_s, u" /* hey */\n"_s, u"4"_s, u"top"_s, u"current-Color"_s,
    };
    for (const char *space : {"srgb", "srgb-linear", "a98-rgb", "rec2020", "prophoto-rgb", "xyz", "xyz-d50",
                              "xyz-d65", "display-p3"}) {
        for (const char *args : {"0 0 0 0", "0deg 0% 0", "0% 0 0 1", "0% 0 0 10%", "0% 0 0deg",
                                 "0% 0% 0deg", "40% 0 0deg"})
            cases << QStringLiteral("color(%1 %2)").arg(QLatin1String(space), QLatin1String(args));
    }
    for (const char *space : {"lab", "oklab"}) {
        for (const char *form : {"%1(0% 0 0 1)", "%1(0% 0 0 10%)", "%1(0% 0 0deg)", "%1(0% 0% 0deg)",
                                 "%1(40% 0 0deg)", "color(%1 20% 0 10 / 50%)"})
            cases << QString::fromLatin1(form).arg(QLatin1String(space));
    }
    for (const char *space : {"lch", "oklch"}) {
        for (const char *form : {"%1(20% 10 10deg 10)", "%1(20% 10 10deg 10 / 0.5)", "color(%1 20% 0 10 / 50%)"})
            cases << QString::fromLatin1(form).arg(QLatin1String(space));
    }
    cases << u"#"_s << u"#1"_s << u"#12345"_s << u"#1234567"_s << u"#ggg"_s << u"# 123"_s
          << u"#12 3"_s << u"12"_s << u"12345"_s << u"1234567"_s << u"abcg"_s
          << u"rgb(1 2 3,)"_s << u"rgb(1, 2 3)"_s << u"rgb(1 2 3 4)"_s << u"rgb(1 2 / 3)"_s
          << u"rgb(1 2 3 / 4 5)"_s << u"rgb(1 2 3 /)"_s << u"rgb(1,2,3,)"_s << u"rgb(none, 0, 0)"_s
          << u"rgb(1, 2, 3 / 1)"_s << u"rgb(1deg 2 3)"_s << u"rgb(1 2 3"_s << u"rgb (1 2 3)"_s
          << u"rgb(1 2 3))"_s << u"rgb((1) 2 3)"_s << u"rgb(1 2 3) red"_s << u"rgb(50 % 0 0)"_s
          << u"hsl(10, 20, 30)"_s << u"hsl(10 20% 30% 40%)"_s << u"hsl(10px 20% 30%)"_s
          << u"hsl(none, 20%, 30%)"_s << u"hwb(10, 20%, 30%)"_s << u"hwb(10 20% 30deg)"_s
          << u"lab(50% 40)"_s << u"lab(50%, 40, 30)"_s << u"oklch(50% 0.1 10px)"_s
          << u"oklch(50% 0.1 10 deg)"_s << u"color(1 2 3)"_s << u"color()"_s << u"color(srgb)"_s
          << u"color(unknown 1 2 3)"_s << u"color(--custom 1 2 3)"_s << u"color(srgb 1 2 3 4)"_s
          << u"red blue"_s << u"red; blue"_s << u"red !"_s << u"red !importan"_s
          << u"red important"_s << u"color red"_s << u"color:"_s << u":red"_s << u"color: ;"_s
          << u"\"red\""_s << u"url(red)"_s << u"foo(1 2 3)"_s << u"/* red"_s
          << u"red /* open"_s << u"inherit"_s << u"initial"_s << u"none"_s << u"-red"_s;
    for (const QString &css : cases)
        expectRefused(css);
}

// Each refusal says what it did not understand, in the words of the text.
TEST(ReadCssColor, RefusalNamesWhatWasNotUnderstood)
{
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"currentcolor", u"「currentcolor」"},
        {u"CurrentColor", u"「currentcolor」"},
        {u"Canvas", u"「Canvas」"},
        {u"buttontext", u"「buttontext」"},
        {u"ThreeDFace", u"「ThreeDFace」"},
        {u"AccentColorText", u"「AccentColorText」"},
        {u"color-mix(in srgb, red, blue)", u"「color-mix()」"},
        {u"rgb(from red r g b)", u"from"},
        {u"oklch(from #123 l c h / 0.5)", u"from"},
        {u"var(--brand)", u"「var()」"},
        {u"color: var(--brand, red);", u"「var()」"},
        {u"rgb(var(--r) 0 0)", u"「var()」"},
        {u"calc(1)", u"「calc()」"},
        {u"rgb(calc(255) 0 0)", u"「calc()」"},
        {u"hsl(calc(infinity) 0% 0%)", u"「calc()」"},
        {u"rgb(min(1, 2) 0 0)", u"「min()」"},
        {u"light-dark(white, black)", u"「light-dark()」"},
        {u"device-cmyk(0 0 0 1)", u"「device-cmyk()」"},
        {u"env(safe-area)", u"「env()」"},
        {u"bluish", u"「bluish」"},
        {u"rgb(1 2 x)", u"「x」"},
        {u"rgb(1 2 3 4)", u"「rgb()」"},
        {u"#12", u"「#12」"},
        {u"#ggg", u"「#ggg」"},
        {u"rgb(1 2 3", u"「)」"},
        {u"red blue", u"「blue」"},
        {u"color(unknown 1 2 3)", u"「unknown」"},
        {u"hwba(1 2 3)", u"「hwba()」"},
        {u"foo(bar(1))", u"「foo()」"},
        {u"rgb(1 2 3 /)", u"「/」"},
        {u"rgb(1 2 (3))", u"「(」"},
        {u"rgb(10%, 20, 30%)", u"「20」"},
        {u"/* red", u"「*/」"},
    };
    for (const auto &[css, part] : cases) {
        const CssColorReading reading = ReadCssColor(QString::fromUtf16(css));
        EXPECT_FALSE(reading.color) << QString::fromUtf16(css).toStdString();
        EXPECT_TRUE(reading.error.contains(QString::fromUtf16(part)))
            << QString::fromUtf16(css).toStdString() << " gave " << reading.error.toStdString();
    }
}

// A declaration as a stylesheet or the developer tools give it.
TEST(ReadCssColor, Declarations)
{
    const Computed cases[] = {
        {u"color: #333;", 0x33, 0x33, 0x33, 1},
        {u"--brand: oklch(70% 0.25 145) !important;", 0x00, 0xC3, 0x0B, 1},
        {u"background-color:red", 255, 0, 0, 1},
        {u"  /* token */ color : rgb(1 2 3) ! IMPORTANT ; ", 1, 2, 3, 1},
        {u"color: rgb(1/**/2 3);;", 1, 2, 3, 1},
        {u"--x:#abc", 0xAA, 0xBB, 0xCC, 1},
        {u"red;", 255, 0, 0, 1},
        {u"red !important", 255, 0, 0, 1},
        {u"\t\ncolor:\r\nhsl(120 30% 50%)\f", 89, 166, 89, 1},
        {u"border-top-color: transparent;", 0, 0, 0, 0},
        // A code without "#", the value alone or in a declaration.
        {u"abc", 0xAA, 0xBB, 0xCC, 1},
        {u"color: abc;", 0xAA, 0xBB, 0xCC, 1},
        {u"ABCD", 0xAA, 0xBB, 0xCC, 0xDD / 255.0},
        {u"123", 0x11, 0x22, 0x33, 1},
        {u"12ab34", 0x12, 0xAB, 0x34, 1},
        {u"0e0e0e", 0x0E, 0x0E, 0x0E, 1},
        {u"1e3", 0x11, 0xEE, 0x33, 1},
        {u"fff !important", 255, 255, 255, 1},
        // A byte-order mark at the start, as CSS's decoding drops it.
        {u"\uFEFFred", 255, 0, 0, 1},
        {u"\uFEFFcolor: #333;", 0x33, 0x33, 0x33, 1},
        {u"11223344", 0x11, 0x22, 0x33, 0x44 / 255.0},
        {u" bed ", 0xBB, 0xEE, 0xDD, 1},
    };
    for (const Computed &c : cases)
        expectComputed(c);
}

// Escapes in names are read as CSS Syntax reads them (the web platform's
// tests take r\gb() and r\67 b() for rgb()).
TEST(ReadCssColor, EscapesInNames)
{
    const Computed cases[] = {
        {u"r\\gb(00, 51, 102)", 0, 51, 102, 1},
        {u"r\\67 b(00, 51, 102)", 0, 51, 102, 1},
        {u"r\\000067b(0 51 102)", 0, 51, 102, 1},
        {u"\\72 ed", 255, 0, 0, 1},
        {u"re\\64", 255, 0, 0, 1},
        {u"\\52\r\nED", 255, 0, 0, 1},
        {u"color: \\72\\65\\64;", 255, 0, 0, 1},
        {u"-\\-brand: red", 255, 0, 0, 1},
        {u"#\\66 00", 255, 0, 0, 1},
        {u"hsl(120deg 100% 50%)", 0, 255, 0, 1},
        {u"hsl(120\\64 eg 100% 50%)", 0, 255, 0, 1},
    };
    for (const Computed &c : cases)
        expectComputed(c);
    const std::pair<const char16_t *, const char16_t *> refused[] = {
        {u"\\62 lah", u"「blah」"},       // the name as it reads
        {u"r\\\ngb(0 0 0)", u"「r」"},   // a backslash before a line break escapes nothing
        {u"re\\0 d", u"「re\uFFFDd」"},  // zero is U+FFFD
        {u"red\\", u"「red\uFFFD」"},    // so is the end of the text
    };
    for (const auto &[css, named] : refused) {
        SCOPED_TRACE(QString::fromUtf16(css).toStdString());
        const CssColorReading reading = ReadCssColor(QString::fromUtf16(css));
        EXPECT_FALSE(reading.color);
        EXPECT_TRUE(reading.error.contains(QString::fromUtf16(named))) << reading.error.toStdString();
    }
}

// Hostile text: refused with a message, never a crash, the stack never deep.
TEST(ReadCssColor, HostileText)
{
    QStringList cases;
    cases << QString(500, u'(') + QString(500, u')');
    cases << QStringLiteral("rgb(").repeated(249);
    cases << QString(1000000, u'a');
    cases << QString(1000000, u'(');
    cases << QStringLiteral("/*").repeated(400);
    cases << QString::fromUtf16(u"re\0d", 4) << QString::fromUtf16(u"\0red", 4)
          << QString::fromUtf16(u"#ff\0" u"000", 7) << QString::fromUtf16(u"rgb(1\0 2 3)", 11);
    cases << QString::fromUtf8("\xff\xfe red") << QString::fromUtf8("rgb(\xc3\x28 0 0)")
          << QString::fromUtf8("\xed\xa0\x80") << QString::fromUtf8("#\xf0\x28\x8c\xbc");
    cases << QString(QChar(0xD800)) + QStringLiteral("red") << QStringLiteral("red") + QChar(0xDC00);
    cases << QString(QChar(0xFFFF)) << QStringLiteral("rgb(") + QChar(0xFFFF) + QStringLiteral(" 0 0)");
    cases << QStringLiteral("red") + QChar(0xFEFF) << QString(2, QChar(0xFEFF)) + QStringLiteral("red");
    cases << QStringLiteral("#") + QString(999, u'f') << QStringLiteral("1").repeated(1000);
    cases << QStringLiteral("rgb(") + QStringLiteral("1 ").repeated(400) + u')';
    for (const QString &css : cases) {
        SCOPED_TRACE(css.left(40).toStdString());
        const CssColorReading reading = ReadCssColor(css);
        EXPECT_FALSE(reading.color);
        EXPECT_FALSE(reading.error.isEmpty());
        EXPECT_FALSE(reading.error.contains(QChar(0)));
        EXPECT_LT(reading.error.size(), 200);
    }
}

TEST(ReadCssColor, LengthLimitIsInCharacters)
{
    const QString red = QStringLiteral("red");
    EXPECT_TRUE(ReadCssColor(red + QString(997, u' ')).color);
    EXPECT_FALSE(ReadCssColor(red + QString(998, u' ')).color);
    // A character beyond the Basic Multilingual Plane counts once.
    const QString comment = QStringLiteral("/*") + QString::fromUtf16(u"\U0001F3A8").repeated(600) + QStringLiteral("*/");
    EXPECT_EQ(comment.size(), 1204);
    EXPECT_TRUE(ReadCssColor(comment + QStringLiteral("red ")).color);
    const CssColorReading tooLong = ReadCssColor(QString(1001, u' '));
    EXPECT_TRUE(tooLong.error.contains(u"1000"));
}

TEST(NamedColor, EveryNameAndNoOther)
{
    EXPECT_EQ(NamedColor(u"LightGoldenRodYellow"), (Rgb{250, 250, 210}));
    EXPECT_FALSE(NamedColor(u"transparent"));
    EXPECT_FALSE(NamedColor(u"currentcolor"));
    EXPECT_FALSE(NamedColor(u"re"));
    EXPECT_FALSE(NamedColor(u"reds"));
    EXPECT_FALSE(NamedColor(u""));
    EXPECT_FALSE(NamedColor(QString::fromUtf16(u"blac\u212A"))); // Kelvin sign: ASCII case only
    EXPECT_FALSE(NamedColor(u"lightgoldenrodyellowx"));
    for (const char16_t *system : {u"Canvas", u"CanvasText", u"LinkText", u"VisitedText", u"ActiveText",
                                   u"ButtonFace", u"ButtonText", u"ButtonBorder", u"Field", u"FieldText",
                                   u"Highlight", u"HighlightText", u"SelectedItem", u"SelectedItemText",
                                   u"Mark", u"MarkText", u"GrayText", u"AccentColor", u"AccentColorText",
                                   u"ActiveBorder", u"ActiveCaption", u"AppWorkspace", u"Background",
                                   u"ButtonHighlight", u"ButtonShadow", u"CaptionText", u"InactiveBorder",
                                   u"InactiveCaption", u"InactiveCaptionText", u"InfoBackground", u"InfoText",
                                   u"Menu", u"MenuText", u"Scrollbar", u"ThreeDDarkShadow", u"ThreeDFace",
                                   u"ThreeDHighlight", u"ThreeDLightShadow", u"ThreeDShadow", u"Window",
                                   u"WindowFrame", u"WindowText"}) {
        EXPECT_TRUE(IsSystemColor(QString::fromUtf16(system))) << QString::fromUtf16(system).toStdString();
        EXPECT_FALSE(NamedColor(QString::fromUtf16(system)));
    }
    EXPECT_FALSE(IsSystemColor(u"red"));
    EXPECT_FALSE(IsSystemColor(u"Canvass"));
}
