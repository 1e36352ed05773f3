#include "core/copyformat.h"
#include "core/csspaint.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace core;

namespace {

struct PaintCase
{
    const char16_t *css;
    CssLayer layer;
    Rgb backdrop;
    const char *code;
    const char16_t *notes; // joined by "|"
};

} // namespace

// Alpha is blended in gamma-encoded sRGB over what the colour is painted on:
// a text colour over the background, a background over white.
TEST(PaintCssColor, AlphaOverWhatItIsPaintedOn)
{
    const Rgb white{255, 255, 255}, black{0, 0, 0}, navy{0, 0, 128};
    const PaintCase cases[] = {
        {u"rgb(0 0 0 / 87%)", CssLayer::Text, white, "212121", u"透明度 87% を背景色に重ねました"},
        {u"rgb(0 0 0 / 87%)", CssLayer::Background, black, "212121", u"透明度 87% を白に重ねました"},
        {u"rgb(255 255 255 / 0.5)", CssLayer::Text, black, "808080", u"透明度 50% を背景色に重ねました"},
        {u"rgb(255 255 255 / 0.5)", CssLayer::Text, navy, "8080C0", u"透明度 50% を背景色に重ねました"},
        {u"#ff000080", CssLayer::Text, white, "FF7F7F", u"透明度 50.2% を背景色に重ねました"},
        {u"#ff000080", CssLayer::Background, black, "FF7F7F", u"透明度 50.2% を白に重ねました"},
        {u"hsl(120 100% 50% / 25%)", CssLayer::Text, navy, "004060", u"透明度 25% を背景色に重ねました"},
        {u"transparent", CssLayer::Background, black, "FFFFFF", u"透明度 0% を白に重ねました"},
        {u"rgb(0 0 0 / 0)", CssLayer::Background, black, "FFFFFF", u"透明度 0% を白に重ねました"},
        {u"rgb(0 0 0 / 100%)", CssLayer::Text, navy, "000000", u""},
        {u"rgb(0 0 0 / 0.999)", CssLayer::Text, white, "000000", u"透明度 99.9% を背景色に重ねました"},
        // Outside sRGB and translucent: mapped first, then blended.
        {u"color(display-p3 1 0 0 / 0.5)", CssLayer::Text, black, "800606",
         u"sRGBの範囲外の色を近い色に合わせました|透明度 50% を背景色に重ねました"},
        // A colour outside sRGB also tells what it was, as Display P3.
        {u"color(display-p3 1 0 0)", CssLayer::Text, black, "FF0B0C",
         u"sRGBの範囲外の色を近い色に合わせました|sRGBの範囲外: color(display-p3 1 0 0)"},
        {u"oklch(62.796% 0.25768 29.234)", CssLayer::Text, black, "FF0000", u""},
        {u"color(srgb 1.001 0 0)", CssLayer::Text, black, "FF0000", u""},
        {u"color(srgb 1.01 0 0)", CssLayer::Text, black, "FF0000",
         u"sRGBの範囲外の色を近い色に合わせました|sRGBの範囲外: color(display-p3 0.9267 0.2027 0.1404)"},
    };
    for (const PaintCase &c : cases) {
        const QString css = QString::fromUtf16(c.css);
        SCOPED_TRACE(css.toStdString());
        const CssPaintResult r = PaintCssColor(css, c.layer, c.backdrop);
        ASSERT_TRUE(r.paint) << r.error.toStdString();
        EXPECT_EQ(HexCode(r.paint->color).toStdString(), c.code);
        EXPECT_EQ(CssPaintNotes(*r.paint, c.layer).join(u'|').toStdString(),
                  QString::fromUtf16(c.notes).toStdString());
    }
}

// There is nothing to read in a transparent text colour.
TEST(PaintCssColor, TransparentTextIsRefused)
{
    for (const char16_t *css : {u"transparent", u"color: TRANSPARENT;", u"rgb(0 0 0 / 0)", u"#0000", u"hsl(0 0% 0% / none)"}) {
        const CssPaintResult r = PaintCssColor(QString::fromUtf16(css), CssLayer::Text, {255, 255, 255});
        EXPECT_FALSE(r.paint);
        EXPECT_TRUE(r.error.contains(u"文字色")) << r.error.toStdString();
    }
    EXPECT_TRUE(PaintCssColor(u"transparent", CssLayer::Text, {0, 0, 0}).error.contains(u"「transparent」"));
    const CssPaintResult bad = PaintCssColor(u"rgb(1 2)", CssLayer::Text, {0, 0, 0});
    EXPECT_FALSE(bad.paint);
    EXPECT_FALSE(bad.error.isEmpty());
}

// What the oklch() format writes reads back as the same colour, for every one
// of the 16,777,216, with no note: the figures have the decimals they need.
// Eight threads share the colours by fixed slices.
TEST(PaintCssColor, OklchCopiesComeBackAsThemselves)
{
    constexpr int kThreads = 8;
    std::atomic<int> failures{0}, mapped{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &failures, &mapped] {
            for (int v = t; v < (1 << 24); v += kThreads) {
                const Rgb c{v >> 16, (v >> 8) & 0xFF, v & 0xFF};
                const CssPaintResult r = PaintCssColor(OklchText(c), CssLayer::Text, {0, 0, 0});
                if (!r.paint || !(r.paint->color == c)) {
                    if (failures++ < 5)
                        ADD_FAILURE() << HexCode(c).toStdString() << ' ' << OklchText(c).toStdString()
                                      << " came back as "
                                      << (r.paint ? HexCode(r.paint->color).toStdString() : r.error.toStdString());
                } else if (r.paint->gamutMapped) {
                    ++mapped;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(mapped, 0);
}
