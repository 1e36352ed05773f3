#include "core/csspalette.h"

#include <gtest/gtest.h>

#include <vector>

using namespace core;


TEST(CssPalette, WhatTheExportWritesReadsBack)
{
    std::vector<ColorValue> v;
    for (int i = 0; i < 40; ++i)
        v.push_back(MakeRgb((i * 37) % 256, (i * 101 + 7) % 256, 255 - (i * 53) % 256));
    const SwatchReading r = ReadCssPalette(WriteCss(v, u"tintelo"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.swatches.size(), 40);
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(r.swatches[i].colour, SplitRgb(v[size_t(i)]));
    EXPECT_EQ(r.swatches[0].name, QStringLiteral("tintelo-1"));
    EXPECT_EQ(r.swatches[39].name, QStringLiteral("tintelo-40"));
}

TEST(CssPalette, AStyleSheetsColoursInOrder)
{
    const SwatchReading r = ReadCssPalette(
        "/* brand */\n"
        ":root {\n"
        "  --brand: rebeccapurple;\n"
        "  --space: 4px;            /* not a colour */\n"
        "  --ink: rgb(0 0 0 / 50%); /* over white */\n"
        "  --font: \"a;b}--x: red\";  /* a string, not a property */\n"
        "  --accent: oklch(70% 0.25 145) !important;\n"
        "}\n"
        "a { color: #FF0000; --link:#00f }\n"
        "@media (prefers-color-scheme: dark) { :root { --brand: hsl(120 30% 50%) } }\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const Swatches expected{{{0x66, 0x33, 0x99}, QStringLiteral("brand")},
                            {{0x80, 0x80, 0x80}, QStringLiteral("ink")},
                            {{0x00, 0xC3, 0x0B}, QStringLiteral("accent")},
                            {{0x00, 0x00, 0xFF}, QStringLiteral("link")},
                            {{0x59, 0xA6, 0x59}, QStringLiteral("brand")}};
    EXPECT_EQ(r.swatches, expected);
}

TEST(CssPalette, Refusals)
{
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", ""},
        {"no custom properties", "a { color: red; background: #fff }"},
        {"none a colour", ":root { --gap: 4px; --font: serif; --c: currentcolor; --v: var(--x) }"},
        {"a comment holds them", "/* :root { --a: red } */"},
        {"an unclosed comment", ":root { /* --a: red; }"},
        {"binary", QByteArray("\x00\xff\xfe--\x01:", 7)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SwatchReading r = ReadCssPalette(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.swatches.isEmpty());
        EXPECT_TRUE(r.error.contains(QStringLiteral("ひとつもありません"))) << r.error.toStdString();
    }
}

TEST(CssPalette, HostileTextIsReadInOnePass)
{
    // Deep brackets, an endless string, a million dashes: each is one pass.
    QByteArray deep = ":root { --a: " + QByteArray(200000, '(') + " }";
    EXPECT_FALSE(ReadCssPalette(deep).ok());
    EXPECT_FALSE(ReadCssPalette(":root { --a: \"" + QByteArray(500000, 'x')).ok());
    EXPECT_FALSE(ReadCssPalette(QByteArray(1000000, '-')).ok());
    QByteArray many = ":root {";
    for (int i = 0; i < 20000; ++i)
        many += " --c" + QByteArray::number(i) + ": #123456;";
    many += "}";
    const SwatchReading r = ReadCssPalette(many);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.swatches.size(), 20000);
}
