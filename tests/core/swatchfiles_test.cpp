#include "core/swatchfiles.h"

#include "swatchcolours.h"

#include <QtEndian>

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <vector>

using namespace core;

namespace {

// The forty colours with the empty slot's grey among them.
std::vector<ColorValue> fortyWithGrey()
{
    std::vector<ColorValue> v = forty();
    v[2] = 0xE0E0E0;
    return v;
}

QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

// Building blocks of swatch exchange files.
QByteArray u16(quint16 v)
{
    QByteArray b(2, 0);
    qToBigEndian(v, b.data());
    return b;
}
QByteArray u32(quint32 v)
{
    QByteArray b(4, 0);
    qToBigEndian(v, b.data());
    return b;
}
QByteArray f32(float v) { return u32(std::bit_cast<quint32>(v)); }
QByteArray name(const QString &n)
{
    QByteArray b = u16(quint16(n.size() + 1));
    for (QChar c : n)
        b += u16(c.unicode());
    return b + u16(0);
}
QByteArray block(quint16 type, const QByteArray &body) { return u16(type) + u32(quint32(body.size())) + body; }
QByteArray entry(const QString &n, const char *model, std::initializer_list<float> values)
{
    QByteArray body = name(n) + model;
    for (float v : values)
        body += f32(v);
    return block(0x0001, body + u16(2));
}
QByteArray ase(const QList<QByteArray> &blocks, qint64 count = -1)
{
    QByteArray b = "ASEF" + u16(1) + u16(0) + u32(quint32(count < 0 ? blocks.size() : count));
    for (const QByteArray &x : blocks)
        b += x;
    return b;
}

// The reference file: one RGB colour FF0000 named "Red".
const QByteArray kRedAse = hex("41534546 00010000 00000001 0001 0000001C 0004 0052 0065 0064 0000"
                               " 52474220 3F800000 00000000 00000000 0002");

} // namespace

TEST(Gpl, WrittenAsGimpWritesIt)
{
    const std::vector<ColorValue> v{MakeRgb(255, 0, 0), MakeRgb(10, 11, 12), 0};
    EXPECT_EQ(WriteGpl(v, u"Tintelo").toStdString(),
              "GIMP Palette\nName: Tintelo\nColumns: 10\n#\n"
              "255   0   0\tFF0000\n"
              " 10  11  12\t0A0B0C\n"
              "  0   0   0\t000000\n");
}

