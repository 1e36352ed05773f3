/*
 * Checks the design-token JSON format in both directions: the text WriteTokens emits, and the
 * swatches, names, notes and errors ReadTokens makes of a document, from colour spaces and aliases
 * to malformed input. The round-trip tests feed a written document to the reader, then write what
 * was read once more and want the same bytes. Single-colour cases go through token(), which wraps
 * one $value in a document. Expected wide-gamut numbers are worked out here with the widegamut
 * helpers and encode(). A last test calls ReadJson directly, for key order, escapes and the exact
 * nesting limit.
 */
#include "core/designtokens.h"

#include "core/boundedjson.h"

#include "widegamut_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace core;

namespace {

// The argument is pasted in as raw JSON, so a string value has to bring its own quotes, as in
// "\"red\"". The token is always called "c" and sits at the top level, which is the name the error
// texts and the swatch name are checked against.
QByteArray token(const char *value) { return QByteArray("{\"c\": {\"$type\": \"color\", \"$value\": ") + value + "}}"; }

std::string shown(const SwatchReading &r) { return r.error.toStdString(); }

} // namespace

// Pins the exact bytes. Each component is the channel over 255 with at most six decimals: 0x33 is
// 51/255 = 0.2, and 0x80 is 128/255 = 0.50196..., written 0.501961. A blank name becomes "slot-"
// and the position counted from 1, so the second colour is "slot-2".
TEST(DesignTokens, ExportIsOneGroupOfColourTokens)
{
    const std::vector<ColorValue> colours{MakeRgb(0x33, 0x66, 0xCC), MakeRgb(0xFF, 0x80, 0x00)};
    const QString names[] = {QStringLiteral("brand"), QString()};
    EXPECT_EQ(WriteTokens(colours, u"既定", names),
              QByteArray("{\n"
                         "  \"既定\": {\n"
                         "    \"$description\": \"Tintelo のパレット\",\n"
                         "    \"brand\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
                         "\"components\": [0.2, 0.4, 0.8], \"hex\": \"#3366cc\"}},\n"
                         "    \"slot-2\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\", "
                         "\"components\": [1, 0.501961, 0], \"hex\": \"#ff8000\"}}\n"
                         "  }\n"
                         "}\n"));
}

TEST(DesignTokens, WhatTheExportWritesComesBackIdentical)
{
    std::vector<ColorValue> colours;
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        // 37 is odd, so i * 37 differs modulo 256 for all 40 values of i. The red channel alone
        // tells the slots apart, and a swapped or repeated swatch can't go unnoticed.
        colours.push_back(MakeRgb((i * 37) % 256, (i * 101 + 7) % 256, 255 - (i * 53) % 256));
        names << QString();
    }
    // From here on the names are ones that can't all be written as they are: characters with a
    // meaning in the format, a leading "$", a duplicate, and a clash with an automatic name. The
    // other 34 stay blank and get their slot number.
    names[0] = QStringLiteral("ブランド");
    names[1] = QStringLiteral("a.b {x}"); // the format's own characters
    names[2] = QStringLiteral("\"quoted\" \\ back");
    names[3] = QStringLiteral("ブランド"); // the same again
    names[4] = QStringLiteral("$root");
    names[5] = QStringLiteral("slot-7"); // what slot 7 would be called
    const QByteArray written = WriteTokens(colours, u"My palette", names);
    const SwatchReading r = ReadTokens(written);
    ASSERT_TRUE(r.ok()) << shown(r);
    EXPECT_TRUE(r.note.isEmpty());
    ASSERT_EQ(r.swatches.size(), 40);
    // The names and colours read are collected so that they can be exported again at the end.
    // Names already made valid and unique must pass through the writer unchanged, or each round
    // trip would rename tokens.
    QStringList read;
    std::vector<ColorValue> back;
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(r.swatches[i].colour, SplitRgb(colours[size_t(i)])) << i;
        read << r.swatches[i].name;
        back.push_back(MakeRgb(r.swatches[i].colour.R, r.swatches[i].colour.G, r.swatches[i].colour.B));
    }
    EXPECT_EQ(read[0], QStringLiteral("ブランド"));
    // Dots separate the parts of a reference and braces enclose it, as in "{base.blue}", so each
    // of these characters is replaced by "-" while the space stays.
    EXPECT_EQ(read[1], QStringLiteral("a-b -x-"));
    EXPECT_EQ(read[2], QStringLiteral("\"quoted\" \\ back"));
    // The first holder keeps the name and the later one gets "-2", since a key may stand only once
    // in an object and the reader refuses a repeat.
    EXPECT_EQ(read[3], QStringLiteral("ブランド-2"));
    EXPECT_EQ(read[4], QStringLiteral("root"));
    // The blank seventh slot has a claim on "slot-7" even though the explicit "slot-7" comes
    // before it in the list. The explicit one is the one renamed, so an automatic name still tells
    // the slot's position.
    EXPECT_EQ(read[5], QStringLiteral("slot-7-2"));
    EXPECT_EQ(read[6], QStringLiteral("slot-7"));
    EXPECT_EQ(read[39], QStringLiteral("slot-40"));
    // Exported again from what was read: the same bytes.
    EXPECT_EQ(WriteTokens(back, u"My palette", read), written);
}

