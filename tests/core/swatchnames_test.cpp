#include "core/swatchnames.h"

#include "core/csspalette.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;

TEST(SwatchNames, Spellings)
{
    const struct
    {
        const char16_t *name, *oneLine, *css, *slug, *token;
    } cases[] = {
        {u"brand-500", u"brand-500", u"brand-500", u"brand-500", u"brand-500"},
        {u"Brand blue / 500", u"Brand blue / 500", u"Brand\\ blue\\ \\/\\ 500", u"Brand-blue-500", u"Brand blue / 500"},
        {u"ボタン 背景", u"ボタン 背景", u"ボタン\\ 背景", u"ボタン-背景", u"ボタン 背景"},
        {u"a.b{c}", u"a.b{c}", u"a\\.b\\{c\\}", u"a-b-c", u"a-b-c-"},
        {u"$root", u"$root", u"\\$root", u"root", u"root"},
        {u"50%: \"x\"", u"50%: \"x\"", u"50\\%\\:\\ \\\"x\\\"", u"50-x", u"50%: \"x\""},
        {u" two\nlines\t", u"two lines", u"two\\ lines", u"two-lines", u"two lines"},
        {u"!!!", u"!!!", u"\\!\\!\\!", u"", u"!!!"},
    };
    for (const auto &c : cases) {
        const QString name = QString::fromUtf16(c.name);
        const QString oneLine = OneLineName(name);
        EXPECT_EQ(oneLine, QString::fromUtf16(c.oneLine)) << name.toStdString();
        EXPECT_EQ(CssEscapedName(oneLine), QString::fromUtf16(c.css)) << name.toStdString();
        EXPECT_EQ(CssUnescapedName(CssEscapedName(oneLine)), oneLine) << name.toStdString();
        EXPECT_EQ(SlugName(oneLine), QString::fromUtf16(c.slug)) << name.toStdString();
        EXPECT_EQ(TokenKeyName(oneLine), QString::fromUtf16(c.token)) << name.toStdString();
    }
    // A control character is a hexadecimal escape, and every escape of CSS reads.
    EXPECT_EQ(CssEscapedName(u"a\x01" "b"), QStringLiteral("a\\1 b"));
    EXPECT_EQ(CssUnescapedName(u"r\\67 b"), QStringLiteral("rgb"));
    EXPECT_EQ(CssUnescapedName(u"\\31 0\\1F3A8x\\0 \\"), QStringLiteral("10🎨x\uFFFD\uFFFD"));
}

TEST(SwatchNames, KeysAreUniqueAndLeaveTheGeneratedOnes)
{
    const QString names[] = {QStringLiteral("a"), QString(), QStringLiteral("a"), QStringLiteral("p-2"),
                             QStringLiteral("a_b"), QStringLiteral("a-b"), QStringLiteral("a-2")};
    EXPECT_EQ(SwatchKeys(names, 8, SlugName, u"p"),
              (QStringList{"a", "p-2", "a-2", "p-2-2", "a_b", "a-b", "a-2-2", "p-8"}));
    // SCSS takes "_" for "-".
    EXPECT_EQ(SwatchKeys(names, 7, SlugName, u"p", true),
              (QStringList{"a", "p-2", "a-2", "p-2-2", "a_b", "a-b-2", "a-2-2"}));
    // A name nothing is left of is as no name.
    const QString bare[] = {QStringLiteral("!!!")};
    EXPECT_EQ(SwatchKeys(bare, 1, SlugName, u"p"), QStringList{"p-1"});
}

TEST(SwatchNames, CssPropertyNamesWithEscapesReadBack)
{
    std::vector<ColorValue> colours{0x0000FF, 0x00FF00, 0xFF0000};
    const QString names[] = {QStringLiteral("Brand blue: 50%"), QString(), QStringLiteral("a;b}c")};
    const QByteArray css = WriteCss(colours, u"tintelo", names);
    EXPECT_EQ(css, QByteArray(":root {\n"
                              "  --Brand\\ blue\\:\\ 50\\%: #FF0000;\n"
                              "  --tintelo-2: #00FF00;\n"
                              "  --a\\;b\\}c: #0000FF;\n"
                              "}\n"));
    const SwatchReading r = ReadCssPalette(css);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(r.swatches, (Swatches{{{255, 0, 0}, names[0]}, {{0, 255, 0}, QStringLiteral("tintelo-2")},
                                    {{0, 0, 255}, names[2]}}));
}

TEST(SwatchNames, ScssAndTailwind)
{
    std::vector<ColorValue> colours{0xCC6633, 0x00FF00, 0x000000};
    const QString names[] = {QStringLiteral("brand 500"), QString(), QStringLiteral("500")};
    EXPECT_EQ(WriteScss(colours, u"tintelo", names), QByteArray("$brand-500: #3366CC;\n"
                                                               "$tintelo-2: #00FF00;\n"
                                                               "$color-500: #000000;\n"));
    EXPECT_EQ(WriteTailwind(colours, u"tintelo", names), QByteArray("@theme {\n"
                                                                   "  --color-brand-500: #3366CC;\n"
                                                                   "  --color-tintelo-2: #00FF00;\n"
                                                                   "  --color-500: #000000;\n"
                                                                   "}\n"));
}