TEST(Gpl, RoundTripOfFortyColours)
{
    const std::vector<ColorValue> v = fortyWithGrey();
    const SwatchReading r = ReadGpl(WriteGpl(v, u"Tintelo"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(coloursOf(r.swatches), split(v));
    EXPECT_EQ(r.swatches[2].name, QStringLiteral("E0E0E0"));
}

TEST(Gpl, ThreeColoursOneWithoutAName)
{
    const SwatchReading r = ReadGpl("GIMP Palette\r\n"
                                    "Name: Web\r\n"
                                    "Columns: 3\r\n"
                                    "# a comment\r\n"
                                    "\r\n"
                                    "255 0 0\tRed\r\n"
                                    "  0\t128   0\r\n"
                                    "0 0 255 Deep  blue  \r\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const Swatches expected{{{255, 0, 0}, QStringLiteral("Red")},
                            {{0, 128, 0}, QString()},
                            {{0, 0, 255}, QStringLiteral("Deep  blue")}};
    EXPECT_EQ(r.swatches, expected);
}

// Lines may end with LF, CR LF or a CR alone, mixed in one file.
TEST(Gpl, EveryLineEnding)
{
    for (const QByteArray &bytes : {QByteArray("GIMP Palette\rName: Mac\r255 0 0 Red\r0 0 255\r"),
                                    QByteArray("GIMP Palette\r\n255 0 0 Red\n\r0 0 255"),
                                    QByteArray("GIMP Palette  \r\r\n255 0 0\tRed\r\n0 0 255\n")}) {
        SCOPED_TRACE(bytes.toStdString());
        const SwatchReading r = ReadGpl(bytes);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        const Swatches expected{{{255, 0, 0}, QStringLiteral("Red")}, {{0, 0, 255}, QString()}};
        EXPECT_EQ(r.swatches, expected);
    }
}

TEST(Gpl, NamesInUtf8AndByteOrderMark)
{
    const SwatchReading r = ReadGpl("\xEF\xBB\xBFGIMP Palette\n1 2 3 \xE8\xB5\xA4\n");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.swatches.size(), 1);
    EXPECT_EQ(r.swatches[0].name, QStringLiteral("赤"));
}

TEST(Gpl, Refusals)
{
    const struct {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"not a palette", "JASC-PAL\n0100\n", "1 行目が「GIMP Palette」で始まっていません"},
        {"empty file", "", "1 行目が「GIMP Palette」で始まっていません"},
        {"no colours", "GIMP Palette\nName: x\n# only\n", "色がひとつもありません"},
        {"256 is not wrapped", "GIMP Palette\n0 256 0\n", "2 行目: 値「256」が 0～255 の範囲外です"},
        {"negative", "GIMP Palette\n1 2 3\n-1 0 0\n", "3 行目: 値「-1」が 0～255 の範囲外です"},
        {"huge", "GIMP Palette\n99999999999999999999 0 0\n", "範囲外"},
        {"missing value", "GIMP Palette\n12 34\n", "2 行目「12 34」: 赤・緑・青の 3 つの値がそろっていません"},
        {"not a colour line", "GIMP Palette\nhello world\n", "2 行目「hello world」は色の行ではありません"},
        {"letters in a value", "GIMP Palette\n1 2x 3\n", "2 行目: 「2x」は 0～255 の整数ではありません"},
        {"header after colours", "GIMP Palette\n1 2 3\nName: late\n", "3 行目「Name: late」は色の行ではありません"},
        {"more on the first line", "GIMP Palettexyz\n1 2 3\n", "1 行目「GIMP Palettexyz」は「GIMP Palette」だけの行ではありません"},
        {"a colour on the first line", "GIMP Palette 1 2 3\n", "だけの行ではありません"},
        {"CR lines, a bad one", "GIMP Palette\r1 2 3\r4 5\r", "3 行目「4 5」: 赤・緑・青の 3 つの値がそろっていません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SwatchReading r = ReadGpl(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.swatches.isEmpty());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.reason))) << r.error.toStdString();
    }
}

TEST(Ase, ReferenceFileIsOneRedColour)
{
    ASSERT_EQ(kRedAse.size(), 46);
    const SwatchReading r = ReadAse(kRedAse);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const Swatches expected{{{255, 0, 0}, QStringLiteral("Red")}};
    EXPECT_EQ(r.swatches, expected);
}

TEST(Ase, WrittenAsAGroupOfColourEntries)
{
    const std::vector<ColorValue> v = fortyWithGrey();
    const QByteArray b = WriteAse(v, u"Tintelo");
    // 12 header + group start (6 + 18) + 40 entries (6 + 34) + group end 6.
    ASSERT_EQ(b.size(), 1642);
    EXPECT_EQ(b.first(12), hex("41534546 00010000 0000002A"));
    EXPECT_EQ(b.sliced(12, 24), block(0xC001, name(QStringLiteral("Tintelo"))));
    // The first slot, black, then the second, white.
    EXPECT_EQ(b.sliced(36, 40), hex("0001 00000022 0007 0030 0030 0030 0030 0030 0030 0000"
                                    " 52474220 00000000 00000000 00000000 0002"));
    EXPECT_EQ(b.sliced(76, 40), entry(QStringLiteral("FFFFFF"), "RGB ", {1, 1, 1}));
    EXPECT_EQ(b.last(6), hex("C002 00000000"));
}

TEST(Ase, RoundTripOfFortyColours)
{
    const std::vector<ColorValue> v = fortyWithGrey();
    const SwatchReading r = ReadAse(WriteAse(v, u"Tintelo"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(coloursOf(r.swatches), split(v));
    EXPECT_EQ(r.swatches[1].name, QStringLiteral("FFFFFF"));
}

TEST(Ase, EveryComponentValueRoundTrips)
{
    std::vector<ColorValue> v;
    for (int i = 0; i < 256; ++i)
        v.push_back(MakeRgb(i, 255 - i, (i * 7) % 256));
    const SwatchReading r = ReadAse(WriteAse(v, u"x"));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    EXPECT_EQ(coloursOf(r.swatches), split(v));
}

TEST(Ase, GroupsFlattenedAndUnknownBlocksSkipped)
{
    const QByteArray b = ase({
        entry(QStringLiteral("a"), "RGB ", {0, 0, 1}),
        block(0xC001, name(QStringLiteral("g1"))),
        entry(QStringLiteral("b"), "Gray", {0.5f}),
        block(0x7777, QByteArray(9, 'z')), // a block type we do not know
        block(0xC002, {}),
        block(0xC001, name(QStringLiteral("g2"))),
        entry(QString(), "CMYK", {0, 1, 1, 0}),
        block(0xC002, {}),
    });
    const SwatchReading r = ReadAse(b);
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    const Swatches expected{{{0, 0, 255}, QStringLiteral("a")},
                            {{128, 128, 128}, QStringLiteral("b")},
                            {{255, 0, 0}, QString()}};
    EXPECT_EQ(r.swatches, expected);
}

TEST(Ase, ConversionsOfEachModel)
{
    const struct {
        const char *what;
        const char *model;
        std::initializer_list<float> values;
        Rgb rgb;
    } cases[] = {
        {"gray black", "Gray", {0}, {0, 0, 0}},
        {"gray white", "Gray", {1}, {255, 255, 255}},
        {"gray half rounds up", "Gray", {0.5f}, {128, 128, 128}},
        {"cmyk white", "CMYK", {0, 0, 0, 0}, {255, 255, 255}},
        {"cmyk black", "CMYK", {0, 0, 0, 1}, {0, 0, 0}},
        {"cmyk rich black", "CMYK", {1, 1, 1, 1}, {0, 0, 0}},
        {"cmyk red", "CMYK", {0, 1, 1, 0}, {255, 0, 0}},
        {"cmyk naive", "CMYK", {0.2f, 0.4f, 0.6f, 0.2f}, {163, 122, 82}},
        {"cmyk half cyan", "CMYK", {0.5f, 0, 0, 0}, {128, 255, 255}},
        // LAB D50 of sRGB's red and yellow, mid grey and black.
        {"lab white", "LAB ", {1, 0, 0}, {255, 255, 255}},
        {"lab black", "LAB ", {0, 0, 0}, {0, 0, 0}},
        {"lab L 50 grey", "LAB ", {0.5f, 0, 0}, {0x77, 0x77, 0x77}},
        {"lab L 25 grey", "LAB ", {0.25f, 0, 0}, {0x3B, 0x3B, 0x3B}},
        {"lab red", "LAB ", {0.542917f, 80.8125f, 69.8851f}, {255, 0, 0}},
        {"lab yellow", "LAB ", {0.97607f, -15.7490f, 93.3887f}, {255, 255, 0}},
        {"lab pink", "LAB ", {0.5f, 50, 0}, {193, 78, 121}},
        {"lab out of gamut is clamped", "LAB ", {0.46f, -128, 127}, {0, 142, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SwatchReading r = ReadAse(ase({entry(QStringLiteral("c"), c.model, c.values)}));
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        ASSERT_EQ(r.swatches.size(), 1);
        EXPECT_EQ(r.swatches[0].colour, c.rgb) << r.swatches[0].colour.R << ' '
                                               << r.swatches[0].colour.G << ' '
                                               << r.swatches[0].colour.B;
    }
}

TEST(Ase, EveryCutShortFileRefused)
{
    for (const QByteArray &whole : {kRedAse, WriteAse(fortyWithGrey(), u"Tintelo")}) {
        for (qsizetype n = 0; n < whole.size(); ++n) {
            const SwatchReading r = ReadAse(whole.first(n));
            EXPECT_FALSE(r.ok()) << "cut at " << n;
            EXPECT_TRUE(r.swatches.isEmpty());
        }
    }
}

TEST(Ase, Refusals)
{
    const QByteArray red = entry(QStringLiteral("Red"), "RGB ", {1, 0, 0});
    QByteArray longName = u16(65535);
    longName += QByteArray(2 * 65535, 'a');
    QByteArray blockPastEnd = ase({red});
    qToBigEndian<quint32>(1000, blockPastEnd.data() + 14);
    QByteArray namePastEnd = kRedAse;
    qToBigEndian<quint16>(0x0F, namePastEnd.data() + 18);
    const float nan = std::numeric_limits<float>::quiet_NaN();

    const struct {
        const char *what;
        QByteArray bytes;
        const char *reason;
    } cases[] = {
        {"empty", "", "先頭が「ASEF」ではありません"},
        {"not a swatch file", "GIMP Palette\n", "先頭が「ASEF」ではありません"},
        {"header cut", kRedAse.first(10), "ヘッダーの途中で終わっています"},
        {"version 2", "ASEF" + u16(2) + u16(0) + u32(1) + red, "対応していないバージョンです（2.0"},
        {"block header cut", kRedAse.first(15), "1 番目のブロックの見出しの途中で終わっています"},
        {"block length past the end", blockPastEnd, "1 番目のブロックの長さ（1000 バイト）がファイルの終わりを越えています"},
        {"name length past the block", namePastEnd, "1 番目のブロックの名前の長さ（15 文字）がブロックの終わりを越えています"},
        {"name of 65535 units, all there", ase({block(0x0001, longName + "RGB " + f32(1) + f32(0) + f32(0) + u16(2))}),
         "1 番目のブロックの名前が長すぎます（65535 文字。1024 文字までです）"},
        {"name of 65535 units, cut", ase({block(0x0001, u16(65535) + "\0R\0e\0d")}), "名前が長すぎます"},
        {"group name past the block", ase({block(0xC001, u16(9) + u16('g')), red}), "名前の長さ（9 文字）がブロックの終わりを越えています"},
        {"no room for the name length", ase({block(0x0001, "x")}), "名前の長さがありません"},
        {"values cut", ase({block(0x0001, name(QStringLiteral("Red")) + "RGB " + f32(1))}), "1 番目のブロック（色「Red」）が途中で切れています"},
        {"colour type missing", ase({block(0x0001, name(QStringLiteral("Red")) + "RGB " + f32(1) + f32(0) + f32(0))}), "途中で切れています"},
        {"colour type 99", ase({block(0x0001, name(QStringLiteral("Red")) + "RGB " + f32(1) + f32(0) + f32(0) + u16(99))}),
         "1 番目のブロック（色「Red」）の色の種類（99）が不明です"},
        {"bytes after the colour", ase({red, block(0x0001, name(QStringLiteral("Red")) + "RGB " + f32(1) + f32(0) + f32(0) + u16(2) + QByteArray(100, 'x'))}),
         "2 番目のブロック（色「Red」）の色の後に、余分なデータが 100 バイトあります"},
        {"unknown model", ase({red, entry(QStringLiteral("h"), "HSB ", {0, 0, 0})}), "2 番目のブロック（色「h」）の色モデル「HSB 」には対応していません"},
        {"value above 1", ase({entry(QStringLiteral("r"), "RGB ", {1.5f, 0, 0})}), "1 番目のブロック（色「r」）の値が範囲外です"},
        {"negative value", ase({entry(QString(), "Gray", {-0.1f})}), "1 番目のブロックの値が範囲外です"},
        {"NaN", ase({entry(QString(), "CMYK", {0, nan, 0, 0})}), "値が範囲外です"},
        {"LAB a far out", ase({entry(QString(), "LAB ", {0.5f, 1e30f, 0})}), "値が範囲外です"},
        {"count too high", ase({red}, 2), "ヘッダーには 2 個とありますが、ファイルには 1 個あります"},
        {"count too low", ase({red, red}, 1), "ヘッダーには 1 個とありますが、ファイルには 2 個あります"},
        {"count far too high", ase({red}, 0xFFFFFFFF), "ヘッダーには 4294967295 個"},
        {"no colours", ase({block(0xC001, name(QStringLiteral("g"))), block(0xC002, {})}), "色がひとつもありません"},
        {"no blocks", ase({}), "色がひとつもありません"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const SwatchReading r = ReadAse(c.bytes);
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.swatches.isEmpty());
        EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.reason))) << r.error.toStdString();
    }
}

TEST(Css, CustomPropertiesInARootRule)
{
    const std::vector<ColorValue> v{MakeRgb(255, 0, 0), 0xE0E0E0};
    EXPECT_EQ(WriteCss(v, u"tintelo").toStdString(),
              ":root {\n  --tintelo-1: #FF0000;\n  --tintelo-2: #E0E0E0;\n}\n");
    EXPECT_TRUE(WriteCss(fortyWithGrey(), u"tintelo").contains("  --tintelo-40: #"));
}

TEST(SniffSwatchFormat, ByTheFirstBytes)
{
    EXPECT_EQ(SniffSwatchFormat(kRedAse), SwatchFormat::Ase);
    EXPECT_EQ(SniffSwatchFormat("GIMP Palette\n"), SwatchFormat::Gpl);
    EXPECT_EQ(SniffSwatchFormat("\xEF\xBB\xBFGIMP Palette\n"), SwatchFormat::Gpl);
    EXPECT_EQ(SniffSwatchFormat("GIMP"), SwatchFormat::Unknown);
    EXPECT_EQ(SniffSwatchFormat(""), SwatchFormat::Unknown);
}