struct ColourCase
{
    const char *what;
    const char *value; // the token's $value
    int expected;      // 0xRRGGBB
};

// Expected: the CSS reader's reference values (tests/core/csscolor_reference.py)
// for the same colour written in CSS, or worked from the published formulas.
TEST(DesignTokens, EveryColourSpaceAsCssPaintsIt)
{
    // Some of these need working out. For "hsl beyond 100%" saturation is not cut to 100%: the
    // high channels are 0.3 + 1.2 * 0.3 = 0.66, which is 168 or 0xA8, where a cut would give 0.6
    // or 0x99. Green comes to -0.06 and ends at 0. In "hwb" 0.7 * 255 is 178.5, rounded up to
    // 0xB3.
    const ColourCase cases[] = {
        {"srgb", R"({"colorSpace": "srgb", "components": [0.2, 0.4, 0.6]})", 0x336699},
        {"srgb-linear", R"({"colorSpace": "srgb-linear", "components": [0.2, 0.4, 0.6]})", 0x7CAACB},
        {"display-p3 outside sRGB", R"({"colorSpace": "display-p3", "components": [1, 0, 0]})", 0xFF0B0C},
        {"a98-rgb", R"({"colorSpace": "a98-rgb", "components": [0.2, 0.4, 0.6]})", 0x00669C},
        {"prophoto-rgb", R"({"colorSpace": "prophoto-rgb", "components": [0.5, 0.5, 0.5]})", 0x929292},
        {"rec2020", R"({"colorSpace": "rec2020", "components": [0.2, 0.4, 0.6]})", 0x006088},
        {"xyz-d65 white", R"({"colorSpace": "xyz-d65", "components": [0.9505, 1, 1.089]})", 0xFFFFFF},
        {"xyz-d65", R"({"colorSpace": "xyz-d65", "components": [0.5, 0.2, 0.1]})", 0xFF0061},
        {"xyz-d50", R"({"colorSpace": "xyz-d50", "components": [0.6, 0.2, 0.05]})", 0xFF0062},
        {"lab", R"({"colorSpace": "lab", "components": [50, 40, -30]})", 0xA55BAB},
        {"lch", R"({"colorSpace": "lch", "components": [50, 40, 300]})", 0x816CB2},
        {"oklab", R"({"colorSpace": "oklab", "components": [0.6, 0.1, -0.1]})", 0x9F63BA},
        {"oklch", R"({"colorSpace": "oklch", "components": [0.7, 0.25, 145]})", 0x00C30B},
        // CSS's green: hue 120, full saturation, lightness 25%.
        {"hsl in percent", R"({"colorSpace": "hsl", "components": [120, 100, 25]})", 0x008000},
        {"hsl beyond 100%", R"({"colorSpace": "hsl", "components": [300, 120, 30]})", 0xA800A8},
        // Green scaled by 1 - 0.2 - 0.3, plus 0.2 white: (0.2, 0.7, 0.2).
        {"hwb", R"({"colorSpace": "hwb", "components": [120, 20, 30]})", 0x33B333},
        // Black at half alpha over white: 127.5, half up.
        {"alpha over white", R"({"colorSpace": "srgb", "components": [0, 0, 0], "alpha": 0.5})", 0x808080},
        {"alpha 0 is the white", R"({"colorSpace": "srgb", "components": [0, 0, 0], "alpha": 0})", 0xFFFFFF},
        {"none is zero", R"({"colorSpace": "srgb", "components": [1, "none", 0], "hex": "#ff0000"})", 0xFF0000},
        {"none in hsl", R"({"colorSpace": "hsl", "components": ["none", "none", 50]})", 0x808080},
        {"the hex alone", R"({"hex": "#336699"})", 0x336699},
        {"the older string", R"("#ff00ff")", 0xFF00FF},
        {"a named colour", R"("rebeccapurple")", 0x663399},
        {"any CSS colour", R"j("oklch(70% 0.25 145)")j", 0x00C30B},
    };
    for (const ColourCase &c : cases) {
        const SwatchReading r = ReadTokens(token(c.value));
        // ASSERT, not EXPECT: the lines below index swatches[0], which doesn't exist when the
        // reading failed.
        ASSERT_TRUE(r.ok()) << c.what << ": " << shown(r);
        ASSERT_EQ(r.swatches.size(), 1) << c.what;
        // The number is padded to six digits because leading zeros are lost in hex: 0x00669C gives
        // "669c", then "00669c", then "00669C" to match the upper case of HexCode.
        EXPECT_EQ(HexCode(r.swatches[0].colour).toStdString(),
                  QString::number(c.expected, 16).rightJustified(6, QLatin1Char('0')).toUpper().toStdString())
            << c.what;
        EXPECT_EQ(r.swatches[0].name, QStringLiteral("c")) << c.what;
    }
}

namespace {

// The sRGB transfer curve, which Display P3 shares. It is mirrored around zero because colours
// outside the gamut have negative components, and std::pow of a negative base with the exponent
// 1/2.4 would be NaN. Values above 1 simply follow the curve on, with no clamping: -0.2 gives
// about -0.4845.
double encode(double c)
{
    return c < 0 ? -encode(-c) : c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055;
}

// Display P3 of linear-light sRGB, from the published primaries.
widegamut::V p3OfLinearSrgb(const widegamut::V &linear)
{
    // Read from the inside out: linear sRGB to XYZ, then XYZ to linear P3. Both spaces have the
    // D65 white, so no adaptation step is needed between them. The matrices hold for linear light
    // only, which is why encoding comes last.
    const widegamut::V p3 = widegamut::times(widegamut::inverse(widegamut::p3ToXyz()),
                                             widegamut::times(widegamut::srgbToXyz(), linear));
    return {encode(p3[0]), encode(p3[1]), encode(p3[2])};
}

// Six decimals, trailing zeros dropped, as the format's other components.
QString sixDecimals(double v)
{
    QString s = QString::number(v, 'f', 6);
    // The 'f' format with six decimals always writes a point, so the loop stops there at the
    // latest and can't eat zeros of the whole part: "0.750000" becomes "0.75", and "1.000000"
    // becomes "1.", whose point is dropped next.
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    // A tiny negative value that rounds to nothing would otherwise be left as "-0". Matrix
    // rounding can easily produce one where the exact component is 0, as for P3's pure red.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// The two colours are given separately because the writer does not derive one from the other: code
// goes out as the token's hex, linear as its components. Components of linear may lie below 0 or
// above 1.
struct OriginalCase
{
    const char *what;
    widegamut::V linear; // the original, linear-light sRGB
    ColorValue code;     // what it was fitted into
};

} // namespace

TEST(DesignTokens, OriginalsOutsideSrgbLeaveInDisplayP3AndComeBack)
{
    // linearSrgbOfP3 takes gamma-encoded P3 and returns linear sRGB. P3's red comes out with red
    // above 1 and the other two below 0, and the writer has to turn that back into the components
    // 1, 0, 0.
    const OriginalCase cases[] = {
        {"P3's red", widegamut::linearSrgbOfP3({1, 0, 0}), MakeRgb(0xFF, 0x00, 0x00)},
        {"P3's green", widegamut::linearSrgbOfP3({0, 1, 0}), MakeRgb(0x00, 0xFF, 0x00)},
        {"a P3 teal", widegamut::linearSrgbOfP3({0.1, 0.75, 0.7}), MakeRgb(0x00, 0xC0, 0xB3)},
        // Beyond P3 too: components below 0 and above 1.
        {"beyond P3", {-0.2, 1.3, -0.05}, MakeRgb(0x00, 0xFF, 0x00)},
    };
    for (const OriginalCase &c : cases) {
        const std::vector<ColorValue> colours{MakeRgb(0x33, 0x66, 0xCC), c.code};
        const QString names[] = {QString(), QStringLiteral("wide")};
        // Runs parallel to colours, with nullopt for a colour that has nothing beyond its 8-bit
        // code.
        const std::optional<WideColor> originals[] = {std::nullopt, WideColor{c.linear}};
        const QByteArray written = WriteTokens(colours, u"p", names, originals);
        const widegamut::V p3 = p3OfLinearSrgb(c.linear);
        // The line is complete with its indent and line end, and has no comma after the last brace
        // because "wide" is the last token in the group.
        const QString line = QStringLiteral("    \"wide\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": "
                                            "\"display-p3\", \"components\": [%1, %2, %3], \"hex\": \"#%4\"}}\n")
                                 .arg(sixDecimals(p3[0]), sixDecimals(p3[1]), sixDecimals(p3[2]),
                                      HexCode(SplitRgb(c.code)).toLower());
        EXPECT_TRUE(written.contains(line.toUtf8())) << c.what << ": " << written.toStdString();
        // The plain colour beside it is written as ever.
        EXPECT_TRUE(written.contains("\"slot-1\": {\"$type\": \"color\", \"$value\": {\"colorSpace\": \"srgb\""))
            << c.what;

        const SwatchReading r = ReadTokens(written);
        ASSERT_TRUE(r.ok()) << c.what << ": " << shown(r);
        ASSERT_EQ(r.swatches.size(), 2) << c.what;
        // A colour written as plain srgb must not come back with an original, or the next export
        // would treat it differently.
        EXPECT_FALSE(r.swatches[0].original) << c.what;
        EXPECT_EQ(r.swatches[1].colour, SplitRgb(c.code)) << c.what;
        EXPECT_EQ(r.swatches[1].name, QStringLiteral("wide")) << c.what;
        ASSERT_TRUE(r.swatches[1].original) << c.what;
        // The original as its six decimals give it.
        const widegamut::V back = widegamut::linearSrgbOfP3(
            {sixDecimals(p3[0]).toDouble(), sixDecimals(p3[1]).toDouble(), sixDecimals(p3[2]).toDouble()});
        for (size_t k = 0; k < 3; ++k) {
            // Two tolerances for two questions. Against the six decimals actually in the file only
            // floating-point noise is allowed. Against the original, rounding in the file costs up
            // to 0.0000005 per encoded component, which decoding and the matrix enlarge somewhat,
            // hence 1e-5.
            EXPECT_NEAR(r.swatches[1].original->linearSrgb[k], back[k], 1e-12) << c.what << " " << k;
            EXPECT_NEAR(r.swatches[1].original->linearSrgb[k], c.linear[k], 1e-5) << c.what << " " << k;
        }
        // Written again from what was read: the same bytes.
        const std::optional<WideColor> again[] = {r.swatches[0].original, r.swatches[1].original};
        EXPECT_EQ(WriteTokens(colours, u"p", names, again), written) << c.what;
    }
}

TEST(DesignTokens, OriginalsInsideSrgbLeaveAsTheirCode)
{
    // Finer than 8 bits but inside sRGB: the export writes the code as ever.
    const std::vector<ColorValue> colours{MakeRgb(0x33, 0x66, 0xCC)};
    // These are 0x33, 0x66 and 0xCC in linear light to four decimals: 51/255 = 0.2 decodes to
    // about 0.0331. All lie between 0 and 1, so passing the original must change nothing. The
    // empty name list also has to act like leaving the names out.
    const std::optional<WideColor> originals[] = {WideColor{{0.0331, 0.1329, 0.6038}}};
    EXPECT_EQ(WriteTokens(colours, u"p", {}, originals), WriteTokens(colours, u"p"));
}

// Pins when the file's hex is taken and the components are kept as the original: the colour is
// outside sRGB, the hex can be read, and there is no translucency. If one of these fails, as the
// other four rows show, the components are painted the usual way and no original is reported.
TEST(DesignTokens, DisplayP3WithItsHexReadsAsTheHex)
{
    struct Case
    {
        const char *what;
        const char *value;
        int expected; // 0xRRGGBB
        // Whether the swatch is to carry the wide-gamut colour beside its 8-bit one.
        bool original;
    };
    const Case cases[] = {
        // The file's own fallback, not the CSS gamut mapping (0xFF0B0C).
        {"outside sRGB", R"({"colorSpace": "display-p3", "components": [1, 0, 0], "hex": "#ff0000"})", 0xFF0000, true},
        {"inside sRGB", R"({"colorSpace": "display-p3", "components": [0.5, 0.5, 0.5], "hex": "#808080"})", 0x808080,
         false},
        {"without hex", R"({"colorSpace": "display-p3", "components": [1, 0, 0]})", 0xFF0B0C, false},
        {"a hex that is no colour", R"({"colorSpace": "display-p3", "components": [1, 0, 0], "hex": "#zz"})", 0xFF0B0C,
         false},
        // Painted over white, as every colour with alpha is.
        {"with alpha", R"({"colorSpace": "display-p3", "components": [0, 0, 0], "alpha": 0.5, "hex": "#000000"})",
         0x808080, false},
    };
    for (const Case &c : cases) {
        const SwatchReading r = ReadTokens(token(c.value));
        ASSERT_TRUE(r.ok()) << c.what << ": " << shown(r);
        ASSERT_EQ(r.swatches.size(), 1) << c.what;
        // Red and blue are swapped on purpose. MakeRgb puts its first argument in the lowest byte,
        // while expected is 0xRRGGBB, so blue has to go first: (0x0C, 0x0B, 0xFF) gives 0xFF0B0C.
        EXPECT_EQ(MakeRgb(r.swatches[0].colour.B, r.swatches[0].colour.G, r.swatches[0].colour.R), c.expected) << c.what;
        EXPECT_EQ(r.swatches[0].original.has_value(), c.original) << c.what;
    }
    // Relies on the first row being the one with an original, since the loop below dereferences
    // it. The original must come from the components 1, 0, 0 and not from the hex #ff0000.
    const SwatchReading red = ReadTokens(token(cases[0].value));
    const widegamut::V expected = widegamut::linearSrgbOfP3({1, 0, 0});
    for (size_t k = 0; k < 3; ++k)
        EXPECT_NEAR(red.swatches[0].original->linearSrgb[k], expected[k], 1e-12) << k;
}

TEST(DesignTokens, GroupsTypesAndAliases)
{
    // The type is inherited from the nearest group above that has one, so "dark" is a colour
    // through "base". "brand" has no type at all: its two references become colours through their
    // target, "link" by two steps, while "untyped" stays without one.
    const SwatchReading r = ReadTokens(R"({
      "$schema": "https://example.org/format.json",
      "base": {
        "$type": "color",
        "blue": {"$value": {"colorSpace": "srgb", "components": [0, 0, 1]}},
        "shades": {
          "dark": {"$value": "#000080", "$description": "inherits the type two groups up"},
          "$root": {"$value": "#010203"}
        },
        "gap": {"$type": "dimension", "$value": {"value": 4, "unit": "px"}}
      },
      "sizes": {"$type": "dimension", "s": {"$value": {"value": 2, "unit": "px"}}},
      "brand": {
        "primary": {"$value": "{base.blue}"},
        "link": {"$value": "{brand.primary}"},
        "untyped": {"$value": 3}
      }
    })");
    ASSERT_TRUE(r.ok()) << shown(r);
    // Order is that of the file. Names are the path joined with "-", and "$root" stands for its
    // group, so base.shades.$root becomes "base-shades". The first part is kept here because the
    // colours are spread over two top-level groups.
    const Swatches expected{{{0, 0, 255}, QStringLiteral("base-blue")},
                            {{0, 0, 0x80}, QStringLiteral("base-shades-dark")},
                            {{1, 2, 3}, QStringLiteral("base-shades")},
                            {{0, 0, 255}, QStringLiteral("brand-primary")},
                            {{0, 0, 255}, QStringLiteral("brand-link")}};
    EXPECT_EQ(r.swatches, expected);
    // The three are base.gap, sizes.s and brand.untyped. They are counted in the note and do not
    // make the reading fail.
    EXPECT_EQ(r.note, QStringLiteral("色ではないトークン 3 個は読み込んでいません。"));

    // Tokens all in one group are named within it.
    const SwatchReading one = ReadTokens(R"({"p": {"$type": "color", "a": {"b": {"$value": "red"}}, "c": {"$value": "blue"}}})");
    ASSERT_TRUE(one.ok()) << shown(one);
    EXPECT_EQ(one.swatches, (Swatches{{{255, 0, 0}, QStringLiteral("a-b")}, {{0, 0, 255}, QStringLiteral("c")}}));
}

TEST(DesignTokens, Refusals)
{
    QByteArray chain = R"({"t": {"$type": "color", "a0": {"$value": "#123456"})";
    // Builds a1 pointing to a0, a2 to a1 and so on, one step past the limit. With a limit of 32
    // the last is a33, which needs 33 steps to reach a0, so it is the token named in the error
    // while a32 would still pass.
    for (int i = 1; i <= kMaxAliasDepth + 1; ++i)
        chain += QStringLiteral(R"(, "a%1": {"$value": "{t.a%2}"})").arg(i).arg(i - 1).toUtf8();
    chain += "}}";
    const struct
    {
        QByteArray bytes;
        // Only a part of the message is compared, so a row can stop early. The one for "not a
        // colour" ends at the colon and leaves the detail after it open.
        QString reason;
    } cases[] = {
        {R"({"t": {"$type": "color", "a": {"$value": "{t.b}"}, "b": {"$value": "{t.a}"}}})",
         QStringLiteral("参照が循環しています（t.a → t.b → t.a）。")},
        {R"({"t": {"$type": "color", "a": {"$value": "{t.a}"}}})", QStringLiteral("参照が循環しています（t.a → t.a）。")},
        {R"({"t": {"$type": "color", "a": {"$value": "{t.none}"}}})",
         QStringLiteral("「t.a」の参照先のトークン「t.none」がありません。")},
        {R"({"t": {"$type": "color", "g": {"x": {"$value": "red"}}, "a": {"$value": "{t.g}"}}})",
         QStringLiteral("「t.a」の参照先のトークン「t.g」がありません。")},
        {chain, QStringLiteral("「t.a33」の参照が深すぎます（32 段までです）。")},
        {token(R"({"colorSpace": "cmyk", "components": [0, 0, 0]})"),
         QStringLiteral("「c」の色が読めません: 色空間「cmyk」には対応していません。")},
        {token(R"({"colorSpace": "srgb", "components": [0, 0]})"),
         QStringLiteral("「c」の色が読めません: 成分（components）は 3 つの数の配列です。")},
        {token(R"({"colorSpace": "srgb", "components": [0, "0", 0]})"),
         QStringLiteral("「c」の色が読めません: 成分（components）の 2 番目が数でも「none」でもありません。")},
        {token(R"({"colorSpace": "srgb", "components": [0, 0, 0], "alpha": "50%"})"),
         QStringLiteral("「c」の色が読めません: 透明度（alpha）が数ではありません。")},
        {token(R"("not a colour")"), QStringLiteral("「c」の色が読めません: ")},
        {R"({"t": {"x": 1}})", QStringLiteral("「t.x」はトークンでもグループでもありません。")},
        {R"({"t": {"$type": "number", "x": {"$value": 1}}})",
         QStringLiteral("色のトークンがひとつもありません（ほかの型のトークンが 1 個ありました）。")},
        {"{}", QStringLiteral("色のトークンがひとつもありません。")},
        {"[1]", QStringLiteral("全体が JSON のオブジェクトではありません")},
    };
    for (const auto &c : cases) {
        const SwatchReading r = ReadTokens(c.bytes);
        EXPECT_FALSE(r.ok()) << c.bytes.toStdString();
        // One bad token refuses the whole document: colours that could be read, such as "a0" in
        // the chain, are not handed out beside an error.
        EXPECT_TRUE(r.swatches.isEmpty());
        EXPECT_TRUE(r.error.contains(c.reason)) << shown(r) << " / " << c.reason.toStdString();
    }
}

// Files from outside: each refused with its reason, at once and in little memory.
TEST(DesignTokens, HostileJsonRefused)
{
    // None of the brackets is closed, so the depth error has to come at the 65th level, before the
    // missing end is noticed. Both texts, 100,000 and 500,000 bytes, stay under the 1 MiB limit,
    // which would otherwise answer first.
    QByteArray deepArrays(100000, '[');
    QByteArray deepObjects;
    for (int i = 0; i < 100000; ++i)
        deepObjects += "{\"a\":";
    QByteArray manyValues = "[";
    // The loop runs one time more than the limit and another 0 follows, so the count is exceeded
    // for certain. At two bytes a value the text is about 200 KB, again too small for the size
    // limit to answer.
    for (qsizetype i = 0; i <= kMaxJsonValues; ++i)
        manyValues += "0,";
    manyValues += "0]";
    // Positions in the reasons count from 1. Bytes are counted from the start of the file, and an
    // incomplete character is reported at its first byte: in the cut text that is the third, after
    // the brace and the quote. For the repeated key it is the line of the second one.
    const struct
    {
        const char *what;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"arrays 10^5 deep", deepArrays, QStringLiteral("1 行目）: 入れ子が深すぎます（64 段までです）。")},
        {"objects 10^5 deep", deepObjects, QStringLiteral("入れ子が深すぎます（64 段までです）。")},
        {"100 MB", QByteArray(100 << 20, ' '), QStringLiteral("ファイルが大きすぎます（デザイントークンとして読むのは 1 MiB までです）。")},
        {"too many values", manyValues, QStringLiteral("値が多すぎます（100000 個までです）。")},
        {"an overlong form", "{\"a\xC0\xAF\": 1}", QStringLiteral("UTF-8 として正しくないバイトがあります（4 バイト目）。")},
        {"an encoded surrogate", "{\"\xED\xA0\x80\": 1}", QStringLiteral("UTF-8 として正しくないバイトがあります（3 バイト目）。")},
        {"a stray byte", "\xFF{}", QStringLiteral("UTF-8 として正しくないバイトがあります（1 バイト目）。")},
        {"cut in a character", "{\"\xE3\x81", QStringLiteral("UTF-8 として正しくないバイトがあります（3 バイト目）。")},
        {"a key twice", "{\"t\": {\"$type\": \"color\",\n\"a\": {\"$value\": \"red\"},\n\"a\": {\"$value\": \"blue\"}}}",
         QStringLiteral("JSON として読めません（3 行目）: キー「a」が同じオブジェクトに 2 度あります。")},
        {"a lone surrogate escape", R"({"\ud800": 1})", QStringLiteral("対になっていないサロゲート（\\ud800）があります。")},
        {"a number beyond a double", R"({"a": 1e999})", QStringLiteral("数が大きすぎます。")},
        {"a trailing comma", R"({"a": 1,})", QStringLiteral("オブジェクトのキー（\"…\"）がありません。")},
        {"an open string", R"({"a)", QStringLiteral("文字列が閉じていません。")},
        {"a control character", "{\"a\nb\": 1}", QStringLiteral("文字列の中に制御文字があります。")},
        {"two documents", "{} {}", QStringLiteral("値の後に余分な文字があります。")},
        {"nothing", "", QStringLiteral("値の途中でファイルが終わっています。")},
        {"a comment", "{/* no */}", QStringLiteral("オブジェクトのキー")},
    };
    for (const auto &c : cases) {
        const SwatchReading r = ReadTokens(c.bytes);
        EXPECT_FALSE(r.ok()) << c.what;
        EXPECT_TRUE(r.error.contains(c.reason)) << c.what << ": " << shown(r);
    }
}

TEST(BoundedJson, KeepsOrderAndReadsEscapes)
{
    const JsonReading r = ReadJson("\xEF\xBB\xBF {\"z\": [true, false, null, -0.5e1], \"a\": \"\\u00e9\\ud83c\\udfa8\\n\\\"\"}");
    ASSERT_TRUE(r.value) << r.error.toStdString();
    ASSERT_EQ(r.value->members.size(), 2u);
    EXPECT_EQ(r.value->members[0].key, QStringLiteral("z"));
    EXPECT_EQ(r.value->members[1].key, QStringLiteral("a"));
    const JsonValue &z = r.value->members[0].value;
    ASSERT_EQ(z.items.size(), 4u);
    EXPECT_TRUE(z.items[0].boolean);
    // A null keeps its place in the array; if it were dropped, the number after it would move up
    // to index 2.
    EXPECT_EQ(z.items[2].kind, JsonValue::Kind::Null);
    EXPECT_EQ(z.items[3].number, -5.0);
    EXPECT_EQ(r.value->member(u"a")->string, QStringLiteral("é🎨\n\""));
    // Exactly as deep as allowed is read.
    const QByteArray deepest = QByteArray(kMaxJsonDepth, '[') + QByteArray(kMaxJsonDepth, ']');
    EXPECT_TRUE(ReadJson(deepest).value) << ReadJson(deepest).error.toStdString();
    // One more pair around it makes 65 levels, refused although every bracket is closed. Together
    // with the line above this fixes the limit from both sides.
    EXPECT_FALSE(ReadJson('[' + deepest + ']').value);
}
